/*
 * Registers the six administration and password windows in the form registry, each under its own
 * kName, with a factory that builds a new window on the shared context.
 */
#include "security/SecurityForms.h"

#include "common/Context.h"
#include "security/frmAdmiPrav.h"
#include "security/frmAdmiSkupina.h"
#include "security/frmAdmiSkupinaAdd.h"
#include "security/frmChPassw.h"
#include "security/frmUzivatele.h"
#include "security/frmUzivateleAdd.h"

namespace zrv {

namespace {

template <typename T>
void add(Context& ctx) {
    // The factory captures ctx by reference, so the context must outlive every use of the
    // registry.
    ctx.forms.registerForm(T::kName, [&ctx] { return std::make_unique<T>(ctx); });
}

}  // namespace

void registerSecurityForms(Context& ctx) {
    add<frmAdmiPrav>(ctx);
    add<frmAdmiSkupina>(ctx);
    add<frmAdmiSkupinaAdd>(ctx);
    add<frmUzivatele>(ctx);
    add<frmUzivateleAdd>(ctx);
    add<frmChPassw>(ctx);
}

}  // namespace zrv
