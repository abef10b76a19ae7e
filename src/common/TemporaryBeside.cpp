#include "common/TemporaryBeside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zrv {

namespace {

// Beyond this age a lock is stale even when its holder seems alive (a holder
// on another computer cannot be asked); no write lasts that long.
constexpr int kStaleLockMs = 60 * 60 * 1000;

std::unique_ptr<QLockFile> newLock(const QString& temporary) {
    auto lock = std::make_unique<QLockFile>(temporary + QStringLiteral(".lock"));
    lock->setStaleLockTime(kStaleLockMs);
    return lock;
}

std::runtime_error unwritableFolder(const QFileInfo& target, const QString& cause) {
    return std::runtime_error(QStringLiteral("Do složky %1 nelze zapisovat: %2.")
                                  .arg(QDir::toNativeSeparators(target.absolutePath()), cause)
                                  .toStdString());
}

}  // namespace

QString fileErrorText(int error, const QString& systemText) {
    QString czech;
    switch (error) {
        case ENOSPC: czech = QStringLiteral("na disku není místo"); break;
#ifdef EDQUOT
        case EDQUOT: czech = QStringLiteral("je vyčerpána přidělená kvóta disku"); break;
#endif
        case EFBIG: czech = QStringLiteral("soubor je příliš velký"); break;
        case EACCES:
        case EPERM: czech = QStringLiteral("chybí oprávnění"); break;
        case EROFS: czech = QStringLiteral("disk je jen pro čtení"); break;
        case ENAMETOOLONG: czech = QStringLiteral("název je příliš dlouhý"); break;
        case ENOENT:
        case ENOTDIR: czech = QStringLiteral("složka neexistuje"); break;
        case EBUSY:
        case ETXTBSY: czech = QStringLiteral("soubor používá jiný program"); break;
        case EIO: czech = QStringLiteral("chyba čtení nebo zápisu na disk"); break;
        default: czech = QStringLiteral("operační systém zápis odmítl"); break;
    }
    QString system = systemText;
    if (system.isEmpty() && error != 0) system = QString::fromLocal8Bit(std::strerror(error));
    return system.isEmpty() ? czech : QStringLiteral("%1 (%2)").arg(czech, system);
}

TemporaryBeside makeTemporaryBeside(const QString& target, const QString& prefix) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name =
            QStringLiteral("%1%2.tmp").arg(prefix).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = info.dir().filePath(name);
        auto lock = newLock(path);
        errno = 0;
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError) continue;
            throw unwritableFolder(info, fileErrorText(errno));
        }
        QFile file(path);
        const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                           QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        errno = 0;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, perms)) return {path, std::move(lock)};
        const int error = errno;
        if (QFileInfo::exists(path)) continue;
        throw unwritableFolder(info, fileErrorText(error, file.errorString()));
    }
    throw std::runtime_error(QStringLiteral("Ve složce %1 nelze založit dočasný soubor.")
                                 .arg(QDir::toNativeSeparators(info.absolutePath()))
                                 .toStdString());
}

void removeStaleTemporaries(const QString& target, const QString& prefix, const QStringList& companions) {
    const QFileInfo info(target);
    QStringList endings{QStringLiteral(".lock")};
    for (const QString& c : companions)
        endings << QRegularExpression::escape(c);
    const QRegularExpression ours(QStringLiteral("^%1[0-9a-f]{8}\\.tmp(%2)?$")
                                      .arg(QRegularExpression::escape(prefix), endings.join(QLatin1Char('|'))));
    const QDir dir = info.dir();
    QStringList temporaries;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = ours.match(name);
        if (!m.hasMatch()) continue;
        const QString temporary = dir.filePath(name.left(name.size() - m.capturedLength(1)));
        if (!temporaries.contains(temporary)) temporaries << temporary;
    }
    for (const QString& temporary : temporaries) {
        const auto lock = newLock(temporary);
        if (!lock->tryLock(0)) continue;  // being written
        QFile::remove(temporary);
        for (const QString& c : companions)
            QFile::remove(temporary + c);
    }  // the lock file goes with the lock
}

}  // namespace zrv
