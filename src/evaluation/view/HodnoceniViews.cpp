/*
 * Registers the factories for the evaluation scales window and its name dialog, each casting the
 * Form it receives to the class registered under that form's name.
 */
#include "evaluation/view/HodnoceniViews.h"

#include "common/view/FormHost.h"
#include "evaluation/frmHodnoceni.h"
#include "evaluation/frmHodnoceniAdd.h"
#include "evaluation/view/HodnoceniAddView.h"
#include "evaluation/view/HodnoceniView.h"

namespace zrv {

void registerHodnoceniViews(FormHost& host) {
    host.registerView(frmHodnoceni::kName, [](Form& f) { return new HodnoceniView(static_cast<frmHodnoceni&>(f)); });
    host.registerView(frmHodnoceniAdd::kName,
                      [](Form& f) { return new HodnoceniAddView(static_cast<frmHodnoceniAdd&>(f)); });
}

}  // namespace zrv
