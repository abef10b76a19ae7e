/*
 * Maps the editor's and threshold window's names to factories that construct each window around
 * the context captured by reference.
 */
#include "evaluation/HodnoceniVForms.h"

#include "common/Context.h"
#include "evaluation/frmHodnoceniV.h"
#include "evaluation/frmHranice.h"

namespace zrv {

void registerHodnoceniVForms(Context& ctx) {
    ctx.forms.registerForm(frmHodnoceniV::kName, [&ctx] { return std::make_unique<frmHodnoceniV>(ctx); });
    ctx.forms.registerForm(frmHranice::kName, [&ctx] { return std::make_unique<frmHranice>(ctx); });
}

}  // namespace zrv
