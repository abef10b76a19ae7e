#include "common/view/QtDesktopOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace zrv {

QtDesktopOpener::~QtDesktopOpener() {
    // A program already opened stays open; only an opener still waiting for
    // it ends, and nobody hears its outcome any more.
    for (QProcess* process : findChildren<QProcess*>()) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
}

void QtDesktopOpener::open(const QString& absolutePath, OpenOutcome done) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt counts an opening as done once xdg-open has started, handler or
    // not; xdg-open's exit code says whether one took the file (0), so it
    // runs here itself, the path one argument of it, and is heard when it
    // ends.
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [process, done](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        done(status == QProcess::NormalExit && code == 0);
    });
    connect(process, &QProcess::errorOccurred, this, [process, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;  // the others end in finished
        process->deleteLater();
        done(false);
    });
    process->start(QStringLiteral("xdg-open"), {absolutePath});
#else
    done(QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath)));
#endif
}

}  // namespace zrv
