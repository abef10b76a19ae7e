#include "shell/view/ShellViews.h"

#include "common/Context.h"
#include "common/view/FormHost.h"
#include "shell/MDIKvarely.h"
#include "shell/view/MainWindowView.h"

namespace zrv {

void registerShellViews(FormHost& host, Context&) {
    host.registerView(MDIKvarely::kName, [](Form& f) { return new MainWindowView(static_cast<MDIKvarely&>(f)); });
}

}  // namespace zrv
