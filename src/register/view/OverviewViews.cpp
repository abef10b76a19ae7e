/*
 * Maps three form names to factories on the host. Each factory downcasts the generic Form with an
 * unchecked static_cast, so it must only ever receive the form registered under that name. The
 * Context argument is not used.
 */
#include "register/view/OverviewViews.h"

#include "common/view/FormHost.h"
#include "register/frmKvarelyGrid.h"
#include "register/frmKvarelyNast.h"
#include "register/frmKvarelyNastUloz.h"
#include "register/view/KvarelyGridView.h"
#include "register/view/KvarelyNastUlozView.h"
#include "register/view/KvarelyNastView.h"

namespace zrv {

void registerOverviewViews(FormHost& host, Context&) {
    host.registerView(frmKvarelyGrid::kName,
                      [](Form& f) { return new KvarelyGridView(static_cast<frmKvarelyGrid&>(f)); });
    host.registerView(frmKvarelyNast::kName,
                      [](Form& f) { return new KvarelyNastView(static_cast<frmKvarelyNast&>(f)); });
    host.registerView(frmKvarelyNastUloz::kName,
                      [](Form& f) { return new KvarelyNastUlozView(static_cast<frmKvarelyNastUloz&>(f)); });
}

}  // namespace zrv
