// Start-up and the shared status of the current setting names.
#pragma once

namespace zrv {

struct Context;

// Resets the process-wide flags, makes a new workspace, reads the six
// settings and shows the main window, not logged in. An error skips the
// remaining steps and still shows the main window.
void Main(Context& ctx);

// Shows NastHod/NastCis in panel 2 of the main window's status bar and
// stores both names.
void ObnovStavNastaveni(Context& ctx);

// Registers the windows of the shell with the registry.
void registerShellForms(Context& ctx);

}  // namespace zrv
