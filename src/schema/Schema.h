// The layout of the database file: its 18 tables in the order a new file
// receives them, every field with its type, size and rules, and the DDL made
// from them. Readers use it for column widths; nothing else defines a table.
#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace zrv {
class Database;
}

namespace zrv::schema {

enum class FieldType {
    Boolean,  // -1 true, 0 false
    Integer,  // signed 16-bit
    Long,     // signed 32-bit
    Single,   // 32-bit floating point
    Date,     // ISO yyyy-MM-dd text
    Text,     // at most `size` characters
    Memo,     // long text
};

struct Field {
    QString name;
    FieldType type;
    int size;                 // Text: most characters; Memo: 0; others: bytes
    bool required = false;    // Null refused
    bool allowEmpty = false;  // Text and Memo: the text of length zero may be stored
};

struct Table {
    QString name;
    QVector<Field> fields;  // in column order

    const Field* field(const QString& fieldName) const;  // null when absent
};

// The 18 tables in the order of creation.
const QVector<Table>& tables();

// A new file's first seven tables are made by the creation command itself,
// the other eleven by VytvorTabulky2.
inline constexpr int kTablesMadeByCommand = 7;

// Lookups by name (exact, lower case); an unknown name is a program error and
// throws std::invalid_argument.
const Table& table(const QString& tableName);
const Field& field(const QString& tableName, const QString& fieldName);
// The most characters a Text field holds (0 for Memo, bytes for the others).
int fieldSize(const QString& tableName, const QString& fieldName);

// "CREATE TABLE" of one table: each text column collates CZ and has its length
// checked, numbers their range, dates their form; no key, index or default.
QString createTableSql(const Table& t);
void createTable(Database& db, const Table& t);

// Called with a table's name before the table is made; what it throws stops
// the creation there (tests inject failures through it).
using BeforeTable = std::function<void(const QString& tableName)>;

}  // namespace zrv::schema
