// One open SQLCipher database file. Opened with its key through sqlite3_key
// (never in SQL text), the busy timeout in force before the key is verified by
// the first read, the CZ collation registered. Every value reaches SQL as a
// bound parameter.
//
// Several copies of the program share the file. A test that guards a write
// (a count of duplicates, of the rows that use an item, a lookup of a free
// number) runs inside a Database::Transaction together with that write: the
// transaction takes the write lock at its start (BEGIN IMMEDIATE), so no
// other copy can write between the test and the change. No lock is held
// while the user is asked: end the transaction (rollback()) before showing a
// message, and after the last answer begin a new one, run the test again and
// report a changed outcome with the test's own message. A lock that another
// copy holds past the busy timeout fails with a DbError whose isBusy() is true
// and whose message is busyMessage().
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace zrv {

// An error of the engine: its result code and a Czech description.
class DbError : public std::runtime_error {
public:
    DbError(int code, const QString& message);
    int code() const { return code_; }
    // Another copy held the file past the busy timeout.
    bool isBusy() const;
    // The file is damaged: its pages do not read back as they were written.
    bool isDamage() const;
    QString message() const { return QString::fromStdString(what()); }

private:
    int code_;
};

using Params = QVector<QVariant>;

// What the user is told when another copy keeps the file locked.
QString busyMessage();

// What the user is told about a damaged file: its path, and the engine's own
// words in brackets.
QString damagedFileMessage(const QString& path, const QString& engineText);

// The rows of a query result, read in one pass; values by position or by
// field name (the names compare without regard to letter case).
class Rows {
public:
    int count() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    const QStringList& columns() const { return columns_; }
    int columnIndex(const QString& field) const;  // -1 when absent
    QVariant value(int row, int column) const { return rows_.at(row).at(column); }
    QVariant value(int row, const QString& field) const;
    // A text value; NULL reads as the empty text.
    QString text(int row, const QString& field) const { return value(row, field).toString(); }
    const QVector<QVariant>& row(int r) const { return rows_.at(r); }

private:
    friend class Database;
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
};

// The current row of a result being visited: values by position, read
// straight from the engine; valid only inside the visit.
class RowCursor {
public:
    bool isNull(int column) const;
    QString text(int column) const;  // NULL reads as the empty text
    qint64 integer(int column) const;
    double real(int column) const;

private:
    friend class Database;
    explicit RowCursor(sqlite3_stmt* stmt) : stmt_(stmt) {}
    sqlite3_stmt* stmt_;
};

class Database {
    struct Statement;

public:
    enum class Mode { OpenExisting, Create };

    // Opens (or creates) the file with its key. Throws DbError with a Czech
    // message when the file cannot be opened, the key is empty or wrong, the
    // engine is not SQLCipher, the file is shorter than its header says
    // (isDamage()), or another copy keeps the file locked past the busy
    // timeout (isBusy()).
    static std::unique_ptr<Database> open(const QString& path, const QString& key, Mode mode = Mode::OpenExisting);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const Params& params = {});
    // Runs a query and returns its rows.
    Rows query(const QString& sql, const Params& params = {});
    // Runs a query and hands each row to `visit` in order, without keeping
    // the rows: for results too large to hold twice.
    void visit(const QString& sql, const Params& params, const std::function<void(const RowCursor&)>& visit);
    // The first column of the first row; an invalid QVariant when no row.
    QVariant scalar(const QString& sql, const Params& params = {});

    // Reads every page of the file and checks it against its authentication
    // code, so that a file cut short or overwritten anywhere shows now rather
    // than at some later read. Runs under a read lock: no other copy writes
    // while it reads, so a copy in the middle of a save is waited for (and
    // reported busy past the timeout), never taken for damage. Returns the
    // engine's words on the first damaged page, empty when every page is
    // whole; throws DbError when the file cannot be read. Writes nothing.
    // Only on a connection with no transaction open.
    QString firstDamage();

    const QString& path() const { return path_; }
    // Code of the last error of the engine on this connection (0: none).
    int lastErrorCode() const { return lastError_; }
    // A transaction is open on this connection (its lock may keep other
    // copies waiting).
    bool inTransaction() const;

    // Tests run with reverse_unordered_selects on, to catch a read whose
    // order matters but that forgot to order.
    static void setReverseUnorderedSelects(bool on);
    // How long a statement waits for another copy's lock before it fails as
    // busy, for connections opened from now on (tests shorten it).
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();

    // Test seams, empty in the program, named after the moment they run at:
    // as a write transaction begins, before its lock is taken; and in
    // firstDamage() between its first read (the shared lock taken) and the
    // check of the pages.
    static inline std::function<void()> beforeWriteLockForTest;
    static inline std::function<void()> beforePageCheckForTest;

    // One statement prepared once and run many times with new values, for
    // bulk work; finalized when it goes out of scope.
    class Prepared {
    public:
        Prepared(Database& db, const QString& sql);
        ~Prepared();
        // Runs it with these values; returns the number of rows it changed.
        int execute(const Params& params);
        Prepared(const Prepared&) = delete;
        Prepared& operator=(const Prepared&) = delete;

    private:
        Database& db_;
        std::unique_ptr<Statement> s_;
    };

    // The write transaction: begins with the write lock taken (waiting up to
    // the busy timeout for it), rolled back when left without commit(). The
    // one way to run a guarding test together with the write it guards.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        void commit();
        // Ends it without keeping anything, e.g. before a message is shown.
        void rollback();
        bool isOpen() const { return !done_; }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Database& db_;
        bool done_ = false;
    };

    // A read whose statements must agree: a deferred transaction, so that
    // its first statement takes the shared lock and every later one sees the
    // file as it stood then. Other copies' commits wait for its end (up to
    // their busy timeout): only fetch rows inside it, and end() it before
    // anything is shown or asked.
    class ReadTransaction {
    public:
        explicit ReadTransaction(Database& db);
        ~ReadTransaction();
        void end();
        ReadTransaction(const ReadTransaction&) = delete;
        ReadTransaction& operator=(const ReadTransaction&) = delete;

    private:
        Database& db_;
        bool done_ = false;
    };

private:
    Database(sqlite3* handle, const QString& path);
    void prepare(Statement& s, const QString& sql, const Params& params);
    [[noreturn]] void fail(int code);

    sqlite3* handle_;
    QString path_;
    int lastError_ = 0;
};

// Binary encodings used by the schema: a boolean is -1 (true) or 0 (false).
inline QVariant dbBool(bool b) { return QVariant(b ? -1 : 0); }
inline bool fromDbBool(const QVariant& v) { return !v.isNull() && v.toLongLong() != 0; }

}  // namespace zrv
