// Opening a file with the program the desktop associates with its type: no
// shell and no command line are involved. The application installs the
// desktop's opener; tests install one that records.
#pragma once

#include <QString>

namespace zrv {

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // False when no program could open the file.
    virtual bool open(const QString& absolutePath) = 0;
};

// The opener in use; until one is installed, every opening fails.
DesktopOpener& desktopOpener();
void setDesktopOpener(DesktopOpener* opener);

}  // namespace zrv
