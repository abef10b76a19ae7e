// Opening a file with the program the desktop associates with its type: no
// shell and no command line are involved, and nobody waits for the program.
// The application installs the desktop's opener in the Context; tests
// install one that records.
#pragma once

#include <QString>
#include <functional>

namespace zrv {

class Dialogs;

// Told once whether a program took the file: at once, or later from the
// event loop of the thread that asked.
using OpenOutcome = std::function<void(bool opened)>;

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    virtual void open(const QString& absolutePath, OpenOutcome done) = 0;
};

// An outcome that tells the user `text` (no icon, OK) when no program took
// the file; an empty title is the application's.
OpenOutcome informUnlessOpened(Dialogs& dialogs, const QString& text, const QString& title = QString());

// The opener in use before one is installed: every opening fails.
DesktopOpener& noDesktopOpener();

}  // namespace zrv
