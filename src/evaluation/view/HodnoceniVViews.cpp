/*
 * Registers the factories that build HodnoceniVView and HraniceView for the forms named by their
 * kName. The Context is not used.
 */
#include "evaluation/view/HodnoceniVViews.h"

#include "common/view/FormHost.h"
#include "evaluation/frmHodnoceniV.h"
#include "evaluation/frmHranice.h"
#include "evaluation/view/HodnoceniVView.h"
#include "evaluation/view/HraniceView.h"

namespace zrv {

void registerHodnoceniVViews(FormHost& host, Context&) {
    // Each factory casts the Form it receives to the class it was registered for, so the name must
    // belong to that class.
    host.registerView(frmHodnoceniV::kName, [](Form& f) { return new HodnoceniVView(static_cast<frmHodnoceniV&>(f)); });
    host.registerView(frmHranice::kName, [](Form& f) { return new HraniceView(static_cast<frmHranice&>(f)); });
}

}  // namespace zrv
