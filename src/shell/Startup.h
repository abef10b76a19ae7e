// Start-up: the state at program start and the main window, not logged in.
#pragma once

namespace zrv {

struct Context;

// Resets the process-wide flags, makes a new workspace, reads the six
// settings and shows the main window, not logged in. An error skips the
// remaining steps and still shows the main window.
void Main(Context& ctx);

// Registers the windows of the shell with the registry.
void registerShellForms(Context& ctx);

}  // namespace zrv
