#include "register/view/OverviewViews.h"

#include "common/view/FormHost.h"
#include "register/frmKvarelyGrid.h"
#include "register/view/KvarelyGridView.h"

namespace zrv {

void registerOverviewViews(FormHost& host, Context&) {
    host.registerView(frmKvarelyGrid::kName,
                      [](Form& f) { return new KvarelyGridView(static_cast<frmKvarelyGrid&>(f)); });
}

}  // namespace zrv
