#include "schema/NewDatabaseFile.h"

#include "common/Database.h"
#include "schema/SeedRows.h"
#include "schema/VytvorTabulky2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace zrv {

namespace {

std::runtime_error failure(const QString& text) { return std::runtime_error(text.toStdString()); }

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// A creation holds this lock on its temporary file while it builds it, so
// that another creation can tell a file being built from the leftover of one
// that was killed. Beyond this age a lock is stale even when its holder seems
// alive (a holder on another computer cannot be asked).
QString lockName(const QString& temporary) { return temporary + QStringLiteral(".lock"); }
constexpr int kStaleLockMs = 5 * 60 * 1000;

std::unique_ptr<QLockFile> newLock(const QString& temporary) {
    auto lock = std::make_unique<QLockFile>(lockName(temporary));
    lock->setStaleLockTime(kStaleLockMs);
    return lock;
}

std::runtime_error unwritableFolder(const QFileInfo& target, const QString& reason) {
    return failure(QStringLiteral("Do složky %1 nelze zapisovat (%2).")
                       .arg(QDir::toNativeSeparators(target.absolutePath()), reason));
}

struct Temporary {
    QString path;
    std::unique_ptr<QLockFile> lock;
};

// A new empty file beside `target`, under a name no other file has, locked
// before it exists. It gets the permissions an ordinary new file gets, so
// other users of a shared folder can open the finished database.
Temporary makeTemporaryFile(const QString& target) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("%1.%2.tmp")
                                 .arg(info.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = info.dir().filePath(name);
        auto lock = newLock(path);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError) continue;
            throw unwritableFolder(info, QStringLiteral("zámek dočasného souboru"));
        }
        QFile file(path);
        const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                           QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, perms)) return {path, std::move(lock)};
        if (QFileInfo::exists(path)) continue;
        throw unwritableFolder(info, file.errorString());
    }
    throw failure(QStringLiteral("Ve složce %1 nelze založit dočasný soubor.")
                      .arg(QDir::toNativeSeparators(info.absolutePath())));
}

void removeTemporary(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Removes what interrupted creations of `target` left beside it: temporary
// files of our naming, their journals and locks, unless a live creation
// still holds them.
void removeLeftovers(const QString& target) {
    const QFileInfo info(target);
    const QRegularExpression ours(
        QStringLiteral("^%1\\.[0-9a-f]{8}\\.tmp(-journal|\\.lock)?$").arg(QRegularExpression::escape(info.fileName())));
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
        if (!lock->tryLock(0)) continue;  // a creation in progress
        removeTemporary(temporary);
    }  // the lock file goes with the lock
}

}  // namespace

void NewDatabaseFile::build(const QString& path, const QString& key, const schema::BeforeTable& beforeTable) {
    {
        auto db = Database::open(path, key, Database::Mode::Create);
        Database::Transaction tx(*db);
        const QVector<schema::Table>& all = schema::tables();
        for (int i = 0; i < schema::kTablesMadeByCommand; ++i) {
            if (beforeTable) beforeTable(all.at(i).name);
            schema::createTable(*db, all.at(i));
        }
        VytvorTabulky2(*db, beforeTable);
        tx.commit();
    }
    // Opened again with the key, as every later user opens it.
    auto db = Database::open(path, key, Database::Mode::OpenExisting);
    Database::Transaction tx(*db);
    writeSeedRows(*db);
    tx.commit();
}

void NewDatabaseFile::create(const QString& path, const QString& key, const schema::BeforeTable& beforeTable) {
    removeLeftovers(path);
    const Temporary temporary = makeTemporaryFile(path);
    try {
        build(temporary.path, key, beforeTable);
    } catch (...) {
        removeTemporary(temporary.path);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(fsPath(temporary.path), fsPath(path), error);
    if (error) {
        removeTemporary(temporary.path);
        throw failure(QStringLiteral("Soubor %1 nelze nahradit novou databází (%2).")
                          .arg(QDir::toNativeSeparators(path), QString::fromStdString(error.message())));
    }
}

}  // namespace zrv
