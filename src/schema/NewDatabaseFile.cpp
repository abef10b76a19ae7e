/*
 * Creates a new database in a temporary file beside the target, then renames it over the target.
 * create clears what earlier runs left, calls build, and on any failure removes the temporary file
 * and its journal before rethrowing or throwing. build makes all tables in one transaction, then
 * reopens the file and writes the seed rows in a second transaction.
 */
#include "schema/NewDatabaseFile.h"

#include "common/Database.h"
#include "common/TemporaryBeside.h"
#include "schema/SeedRows.h"
#include "schema/VytvorTabulky2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zrv {

namespace {

std::runtime_error failure(const QString& text) { return std::runtime_error(text.toStdString()); }

// The conversion goes through UTF-16 so that non-ASCII characters in the path survive it.
std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// The temporary file of a creation: "<name>.<8 hex digits>.tmp", and its
// journal while the engine writes it.
QString temporaryPrefix(const QString& target) { return QFileInfo(target).fileName() + QLatin1Char('.'); }
const QString kJournal = QStringLiteral("-journal");

void removeTemporary(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + kJournal);
}

}  // namespace

void NewDatabaseFile::build(const QString& path, const QString& key, const schema::BeforeTable& beforeTable) {
    {
        auto db = Database::open(path, key, Database::Mode::Create);
        Database::Transaction tx(*db);
        const QVector<schema::Table>& all = schema::tables();
        for (int i = 0; i < schema::kTablesMadeByCommand; ++i) {
            // An empty beforeTable is skipped. Whatever it throws leaves the transaction
            // uncommitted and propagates to create.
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
    removeStaleTemporaries(path, temporaryPrefix(path), {kJournal});
    const TemporaryBeside temporary = makeTemporaryBeside(path, temporaryPrefix(path));
    try {
        build(temporary.path, key, beforeTable);
    } catch (...) {
        removeTemporary(temporary.path);
        throw;
    }
    std::error_code error;
    // The error_code overload reports failure without throwing, so the temporary file can be
    // removed before the error is raised.
    std::filesystem::rename(fsPath(temporary.path), fsPath(path), error);
    if (error) {
        removeTemporary(temporary.path);
        throw failure(QStringLiteral("Soubor %1 nelze nahradit novou databází (%2).")
                          .arg(QDir::toNativeSeparators(path), QString::fromStdString(error.message())));
    }
}

}  // namespace zrv
