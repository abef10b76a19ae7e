// The commands of the main window's menu bar. A window command writes its
// variable, if it has one, and shows its window through the registry; a
// window not registered yet makes its command do nothing.
#pragma once

#include <functional>

namespace zrv {

class MenuItem;
class MDIKvarely;
struct Context;

// True when the user could choose the item: it and every menu above it are
// shown and enabled (the hidden menu of a popup counts as shown). Every
// command asks this first, so that a right withdrawn by disabling an item
// holds however the command is reached.
bool commandAllowed(const MenuItem& item);

// Runs the work of a command. An error that the work does not handle itself
// ends the command with a Czech message that names its cause, instead of
// escaping into the event loop and ending the program.
void runCommand(Context& ctx, const std::function<void()>& work);

// Wires the menu-bar commands of this subsystem: the window commands,
// "Kontext" and "Vytvoření databáze".
void wireMenuCommands(MDIKvarely& main, Context& ctx);

}  // namespace zrv
