#include "shell/HelpWindow.h"

#include <QDir>
#include <QFileInfo>

namespace zrv {

HelpWindow::HelpWindow() : Form(kName, Kind::TopLevel) {
    setCaption(QStringLiteral("Nápověda ZRV"));
    setSize(9000, 7200);
}

void HelpWindow::setPage(const QString& path) {
    page_ = path;
    // Asked again for the same page, the window goes back to its top.
    Q_EMIT pageChanged();
}

bool HelpWindow::pageExists() const { return QFileInfo(page_).isFile(); }

QString HelpWindow::missingPageText() const {
    return QStringLiteral("Stránka nápovědy nebyla nalezena: %1").arg(QDir::toNativeSeparators(page_));
}

}  // namespace zrv
