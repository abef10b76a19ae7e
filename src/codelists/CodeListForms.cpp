/*
 * Registers a factory for the list window and the edit window of every code list, each built from
 * that list's descriptor.
 */
#include "codelists/CodeListForms.h"

#include "codelists/CodeListEditForm.h"
#include "codelists/CodeListGridForm.h"
#include "common/Context.h"

namespace zrv {

void registerCodeListForms(Context& ctx) {
    for (const CodeList& l : codeLists()) {
        ctx.forms.registerForm(l.listForm, [&ctx, &l] { return std::make_unique<CodeListGridForm>(ctx, l); });
        ctx.forms.registerForm(l.editForm, [&ctx, &l] { return std::make_unique<CodeListEditForm>(ctx, l); });
    }
}

}  // namespace zrv
