#include "common/TemporaryBeside.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/types.h>
#endif

namespace zrv {

namespace {

// Beyond this age a lock whose holder cannot be asked (one on another
// computer) is stale; no write lasts that long.
constexpr int kStaleLockMs = 60 * 60 * 1000;
// A lock naming no one with no temporary file beside it: its run was killed
// between creating the lock and writing into it, a moment that lasts
// microseconds and seconds at worst on a loaded computer or a slow network
// folder. The age also covers the two-second stamps of some file systems
// and a network client that shows a folder's new names up to a minute late.
constexpr qint64 kEmptyLockMs = 2 * 60 * 1000;

// What a lock file says of its holder (QLockFile's lines: process number,
// program, computer name, computer id, boot id).
struct LockHolder {
    qint64 pid = 0;
    QByteArray computer, computerId, bootId;
};

enum class LockText { Named, NoOne, Unreadable };

LockText readLock(const QString& path, LockHolder& holder) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return LockText::Unreadable;
    const QList<QByteArray> lines = f.read(4096).split('\n');
    if (lines.size() < 4) return LockText::NoOne;  // the computer's line is not ended yet
    bool ok = false;
    holder.pid = lines.at(0).toLongLong(&ok);
    if (!ok || holder.pid <= 0 || holder.pid > INT_MAX) return LockText::NoOne;
    holder.computer = lines.at(2);
    holder.computerId = lines.at(3);
    holder.bootId = lines.value(4);
    return LockText::Named;
}

bool namesThisComputer(const LockHolder& holder) {
    if (QString::fromUtf8(holder.computer) != QSysInfo::machineHostName()) return false;
    const QByteArray ours = QSysInfo::machineUniqueId();
    return holder.computerId.isEmpty() || ours.isEmpty() || holder.computerId == ours;
}

enum class Process { Gone, CopyOfThisProgram, OtherProgram, Unknown };

#ifdef Q_OS_LINUX
QByteArray processName(const QString& procDir) {
    QFile f(procDir + QStringLiteral("/comm"));
    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray();
}
#endif

// A process of this computer by its number.
Process processOf(qint64 pid) {
    if (pid == QCoreApplication::applicationPid()) return Process::CopyOfThisProgram;
#ifdef Q_OS_UNIX
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return Process::Gone;
#endif
#ifdef Q_OS_LINUX
    // The name the system gives the process, readable for every user's.
    const QByteArray theirs = processName(QStringLiteral("/proc/%1").arg(pid));
    const QByteArray ours = processName(QStringLiteral("/proc/self"));
    if (theirs.isEmpty() || ours.isEmpty()) return Process::Unknown;
    return theirs == ours ? Process::CopyOfThisProgram : Process::OtherProgram;
#else
    return Process::Unknown;
#endif
}

// Whether no live run holds the lock `lockPath` any more, by what it names
// and its age on the folder's clock.
bool isLeftoverLock(const QString& lockPath, bool besideTemporary, const QDateTime& folderNow) {
    const QDateTime stamp = QFileInfo(lockPath).lastModified();
    if (!stamp.isValid()) return false;
    const qint64 age = stamp.msecsTo(folderNow);
    LockHolder holder;
    switch (readLock(lockPath, holder)) {
        case LockText::Unreadable:
            return age > kStaleLockMs;
        case LockText::NoOne:
            return age > (besideTemporary ? kStaleLockMs : kEmptyLockMs);
        case LockText::Named:
            break;
    }
    if (!namesThisComputer(holder)) return age > kStaleLockMs;
    const QByteArray boot = QSysInfo::bootUniqueId();
    if (!holder.bootId.isEmpty() && !boot.isEmpty() && holder.bootId != boot) return true;
    switch (processOf(holder.pid)) {
        case Process::Gone:
        case Process::OtherProgram:
            return true;
        case Process::CopyOfThisProgram:
            return false;
        case Process::Unknown:
            break;
    }
    return age > kStaleLockMs;
}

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
        case ENOSPC:
            czech = QStringLiteral("na disku není místo");
            break;
#ifdef EDQUOT
        case EDQUOT:
            czech = QStringLiteral("je vyčerpána přidělená kvóta disku");
            break;
#endif
        case EFBIG:
            czech = QStringLiteral("soubor je příliš velký");
            break;
        case EACCES:
        case EPERM:
            czech = QStringLiteral("chybí oprávnění");
            break;
        case EROFS:
            czech = QStringLiteral("disk je jen pro čtení");
            break;
        case ENAMETOOLONG:
            czech = QStringLiteral("název je příliš dlouhý");
            break;
        case ENOENT:
        case ENOTDIR:
            czech = QStringLiteral("složka neexistuje");
            break;
        case EBUSY:
        case ETXTBSY:
            czech = QStringLiteral("soubor používá jiný program");
            break;
        case EIO:
            czech = QStringLiteral("chyba čtení nebo zápisu na disk");
            break;
        default:
            czech = QStringLiteral("operační systém zápis odmítl");
            break;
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

void removeUnheldTemporary(const QString& temporary, const QDateTime& folderNow) {
    const QString lockPath = temporary + QStringLiteral(".lock");
    if (QFileInfo::exists(lockPath)) {
        if (!isLeftoverLock(lockPath, QFileInfo::exists(temporary), folderNow)) return;
        // Fails while a live holder keeps the lock locked.
        QLockFile leftover(lockPath);
        if (!leftover.removeStaleLockFile() && QFileInfo::exists(lockPath)) return;
    }
    const auto lock = newLock(temporary);
    if (!lock->tryLock(0)) return;  // another run took the name meanwhile
    QFile::remove(temporary);
}  // the lock file goes with the lock

QDateTime folderClock(const QString& file) {
    const QDateTime stamp = QFileInfo(file).lastModified();
    return stamp.isValid() ? stamp : QDateTime::currentDateTime();
}

}  // namespace zrv
