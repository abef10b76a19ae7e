/*
 * Registers the two window factories; each lambda captures the context by reference, so every
 * built window shares that one context.
 */
#include "evaluation/HodnoceniForms.h"

#include "common/Context.h"
#include "evaluation/frmHodnoceni.h"
#include "evaluation/frmHodnoceniAdd.h"

namespace zrv {

void registerHodnoceniForms(Context& ctx) {
    ctx.forms.registerForm(frmHodnoceni::kName, [&ctx] { return std::make_unique<frmHodnoceni>(ctx); });
    ctx.forms.registerForm(frmHodnoceniAdd::kName, [&ctx] { return std::make_unique<frmHodnoceniAdd>(ctx); });
}

}  // namespace zrv
