/*
 * Defines every table and field of the database in creation order and turns them into SQL CREATE
 * TABLE statements. Small helpers build Field values with the size and flags each type uses.
 * makeTables assembles the 18 tables once into a static list, and the lookups search that list by
 * exact name and throw on a miss. columnSql turns each field's type, size and flags into a column
 * type, a collation and CHECK clauses.
 */
#include "schema/Schema.h"

#include "common/Database.h"

#include <sodium.h>

#include <stdexcept>

namespace zrv::schema {

namespace {

// uzivatele.heslo holds a libsodium password hash, not the typed password.
constexpr int kPasswordHashWidth = 128;
// The hash string's length without its terminating NUL must fit within the column's width.
static_assert(crypto_pwhash_STRBYTES - 1 <= kPasswordHashWidth);

Field text(const char* name, int size, bool allowEmpty) {
    return {QString::fromLatin1(name), FieldType::Text, size, false, allowEmpty};
}
Field memo(const char* name, bool allowEmpty) {
    return {QString::fromLatin1(name), FieldType::Memo, 0, false, allowEmpty};
}
Field boolean(const char* name) { return {QString::fromLatin1(name), FieldType::Boolean, 1}; }
// This is the only helper that can make a column NOT NULL, and it is used once, for kvarely.id;
// every other column accepts Null.
Field integer(const char* name, bool required) {
    return {QString::fromLatin1(name), FieldType::Integer, 2, required, false};
}
Field longInt(const char* name) { return {QString::fromLatin1(name), FieldType::Long, 4}; }
Field single(const char* name) { return {QString::fromLatin1(name), FieldType::Single, 4}; }
Field date(const char* name) { return {QString::fromLatin1(name), FieldType::Date, 8}; }

// A code list: the item's name, which refuses the empty text, then the audit
// columns, of which only muzivatel accepts it.
Table codeList(const char* table, const char* item, int size) {
    return {QString::fromLatin1(table),
            {text(item, size, false), text("nuzivatel", 15, false), date("ndatum"), text("muzivatel", 15, true),
             date("mdatum")}};
}

// Order is creation order: NewDatabaseFile::build makes the first kTablesMadeByCommand tables,
// seven, by index and leaves the rest to VytvorTabulky2.
QVector<Table> makeTables() {
    QVector<Table> t;
    QVector<Field> kvarely = {
        text("stredisko", 30, true),
        text("cinnost", 50, true),
        text("kvarel", 250, true),
        text("slozka", 50, true),
        text("dopad", 250, true),
        text("monitoring", 30, true),
        boolean("vazba"),
        single("klasifikace"),
        text("vlastnik", 20, true),
        text("cil", 250, true),
        text("hodnota", 250, true),
        date("termin"),
        // As wide as a source name of the code list, which the kvarel copies.
        text("zdroje", 50, true),
        memo("poznamky", true),
        date("splneno"),
        text("nuzivatel", 15, true),
        date("ndatum"),
        text("muzivatel", 15, true),
        date("mdatum"),
    };
    // As wide as a grade text of the scales, which the kvarel copies.
    for (int i = 1; i <= 10; ++i)
        kvarely.push_back(text(QStringLiteral("hodnoceni%1").arg(i).toLatin1().constData(), 70, true));
    // These follow the ten grade columns, so kvarely has 32 columns: 19 before the grades, the 10
    // grades, then these 3.
    kvarely << integer("id", true) << text("status", 1, true) << text("dokumenty", 250, true);
    t.push_back({QStringLiteral("kvarely"), kvarely});

    t.push_back({QStringLiteral("kvarnastaveni"),
                 {text("uzivatel", 15, false), text("nastaveni", 20, false), text("hodnota", 250, false)}});
    t.push_back(codeList("cinnosti", "cinnost", 50));
    t.push_back({QStringLiteral("hodnoceni"),
                 {longInt("cr"), text("popis", 70, true), text("nuzivatel", 15, true), date("ndatum"),
                  text("muzivatel", 15, true), date("mdatum"), text("typ", 20, true)}});
    t.push_back({QStringLiteral("legislativa"),
                 {longInt("id_kvarelu"), text("predpis", 100, false), text("paragraf", 10, false),
                  text("odstavec", 10, false), memo("pozadavek", false)}});
    t.push_back(codeList("monitoring", "monitoring", 30));
    t.push_back(
        {QStringLiteral("nastavenic"),
         {text("typ", 1, true), text("tabulka", 20, true), text("polozka", 100, true), text("nuzivatel", 15, true),
          date("ndatum"), text("muzivatel", 15, true), date("mdatum"), text("nazev", 20, true)}});

    // Tables 8 to 18: VytvorTabulky2.
    t.push_back(
        {QStringLiteral("nastavenih"),
         {text("vdtyp", 1, false), longInt("cr"), text("popis", 70, true), text("nuzivatel", 15, true), date("ndatum"),
          text("muzivatel", 15, true), date("mdatum"), text("typ", 20, true), text("nazev", 20, true)}});
    t.push_back({QStringLiteral("nastaveniv"),
                 {text("typ", 1, false), text("cr", 2, true), text("actual", 1, true), text("algoritmus", 70, true),
                  text("nuzivatel", 15, true), date("ndatum"), text("muzivatel", 15, true), date("mdatum"),
                  text("nazev", 20, true)}});
    t.push_back(codeList("predpisy", "predpis", 100));
    t.push_back({QStringLiteral("skupiny"), {text("skupina", 20, false), text("prava", 250, false)}});
    t.push_back(codeList("slozky", "slozka", 50));
    t.push_back(codeList("strediska", "stredisko", 30));
    t.push_back({QStringLiteral("ukoly"),
                 {longInt("id_kvarelu"), date("termin"), text("zodpovida", 30, true), text("ukol", 250, true)}});
    t.push_back({QStringLiteral("uzivatele"),
                 {text("uzivatel", 15, false), text("heslo", kPasswordHashWidth, false), text("skupina", 20, false)}});
    t.push_back({QStringLiteral("vypocet"),
                 {text("cr", 2, true), text("actual", 1, true), text("algoritmus", 70, true),
                  text("nuzivatel", 15, true), date("ndatum"), text("muzivatel", 15, true), date("mdatum")}});
    t.push_back(codeList("zdroje", "zdroj", 50));
    t.push_back(codeList("dopady", "dopad", 50));
    return t;
}

QString rangeCheck(const QString& c, const char* low, const char* high) {
    // typeof refuses a real or text value even when it lies inside the range, while Null passes.
    // Worked for Integer: 32767 is stored, but 32768 and 1.5 both fail.
    return QStringLiteral("CHECK(%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN %2 AND %3))")
        .arg(c, QLatin1String(low), QLatin1String(high));
}

QString columnSql(const Field& f) {
    const QString& c = f.name;
    QString sql = c;
    switch (f.type) {
        case FieldType::Boolean:
            // Null passes as well, because IN on Null gives Null, which a CHECK does not count as
            // a failure.
            sql += QStringLiteral(" INTEGER CHECK(%1 IN (-1, 0))").arg(c);
            break;
        case FieldType::Integer:
            sql += QStringLiteral(" INTEGER ") + rangeCheck(c, "-32768", "32767");
            break;
        case FieldType::Long:
            sql += QStringLiteral(" INTEGER ") + rangeCheck(c, "-2147483648", "2147483647");
            break;
        case FieldType::Single:
            sql +=
                QStringLiteral(" REAL CHECK(%1 IS NULL OR (typeof(%1) = 'real' AND abs(%1) <= 3.4028234663852886e38))")
                    .arg(c);
            break;
        case FieldType::Date:
            // date() gives Null for what is no date and normalises e.g. 2001-02-30.
            sql += QStringLiteral(" DATE CHECK(date(%1) IS %1)").arg(c);
            break;
        case FieldType::Text:
        case FieldType::Memo:
            sql += QStringLiteral(" TEXT COLLATE CZ");
            // length counts characters, so size is a character limit, and Memo gets no upper
            // bound.
            if (f.type == FieldType::Text) sql += QStringLiteral(" CHECK(length(%1) <= %2)").arg(c).arg(f.size);
            // Not "<> ''": the collation ignores trailing blanks, and a single
            // blank must stay storable where the empty text is refused.
            if (!f.allowEmpty) sql += QStringLiteral(" CHECK(length(%1) > 0)").arg(c);
            break;
    }
    if (f.required) sql += QStringLiteral(" NOT NULL");
    return sql;
}

}  // namespace

const Field* Table::field(const QString& fieldName) const {
    // A linear search by exact, case-sensitive name. The returned pointer points into this table's
    // own field vector.
    for (const Field& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const QVector<Table>& tables() {
    // The list is built once on first use, with thread-safe initialisation, and every later call
    // returns the same list.
    static const QVector<Table> all = makeTables();
    return all;
}

const Table& table(const QString& tableName) {
    for (const Table& t : tables())
        if (t.name == tableName) return t;
    throw std::invalid_argument("unknown table " + tableName.toStdString());
}

const Field& field(const QString& tableName, const QString& fieldName) {
    const Field* f = table(tableName).field(fieldName);
    if (!f) throw std::invalid_argument("unknown field " + tableName.toStdString() + "." + fieldName.toStdString());
    return *f;
}

// This throws as field does for an unknown table or field name.
int fieldSize(const QString& tableName, const QString& fieldName) { return field(tableName, fieldName).size; }

QString createTableSql(const Table& t) {
    QStringList columns;
    for (const Field& f : t.fields)
        columns << columnSql(f);
    // Worked: codeList("zdroje", "zdroj", 50) yields CREATE TABLE zdroje (zdroj TEXT COLLATE CZ
    // CHECK(length(zdroj) <= 50) CHECK(length(zdroj) > 0), followed by the four audit columns.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, columns.join(QStringLiteral(", ")));
}

// The statement goes to db.execute unchanged, so any failure is whatever execute reports.
void createTable(Database& db, const Table& t) { db.execute(createTableSql(t)); }

}  // namespace zrv::schema
