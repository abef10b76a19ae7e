/*
 * Registers a factory that builds an ExportXlsView for the frmExportXls form. ctx is captured by
 * reference, so it must outlive every view the host builds.
 */
#include "export/view/ExportViews.h"

#include "common/view/FormHost.h"
#include "export/frmExportXls.h"
#include "export/view/ExportXlsView.h"

namespace zrv {

void registerExportViews(FormHost& host, Context& ctx) {
    host.registerView(frmExportXls::kName,
                      [&ctx](Form& f) { return new ExportXlsView(static_cast<frmExportXls&>(f), ctx); });
}

}  // namespace zrv
