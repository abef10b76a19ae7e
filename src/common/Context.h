// What every window's logic works with: the process-wide state, the settings
// store, the route to the user, the registry of windows, the file dialog's
// state and the desktop's opener of files.
#pragma once

#include "common/AppState.h"
#include "common/Database.h"
#include "common/DesktopOpener.h"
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
    // The program's one file dialog (the main window's cdlMain), as its last
    // use left it; handed to each command that asks for a file.
    FileDialogState fileDialog;

    // Opens files with the desktop's program for their type; until one is
    // installed, every opening fails.
    DesktopOpener& opener() const { return opener_ ? *opener_ : noDesktopOpener(); }
    void setOpener(DesktopOpener* opener) { opener_ = opener; }

private:
    DesktopOpener* opener_ = nullptr;
};

}  // namespace zrv
