#include "common/DesktopOpener.h"

namespace zrv {

namespace {

class NoOpener : public DesktopOpener {
public:
    bool open(const QString&) override { return false; }
};

NoOpener noOpener;
DesktopOpener* current = &noOpener;

}  // namespace

DesktopOpener& desktopOpener() { return *current; }
void setDesktopOpener(DesktopOpener* opener) { current = opener ? opener : &noOpener; }

}  // namespace zrv
