/*
 * Registers a factory under each form's kName; each call of a factory builds a new form bound to
 * the same context.
 */
#include "register/TaskForms.h"

#include "common/Context.h"
#include "register/frmDokumentyAdd.h"
#include "register/frmUkoly.h"
#include "register/frmUkolyGrd.h"

namespace zrv {

void registerTaskForms(Context& ctx) {
    // The lambdas store a reference to ctx rather than a copy, so the context must stay alive
    // while they can be called.
    ctx.forms.registerForm(frmDokumentyAdd::kName, [&ctx] { return std::make_unique<frmDokumentyAdd>(ctx); });
    ctx.forms.registerForm(frmUkoly::kName, [&ctx] { return std::make_unique<frmUkoly>(ctx); });
    ctx.forms.registerForm(frmUkolyGrd::kName, [&ctx] { return std::make_unique<frmUkolyGrd>(ctx); });
}

}  // namespace zrv
