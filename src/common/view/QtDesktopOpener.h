// The desktop's own handler for a file's type. Where the desktop's opener is
// a program (xdg-open), its exit code tells whether a handler took the file;
// elsewhere Qt's answer does.
#pragma once

#include "common/DesktopOpener.h"

#include <QObject>

namespace zrv {

class QtDesktopOpener : public QObject, public DesktopOpener {
    Q_OBJECT
public:
    QtDesktopOpener() = default;
    ~QtDesktopOpener() override;
    void open(const QString& absolutePath, OpenOutcome done) override;
};

}  // namespace zrv
