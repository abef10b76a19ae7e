#include "common/view/QtDesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace zrv {

bool QtDesktopOpener::open(const QString& absolutePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

}  // namespace zrv
