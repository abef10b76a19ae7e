/*
 * Wraps one SQLCipher connection. open checks the key, the engine and the first read before
 * returning. Every statement then goes through prepare, which binds parameters by position, and
 * errors go through fail, which records the extended code and throws DbError, with busy codes
 * under busyMessage(). execute, query, visit and Prepared differ only in what they keep of the
 * rows. Texts are bound and read as UTF-8, so a leading U+FEFF survives both ways; Transaction and
 * ReadTransaction end with ROLLBACK unless committed.
 */
#include "common/Database.h"

#include "common/CzechCollation.h"

#include <sqlite3.h>
#include <QDate>
#include <QStringDecoder>

#include <atomic>

namespace zrv {

namespace {

// Read at each open(): a change affects only connections opened after it.
std::atomic<bool> reverseUnordered{false};
// Other copies of the program may hold the file; a save of theirs takes far
// less than this.
std::atomic<int> busyTimeoutMs{10000};

bool isBusyCode(int code) {
    // Extended codes keep the primary code in the low byte, e.g. 517 (SQLITE_BUSY_SNAPSHOT) & 0xff
    // gives 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

DbError::DbError(int code, const QString& message) : std::runtime_error(message.toStdString()), code_(code) {}

bool DbError::isBusy() const { return isBusyCode(code_); }

bool DbError::isDamage() const { return (code_ & 0xff) == SQLITE_CORRUPT; }

QString busyMessage() { return QStringLiteral("Databáze je právě používána jiným uživatelem. Zkuste akci zopakovat."); }

QString damagedFileMessage(const QString& path, const QString& engineText) {
    return QStringLiteral("Databáze '%1' je poškozená a nelze s ní pracovat (%2). Zvolte jinou databázi.")
        .arg(path, engineText);
}

int Rows::columnIndex(const QString& field) const {
    // A linear scan; when two columns share a name, e.g. a join without aliases, the first one
    // wins.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Rows::value(int row, const QString& field) const {
    const int c = columnIndex(field);
    // A field missing from the query throws rather than reading as an empty value.
    if (c < 0) throw DbError(SQLITE_ERROR, QStringLiteral("Pole %1 v dotazu není.").arg(field));
    return rows_.at(row).at(c);
}

// A prepared statement, finalized when it goes out of scope.
struct Database::Statement {
    sqlite3_stmt* stmt = nullptr;
    // Finalizing a null statement does nothing, so a Statement whose prepare failed destructs
    // harmlessly.
    ~Statement() { sqlite3_finalize(stmt); }
};

void Database::setReverseUnorderedSelects(bool on) { reverseUnordered = on; }

void Database::setBusyTimeout(int milliseconds) { busyTimeoutMs = milliseconds; }

int Database::busyTimeout() { return busyTimeoutMs; }

std::unique_ptr<Database> Database::open(const QString& path, const QString& key, Mode mode) {
    const QString cannotOpen = QStringLiteral("Databázi %1 nelze otevřít").arg(path);
    // An empty key would make SQLCipher write and read the file unencrypted.
    if (key.isEmpty())
        throw DbError(SQLITE_MISUSE, cannotOpen + QStringLiteral(": heslo databáze v nastavení programu je prázdné."));
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The engine may hand back a handle even when opening fails, so it is closed on this path
        // too.
        sqlite3_close(handle);
        throw DbError(rc, cannotOpen + QStringLiteral(": soubor neexistuje nebo není přístupný."));
    }
    // Owned from here: every throw below closes the handle through ~Database.
    std::unique_ptr<Database> db(new Database(handle, path));
    // Before the first read of the file: another copy's write makes the key
    // check wait, not fail.
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    sqlite3_exec(handle, "PRAGMA cipher_log_level = NONE", nullptr, nullptr, nullptr);
    if (db->query(QStringLiteral("PRAGMA cipher_version")).isEmpty())
        throw DbError(SQLITE_ERROR, QStringLiteral("Program je sestaven bez šifrované databáze (SQLCipher); "
                                                   "databázi nelze bezpečně otevřít."));
    // The key goes to the engine as UTF-8 bytes with an explicit length, never inside SQL text.
    const QByteArray k = key.toUtf8();
    rc = sqlite3_key(handle, k.constData(), int(k.size()));
    if (rc != SQLITE_OK) throw DbError(rc, cannotOpen + QStringLiteral("."));
    // SQLCipher accepts any key here; a wrong one shows at the first read.
    rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The extended code chooses the message: busy, wrong key (SQLITE_NOTADB), damage, or the
        // engine's own text.
        rc = sqlite3_extended_errcode(handle);
        if (isBusyCode(rc)) throw DbError(rc, busyMessage());
        if ((rc & 0xff) == SQLITE_NOTADB)
            throw DbError(rc, cannotOpen + QStringLiteral(": chybné heslo databáze, nebo soubor není databází ZRV."));
        const QString engineText = QString::fromUtf8(sqlite3_errmsg(handle));
        // E.g. a file cut short by whole pages: its header counts more.
        if ((rc & 0xff) == SQLITE_CORRUPT) throw DbError(rc, damagedFileMessage(path, engineText));
        throw DbError(rc, cannotOpen + QStringLiteral(" (%1).").arg(engineText));
    }
    // Registered only once the key has been checked, so no collator is made for a connection that
    // fails to open.
    registerCzechCollation(handle);
    // Goes through execute, so a failure here throws DbError too and the connection closes with
    // db.
    if (reverseUnordered) db->execute(QStringLiteral("PRAGMA reverse_unordered_selects = ON"));
    return db;
}

Database::Database(sqlite3* handle, const QString& path) : handle_(handle), path_(path) {}

// The _v2 close does not fail while statements remain unfinalized; the connection is closed once
// they are.
Database::~Database() { sqlite3_close_v2(handle_); }

void Database::fail(int code) {
    // Recorded before the throw, so lastErrorCode() still reports it after the exception is
    // caught.
    lastError_ = code;
    if (isBusyCode(code)) throw DbError(code, busyMessage());
    throw DbError(code,
                  QStringLiteral("Chyba databáze %1: %2").arg(code).arg(QString::fromUtf8(sqlite3_errmsg(handle_))));
}

namespace {

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
    if (v.isNull()) return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
        case QMetaType::Bool:
            // The schema's encoding of dbBool: true binds as -1.
            return sqlite3_bind_int(stmt, index, v.toBool() ? -1 : 0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(stmt, index, v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(stmt, index, v.toDouble());
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            // An invalid date binds as NULL; a valid one as ISO text in the form yyyy-MM-dd.
            if (!d.isValid()) return sqlite3_bind_null(stmt, index);
            const QByteArray iso = d.toString(Qt::ISODate).toUtf8();
            // SQLITE_TRANSIENT makes the engine copy the bytes, since iso is gone at the end of
            // this block.
            return sqlite3_bind_text(stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        default: {
            // UTF-8, not UTF-16: the engine drops a leading U+FEFF of a UTF-16
            // text as a byte-order mark.
            const QByteArray s = v.toString().toUtf8();
            return sqlite3_bind_text(stmt, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        }
    }
}

// The stored UTF-8 as it is: the engine's and Qt's plain conversions drop a
// leading U+FEFF, and the engine's also replaces U+FFFE.
QString columnText(sqlite3_stmt* stmt, int i) {
    const QByteArrayView t(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i));
    // Without the UTF-8 byte-order mark at the start, the plain conversion loses nothing.
    if (!t.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(t);
    // ConvertInitialBom keeps the initial U+FEFF as a character instead of dropping it.
    QStringDecoder keepBom(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return QString(keepBom(t));
}

QVariant columnValue(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            // Every stored integer comes back as qlonglong, whatever type it was bound from.
            return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, i));
        case SQLITE_TEXT:
            return QVariant(columnText(stmt, i));
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt, i));
            return QVariant(QByteArray(b, sqlite3_column_bytes(stmt, i)));
        }
        default:
            // SQL NULL gives an invalid QVariant, which isNull() reports.
            return QVariant();
    }
}

}  // namespace

void Database::prepare(Statement& s, const QString& sql, const Params& params) {
    const QByteArray text = sql.toUtf8();
    // Only the first statement in sql is prepared; with a null tail pointer any text after it is
    // not run.
    int rc = sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &s.stmt, nullptr);
    if (rc != SQLITE_OK) fail(rc);
    for (int i = 0; i < params.size(); ++i)
        if ((rc = bindValue(s.stmt, i + 1, params.at(i))) != SQLITE_OK) fail(rc);
}

int Database::execute(const QString& sql, const Params& params) {
    Statement s;
    prepare(s, sql, params);
    int rc;
    // total_changes, not changes(): the latter is not reset by DDL.
    const sqlite3_int64 before = sqlite3_total_changes64(handle_);
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    // The extended code lets isBusy() and isDamage() see subcodes such as SQLITE_BUSY_SNAPSHOT.
    if (rc != SQLITE_DONE) fail(sqlite3_extended_errcode(handle_));
    return int(sqlite3_total_changes64(handle_) - before);
}

Rows Database::query(const QString& sql, const Params& params) {
    Statement s;
    prepare(s, sql, params);
    int rc;
    Rows rows;
    // Names are read before any step, so an empty result still lists its columns.
    const int n = sqlite3_column_count(s.stmt);
    for (int i = 0; i < n; ++i)
        rows.columns_ << QString::fromUtf8(sqlite3_column_name(s.stmt, i));
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = columnValue(s.stmt, i);
        rows.rows_.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) fail(sqlite3_extended_errcode(handle_));
    return rows;
}

void Database::visit(const QString& sql, const Params& params, const std::function<void(const RowCursor&)>& visit) {
    Statement s;
    prepare(s, sql, params);
    // One cursor over the live statement: each call of visit sees the row just stepped. An
    // exception from visit leaves the loop, and the Statement is finalized.
    const RowCursor cursor(s.stmt);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
        visit(cursor);
    if (rc != SQLITE_DONE) fail(sqlite3_extended_errcode(handle_));
}

bool RowCursor::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

QString RowCursor::text(int column) const { return isNull(column) ? QString() : columnText(stmt_, column); }

qint64 RowCursor::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double RowCursor::real(int column) const { return sqlite3_column_double(stmt_, column); }

QVariant Database::scalar(const QString& sql, const Params& params) {
    const Rows r = query(sql, params);
    // No rows or no columns give an invalid QVariant, and so does a NULL in the first cell.
    return r.isEmpty() || r.columns().isEmpty() ? QVariant() : r.value(0, 0);
}

Database::Prepared::Prepared(Database& db, const QString& sql) : db_(db), s_(std::make_unique<Statement>()) {
    // Prepared once with no values bound; an SQL error throws from the constructor.
    db_.prepare(*s_, sql, {});
}

Database::Prepared::~Prepared() = default;

int Database::Prepared::execute(const Params& params) {
    // Reset and cleared before each run, so a value of the previous run never stays in a parameter
    // this run leaves out.
    sqlite3_reset(s_->stmt);
    sqlite3_clear_bindings(s_->stmt);
    int rc;
    for (int i = 0; i < params.size(); ++i)
        if ((rc = bindValue(s_->stmt, i + 1, params.at(i))) != SQLITE_OK) db_.fail(rc);
    const sqlite3_int64 before = sqlite3_total_changes64(db_.handle_);
    while ((rc = sqlite3_step(s_->stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) db_.fail(sqlite3_extended_errcode(db_.handle_));
    return int(sqlite3_total_changes64(db_.handle_) - before);
}

namespace {

// Keeps the first value of the first row.
int keepFirst(void* out, int columns, char** values, char**) {
    auto* first = static_cast<QString*>(out);
    // Later rows find first already set and leave it. A NULL value leaves first null, so a
    // following row may fill it.
    if (first->isNull() && columns > 0 && values[0]) *first = QString::fromUtf8(values[0]);
    // Returning 0 lets sqlite3_exec go on through every row.
    return 0;
}

}  // namespace

QString Database::firstDamage() {
    // The check reads the file beneath the engine's locking: the first read
    // takes the shared lock, held until the rollback, and fails on a file
    // shorter than its header says.
    QString fault;
    // A deferred BEGIN: the shared lock comes with the read on the next line.
    int rc = sqlite3_exec(handle_, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(handle_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && beforePageCheckForTest) beforePageCheckForTest();
    // Each row names a damaged page; fault stays null when the check returns no rows.
    if (rc == SQLITE_OK) rc = sqlite3_exec(handle_, "PRAGMA cipher_integrity_check", keepFirst, &fault, nullptr);
    // Code and text are read before the ROLLBACK, which would replace them.
    const int code = rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(handle_);
    const QString engineText = rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(handle_));
    // Always run, result ignored, so the shared lock is given up on every path.
    sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return fault;
    // A corrupt read during the check is damage found, returned as the engine's text rather than
    // thrown.
    if ((code & 0xff) == SQLITE_CORRUPT) return engineText;
    lastError_ = code;
    if (isBusyCode(code)) throw DbError(code, busyMessage());
    throw DbError(code, QStringLiteral("Databázi %1 nelze přečíst (%2).").arg(path_, engineText));
}

bool Database::inTransaction() const { return sqlite3_get_autocommit(handle_) == 0; }

Database::Transaction::Transaction(Database& db) : db_(db) {
    if (beforeWriteLockForTest) beforeWriteLockForTest();
    // IMMEDIATE takes the write lock now, waiting up to the busy timeout, or throws DbError with
    // isBusy() true.
    db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

// Does nothing after commit(); otherwise the changes are dropped, also while an exception unwinds.
Database::Transaction::~Transaction() { rollback(); }

void Database::Transaction::commit() {
    // done_ is set only after COMMIT succeeds: if COMMIT throws, the destructor still rolls back.
    db_.execute(QStringLiteral("COMMIT"));
    done_ = true;
}

void Database::Transaction::rollback() {
    if (done_) return;
    done_ = true;
    // The result is ignored so that a rollback never throws, since it also runs from the
    // destructor.
    sqlite3_exec(db_.handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// A deferred BEGIN takes no lock until its first statement reads.
Database::ReadTransaction::ReadTransaction(Database& db) : db_(db) { db_.execute(QStringLiteral("BEGIN")); }

Database::ReadTransaction::~ReadTransaction() { end(); }

void Database::ReadTransaction::end() {
    if (done_) return;
    done_ = true;
    // Nothing was written: ending it only gives up the shared lock.
    sqlite3_exec(db_.handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace zrv
