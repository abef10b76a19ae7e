/*
 * Registers, under frmKvarely's name, a factory that builds a KvarelView for the form it is given.
 */
#include "register/record/view/KvarelViews.h"

#include "common/view/FormHost.h"
#include "register/record/frmKvarely.h"
#include "register/record/view/KvarelView.h"

namespace zrv {

void registerKvarelViews(FormHost& host, Context&) {
    host.registerView(frmKvarely::kName, [](Form& f) { return new KvarelView(static_cast<frmKvarely&>(f)); });
}

}  // namespace zrv
