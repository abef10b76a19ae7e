// What every window's logic works with: the process-wide state, the settings
// store, the route to the user and the registry of windows.
#pragma once

#include "common/AppState.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FormRegistry.h"

namespace zrv {

class SettingsStore;

struct Context {
    Context(SettingsStore& s, Dialogs& d) : settings(s), dialogs(d), forms(d) {
        d.connectionInTransaction = [this] { return st.db && st.db->inTransaction(); };
    }
    ~Context() { dialogs.connectionInTransaction = nullptr; }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    AppState st;
    SettingsStore& settings;
    Dialogs& dialogs;
    FormRegistry forms;
};

}  // namespace zrv
