/*
 * Registers factories for the overview forms under each form's kName, each call building a fresh
 * form bound to the given context.
 */
#include "register/OverviewForms.h"

#include "common/Context.h"
#include "register/frmKvarelyGrid.h"
#include "register/frmKvarelyNast.h"
#include "register/frmKvarelyNastUloz.h"

namespace zrv {

void registerOverviewForms(Context& ctx) {
    // The factories hold ctx by reference, so the context must outlive every later call of them.
    ctx.forms.registerForm(frmKvarelyGrid::kName, [&ctx] { return std::make_unique<frmKvarelyGrid>(ctx); });
    ctx.forms.registerForm(frmKvarelyNast::kName, [&ctx] { return std::make_unique<frmKvarelyNast>(ctx); });
    ctx.forms.registerForm(frmKvarelyNastUloz::kName, [&ctx] { return std::make_unique<frmKvarelyNastUloz>(ctx); });
}

}  // namespace zrv
