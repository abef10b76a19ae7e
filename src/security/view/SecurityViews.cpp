/*
 * Maps each security form's name to a factory that builds its view, so that the form host can draw
 * any of the six forms given only the form.
 */
#include "security/view/SecurityViews.h"

#include "common/view/FormHost.h"
#include "security/frmAdmiPrav.h"
#include "security/frmAdmiSkupina.h"
#include "security/frmAdmiSkupinaAdd.h"
#include "security/frmChPassw.h"
#include "security/frmUzivatele.h"
#include "security/frmUzivateleAdd.h"
#include "security/view/AdmiPravView.h"
#include "security/view/AdmiSkupinaAddView.h"
#include "security/view/AdmiSkupinaView.h"
#include "security/view/ChPasswView.h"

namespace zrv {

namespace {

template <typename F, typename V>
void add(FormHost& host) {
    // Keyed by F::kName; the factory downcasts the Form it receives to F and passes it to V's
    // constructor.
    host.registerView(F::kName, [](Form& f) { return new V(static_cast<F&>(f)); });
}

}  // namespace

void registerSecurityViews(FormHost& host) {
    add<frmAdmiPrav, AdmiPravView>(host);
    add<frmAdmiSkupina, AdmiSkupinaView>(host);
    add<frmAdmiSkupinaAdd, AdmiSkupinaAddView>(host);
    add<frmUzivatele, UzivateleView>(host);
    add<frmUzivateleAdd, UzivateleAddView>(host);
    add<frmChPassw, ChPasswView>(host);
}

}  // namespace zrv
