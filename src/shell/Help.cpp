/*
 * Resolves help topics to page paths and shows them: helpDirectory tries three folders relative to
 * the program's folder, helpPage maps the topic to a file name there, and showHelp hands that path
 * to the help window shown through the registry.
 */
#include "shell/Help.h"

#include "common/Context.h"
#include "shell/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zrv {

QString helpDirectory() {
    const QDir program(QCoreApplication::applicationDirPath());
    const QString candidates[] = {program.filePath(QStringLiteral("help")),
                                  program.filePath(QStringLiteral("../share/zrv/help")),
                                  program.filePath(QStringLiteral("../help"))};
    for (const QString& c : candidates)
        if (QFileInfo(c).isDir()) return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    // When none exists, the path beside the program is still returned, so the window names that
    // missing page.
    return QDir::cleanPath(candidates[0]);
}

QString helpPage(int topic) {
    QString file;
    switch (topic) {
        case kHelpOwnSettings:
            file = QStringLiteral("vlastni-nastaveni.html");
            break;
        case kHelpRecommendedSetting:
            file = QStringLiteral("doporucene-nastaveni.html");
            break;
        case kHelpDocuments:
            file = QStringLiteral("dokumenty.html");
            break;
        // Topic 3, like any unlisted number, gets the contents page.
        default:
            file = QStringLiteral("obsah.html");
            break;
    }
    return QDir(helpDirectory()).filePath(file);
}

void showHelp(Context& ctx, int topic) {
    if (auto* window = qobject_cast<HelpWindow*>(ctx.forms.show(HelpWindow::kName))) window->setPage(helpPage(topic));
}

}  // namespace zrv
