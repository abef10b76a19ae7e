/*
 * Registers one view factory with the form host for each of the shell's six windows, keyed by the
 * form's name. Each factory casts the form it receives to that window's type and builds the
 * window's view.
 */
#include "shell/view/ShellViews.h"

#include "common/Context.h"
#include "common/view/FormHost.h"
#include "shell/HelpWindow.h"
#include "shell/MDIKvarely.h"
#include "shell/frmAbout.h"
#include "shell/frmAnimCopy.h"
#include "shell/frmKalendar.h"
#include "shell/frmNastDoc.h"
#include "shell/view/AboutView.h"
#include "shell/view/AnimCopyView.h"
#include "shell/view/HelpView.h"
#include "shell/view/KalendarView.h"
#include "shell/view/MainWindowView.h"
#include "shell/view/NastDocView.h"

namespace zrv {

// None of these factories uses the context.
void registerShellViews(FormHost& host, Context&) {
    // The frame's view supplies the MDI area that child windows open in.
    host.registerView(MDIKvarely::kName, [](Form& f) { return new MainWindowView(static_cast<MDIKvarely&>(f)); });
    host.registerView(frmAbout::kName, [](Form& f) { return new AboutView(static_cast<frmAbout&>(f)); });
    host.registerView(frmNastDoc::kName, [](Form& f) { return new NastDocView(static_cast<frmNastDoc&>(f)); });
    host.registerView(frmKalendar::kName, [](Form& f) { return new KalendarView(static_cast<frmKalendar&>(f)); });
    host.registerView(frmAnimCopy::kName, [](Form& f) { return new AnimCopyView(static_cast<frmAnimCopy&>(f)); });
    host.registerView(HelpWindow::kName, [](Form& f) { return new HelpView(static_cast<HelpWindow&>(f)); });
}

}  // namespace zrv
