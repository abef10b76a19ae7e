/*
 * Registers the factory that builds the record window with the shared context.
 */
#include "register/record/KvarelForms.h"

#include "common/Context.h"
#include "register/record/frmKvarely.h"

namespace zrv {

void registerKvarelForms(Context& ctx) {
    ctx.forms.registerForm(frmKvarely::kName, [&ctx] { return std::make_unique<frmKvarely>(ctx); });
}

}  // namespace zrv
