// What every window's logic works with: the process-wide state, the settings
// store, the route to the user and the registry of windows.
#pragma once

#include "common/AppState.h"
#include "common/FormRegistry.h"

namespace zrv {

class SettingsStore;
class Dialogs;

struct Context {
    Context(SettingsStore& s, Dialogs& d) : settings(s), dialogs(d), forms(d) {}
    AppState st;
    SettingsStore& settings;
    Dialogs& dialogs;
    FormRegistry forms;
};

}  // namespace zrv
