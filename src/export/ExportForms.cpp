/*
 * Adds a factory to the form registry that builds a new frmExportXls on the given context each
 * time the window is asked for.
 */
#include "export/ExportForms.h"

#include "common/Context.h"
#include "export/frmExportXls.h"

namespace zrv {

void registerExportForms(Context& ctx) {
    ctx.forms.registerForm(frmExportXls::kName, [&ctx] { return std::make_unique<frmExportXls>(ctx); });
}

}  // namespace zrv
