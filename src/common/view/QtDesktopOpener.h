// The desktop's own handler for a file's type, through Qt.
#pragma once

#include "common/DesktopOpener.h"

namespace zrv {

class QtDesktopOpener : public DesktopOpener {
public:
    bool open(const QString& absolutePath) override;
};

}  // namespace zrv
