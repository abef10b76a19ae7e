/*
 * For every code list, registers a factory for its list window and one for its edit window with
 * the form host, so that each list's two forms get their views.
 */
#include "codelists/view/CodeListViews.h"

#include "codelists/CodeList.h"
#include "codelists/CodeListEditForm.h"
#include "codelists/CodeListGridForm.h"
#include "codelists/view/CodeListEditView.h"
#include "codelists/view/CodeListGridView.h"
#include "common/view/FormHost.h"

namespace zrv {

void registerCodeListViews(FormHost& host, Context&) {
    for (const CodeList& l : codeLists()) {
        host.registerView(l.listForm, [](Form& f) { return new CodeListGridView(static_cast<CodeListGridForm&>(f)); });
        host.registerView(l.editForm, [](Form& f) { return new CodeListEditView(static_cast<CodeListEditForm&>(f)); });
    }
}

}  // namespace zrv
