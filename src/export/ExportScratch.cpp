/*
 * Names an export's scratch file and clears the leftovers of earlier exports from a folder. The
 * prefix holds the target's file name, cut and followed by a digest of the whole name when it
 * would pass the folder's limit, and then the digest of what was written. A name counts as an
 * export's scratch or lock file only when that digest matches. removeExportLeftovers collects each
 * scratch file once, whether it was found by its own name or by its lock's, and leaves it to
 * removeUnheldTemporary to remove it.
 */
#include "export/ExportScratch.h"

#include "common/TemporaryBeside.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace zrv {

namespace {

const QString kLockEnding = QStringLiteral(".lock");
// The longest name: the prefix, 8 random hex digits, ".tmp.lock".
constexpr int kAfterPrefix = 8 + 9;

// The longest file name, in bytes, that the folder takes.
int nameLimit(const QString& folder) {
#ifdef Q_OS_UNIX
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    // The limit is capped at 4096. It is 255 when pathconf fails or the system is not Unix.
    if (limit > 0) return int(std::min<long>(limit, 4096));
#endif
    return 255;
}

QString digestOf(const QString& name) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QFile::encodeName(name), QCryptographicHash::Sha256).toHex().left(8));
}

QString prefixOf(const QString& name, int limit) {
    // The leading dot, ".<digest>." and what follows the prefix.
    constexpr int fixed = 1 + 10 + kAfterPrefix;
    QString written = name;
    if (fixed + QFile::encodeName(name).size() > limit) {
        const QString whole = QLatin1Char('.') + digestOf(name);
        QString head = name;
        // Sizes are counted in bytes of the local encoding, so one character may shorten the name
        // by several bytes.
        while (!head.isEmpty() && fixed + QFile::encodeName(head).size() + whole.size() > limit) {
            // A surrogate pair is cut as a whole, so no half character is left at the end.
            const bool pair =
                head.size() >= 2 && head.back().isLowSurrogate() && head.at(head.size() - 2).isHighSurrogate();
            head.chop(pair ? 2 : 1);
        }
        written = head + whole;
    }
    return QLatin1Char('.') + written + QLatin1Char('.') + digestOf(written) + QLatin1Char('.');
}

// Whether `name` is the name of an export's scratch or lock file: the
// pattern, with the digest of what is written before it.
bool isExportScratchName(const QString& name) {
    // The dot matches line breaks too, so a target name that holds a line break still matches.
    static const QRegularExpression pattern(QStringLiteral("^\\.(.*)\\.([0-9a-f]{8})\\.[0-9a-f]{8}\\.tmp(\\.lock)?$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() && m.captured(2) == digestOf(m.captured(1));
}

}  // namespace

QString exportScratchPrefix(const QString& target) {
    const QFileInfo info(target);
    return prefixOf(info.fileName(), nameLimit(info.absolutePath()));
}

void removeExportLeftovers(const QString& own) {
    const QFileInfo ownInfo(own);
    const QDir dir = ownInfo.dir();
    const QDateTime now = folderClock(own);
    // The run's own file starts as seen, so it is never handed over for removal.
    QSet<QString> seen{ownInfo.fileName()};
    QStringList temporaries;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isExportScratchName(name)) continue;
        // A lock maps to its scratch file, so a pair found under both names is handled once.
        const QString scratch = name.endsWith(kLockEnding) ? name.chopped(kLockEnding.size()) : name;
        if (seen.contains(scratch)) continue;
        seen.insert(scratch);
        temporaries << dir.filePath(scratch);
    }
    for (const QString& temporary : temporaries)
        removeUnheldTemporary(temporary, now);
}

}  // namespace zrv
