#include "schema/NewDatabaseFile.h"

#include "common/Database.h"
#include "schema/SeedRows.h"
#include "schema/VytvorTabulky2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zrv {

namespace {

std::runtime_error failure(const QString& text) { return std::runtime_error(text.toStdString()); }

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// A new empty file beside `target`, under a name no other file has. It gets
// the permissions an ordinary new file gets, so other users of a shared
// folder can open the finished database.
QString makeTemporaryFile(const QString& target) {
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("%1.%2.tmp")
                                 .arg(info.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = info.dir().filePath(name);
        QFile file(path);
        const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                           QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, perms)) return path;
        if (QFileInfo::exists(path)) continue;
        throw failure(QStringLiteral("Do složky %1 nelze zapisovat (%2).")
                          .arg(QDir::toNativeSeparators(info.absolutePath()), file.errorString()));
    }
    throw failure(QStringLiteral("Ve složce %1 nelze založit dočasný soubor.")
                      .arg(QDir::toNativeSeparators(info.absolutePath())));
}

void removeTemporary(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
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
    const QString temporary = makeTemporaryFile(path);
    try {
        build(temporary, key, beforeTable);
    } catch (...) {
        removeTemporary(temporary);
        throw;
    }
    std::error_code error;
    std::filesystem::rename(fsPath(temporary), fsPath(path), error);
    if (error) {
        removeTemporary(temporary);
        throw failure(QStringLiteral("Soubor %1 nelze nahradit novou databází (%2).")
                          .arg(QDir::toNativeSeparators(path), QString::fromStdString(error.message())));
    }
}

}  // namespace zrv
