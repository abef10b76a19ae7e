// The layout of a new file and the rules its columns enforce.
#include "common/Database.h"
#include "schema/Schema.h"
#include "schema/VytvorTabulky2.h"
#include "support/CopiedDatabase.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>

namespace zrv::test {
namespace {

using schema::FieldType;

// The expected layout, tables in the order of creation. Per field: name,
// type (B Boolean, I Integer, L Long, S Single, D Date, T<size> Text, M Memo),
// "z" where the empty text is allowed, "!" where the field is required.
// kvarely.zdroje and hodnoceni1..10 are as wide as the texts they copy, and
// uzivatele.heslo holds a password hash.
const std::vector<std::pair<QString, QString>> kLayout = {
    {"kvarely",
     "stredisko T30z, cinnost T50z, kvarel T250z, slozka T50z, dopad T250z, monitoring T30z, vazba B, "
     "klasifikace S, vlastnik T20z, cil T250z, hodnota T250z, termin D, zdroje T50z, poznamky Mz, splneno D, "
     "nuzivatel T15z, ndatum D, muzivatel T15z, mdatum D, hodnoceni1 T70z, hodnoceni2 T70z, hodnoceni3 T70z, "
     "hodnoceni4 T70z, hodnoceni5 T70z, hodnoceni6 T70z, hodnoceni7 T70z, hodnoceni8 T70z, hodnoceni9 T70z, "
     "hodnoceni10 T70z, id I!, status T1z, dokumenty T250z"},
    {"kvarnastaveni", "uzivatel T15, nastaveni T20, hodnota T250"},
    {"cinnosti", "cinnost T50, nuzivatel T15, ndatum D, muzivatel T15z, mdatum D"},
    {"hodnoceni", "cr L, popis T70z, nuzivatel T15z, ndatum D, muzivatel T15z, mdatum D, typ T20z"},
    {"legislativa", "id_kvarelu L, predpis T100, paragraf T10, odstavec T10, pozadavek M"},
    {"monitoring", "monitoring T30, nuzivatel T15, ndatum D, muzivatel T15z, mdatum D"},
    {"nastavenic",
     "typ T1z, tabulka T20z, polozka T100z, nuzivatel T15z, ndatum D, muzivatel T15z, mdatum D, nazev T20z"},
    {"nastavenih",
     "vdtyp T1, cr L, popis T70z, nuzivatel T15z, ndatum D, muzivatel T15z, mdatum D, typ T20z, nazev T20z"},
    {"nastaveniv",
     "typ T1, cr T2z, actual T1z, algoritmus T70z, nuzivatel T15z, ndatum D, muzivatel T15z, mdatum D, nazev T20z"},
    {"predpisy", "predpis T100, nuzivatel T15, ndatum D, muzivatel T15z, mdatum D"},
    {"skupiny", "skupina T20, prava T250"},
    {"slozky", "slozka T50, nuzivatel T15, ndatum D, muzivatel T15z, mdatum D"},
    {"strediska", "stredisko T30, nuzivatel T15, ndatum D, muzivatel T15z, mdatum D"},
    {"ukoly", "id_kvarelu L, termin D, zodpovida T30z, ukol T250z"},
    {"uzivatele", "uzivatel T15, heslo T128, skupina T20"},
    {"vypocet", "cr T2z, actual T1z, algoritmus T70z, nuzivatel T15z, ndatum D, muzivatel T15z, mdatum D"},
    {"zdroje", "zdroj T50, nuzivatel T15, ndatum D, muzivatel T15z, mdatum D"},
    {"dopady", "dopad T50, nuzivatel T15, ndatum D, muzivatel T15z, mdatum D"},
};

// Builds the same short code used in kLayout, so one string comparison checks name, type, size,
// empty-text flag and required flag together.
QString describe(const schema::Field& f) {
    QString s = f.name + QLatin1Char(' ');
    switch (f.type) {
        case FieldType::Boolean:
            s += QLatin1Char('B');
            break;
        case FieldType::Integer:
            s += QLatin1Char('I');
            break;
        case FieldType::Long:
            s += QLatin1Char('L');
            break;
        case FieldType::Single:
            s += QLatin1Char('S');
            break;
        case FieldType::Date:
            s += QLatin1Char('D');
            break;
        case FieldType::Text:
            s += QStringLiteral("T%1").arg(f.size);
            break;
        case FieldType::Memo:
            s += QLatin1Char('M');
            break;
    }
    if (f.allowEmpty) s += QLatin1Char('z');
    if (f.required) s += QLatin1Char('!');
    return s;
}

std::unique_ptr<Database> openFile(const QString& path) { return Database::open(path, defaultDatabasePassword()); }

TEST(Schema, DefinitionIsTheExpectedLayout) {
    const auto& tables = schema::tables();
    // Tables are compared by position, so an extra, missing or reordered table fails here first.
    ASSERT_EQ(tables.size(), qsizetype(kLayout.size()));
    int fields = 0;
    for (size_t i = 0; i < kLayout.size(); ++i) {
        QStringList described;
        for (const auto& f : tables.at(i).fields)
            described << describe(f);
        EXPECT_EQ(tables.at(i).name, kLayout[i].first);
        EXPECT_EQ(described.join(QStringLiteral(", ")), kLayout[i].second) << kLayout[i].first.toStdString();
        fields += int(described.size());
    }
    // 124 is the sum of the field counts of all 18 tables in kLayout.
    EXPECT_EQ(fields, 124);
    EXPECT_EQ(schema::fieldSize("kvarely", "zdroje"), 50);
    EXPECT_EQ(schema::fieldSize("nastaveniv", "cr"), 2);
    // "dopady" is a table, not a field of kvarely, so the lookup must throw rather than return a
    // size.
    EXPECT_THROW(schema::fieldSize("kvarely", "dopady"), std::invalid_argument);
    EXPECT_THROW(schema::table("tabulka"), std::invalid_argument);
}

TEST(Schema, NewFileHoldsTheTablesInOrderWithTheirColumnsAndNoIndex) {
    auto db = openFile(createdDatabaseFile());
    // Ordering by rowid lists the tables in the order they were made.
    const Rows made = db->query("select name from sqlite_master where type = 'table' order by rowid");
    ASSERT_EQ(made.count(), int(kLayout.size()));
    for (size_t i = 0; i < kLayout.size(); ++i) {
        const QString& name = kLayout[i].first;
        EXPECT_EQ(made.text(int(i), "name"), name);
        const Rows info = db->query(QStringLiteral("pragma table_info(%1)").arg(name));
        QStringList columns;
        for (int r = 0; r < info.count(); ++r) {
            columns << info.text(r, "name");
            // No column is part of a primary key, and none has a default value.
            EXPECT_EQ(info.value(r, "pk").toInt(), 0);
            EXPECT_TRUE(info.value(r, "dflt_value").isNull());
        }
        QStringList expected;
        for (const QString& f : kLayout[i].second.split(QStringLiteral(", ")))
            expected << f.section(' ', 0, 0);
        EXPECT_EQ(columns, expected) << name.toStdString();
    }
    // Anything in sqlite_master that is not a table, such as an index, fails the test.
    EXPECT_EQ(db->scalar("select count(*) from sqlite_master where type <> 'table'").toInt(), 0);
    // select * returns the columns in the defined order.
    const Rows all = db->query("select * from kvarely");
    // Position 9 is "cil" and position 29 is "id", as counted in kLayout.
    EXPECT_EQ(all.columns().at(9), "cil");
    EXPECT_EQ(all.columns().at(29), "id");
}

// Inserts one value into one field, skipping a refused row; the rows changed.
// A row of kvarely also needs its required id.
int tryInsert(Database& db, const QString& table, const QString& field, const QVariant& value) {
    // The same id 1 is reused on every call; this works only because nothing is unique, as
    // OnlyKvarelyIdIsRequired shows.
    if (table == "kvarely" && field != "id")
        return db.execute(QStringLiteral("insert or ignore into kvarely (%1, id) values (?, 1)").arg(field), {value});
    return db.execute(QStringLiteral("insert or ignore into %1 (%2) values (?)").arg(table, field), {value});
}

class SchemaRules : public ::testing::Test {
protected:
    // Each test works on its own copy, so the shared created file is never changed.
    void SetUp() override {
        path = dir.path("copy.mdb");
        ASSERT_TRUE(QFile::copy(createdDatabaseFile(), path));
        db = openFile(path);
    }
    TempDir dir;
    QString path;
    std::unique_ptr<Database> db;
};

TEST_F(SchemaRules, TextFieldsKeepTheirSizeEmptinessAndCzechCollation) {
    for (const auto& t : schema::tables()) {
        for (const auto& f : t.fields) {
            if (f.type != FieldType::Text && f.type != FieldType::Memo) continue;
            const std::string where = (t.name + "." + f.name).toStdString();
            // The table is emptied per field so the count below can only see the row just
            // inserted.
            db->execute(QStringLiteral("delete from %1").arg(t.name));
            EXPECT_EQ(tryInsert(*db, t.name, f.name, QStringLiteral("Ř")), 1) << where;
            // Finding "Ř" by "ř" proves the comparison ignores case for Czech letters.
            EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from %1 where %2 = ?").arg(t.name, f.name),
                                 {QStringLiteral("ř")})
                          .toInt(),
                      1)
                << where;
            // Characters, not bytes: "ř" takes two bytes.
            const int size = f.type == FieldType::Text ? f.size : 1000;
            // A limit in bytes would refuse this value, because each "ř" takes two bytes in UTF-8.
            EXPECT_EQ(tryInsert(*db, t.name, f.name, QString(size, QChar(u'ř'))), 1) << where;
            if (f.type == FieldType::Text) {
                // One character over the declared size must be refused.
                EXPECT_EQ(tryInsert(*db, t.name, f.name, QString(size + 1, QChar(u'a'))), 0) << where;
            }
            // The empty text is accepted only where the layout marks it with "z".
            EXPECT_EQ(tryInsert(*db, t.name, f.name, QString(QLatin1String(""))), f.allowEmpty ? 1 : 0) << where;
            EXPECT_EQ(tryInsert(*db, t.name, f.name, QStringLiteral(" ")), 1) << where;
            // A null is accepted in every text field, required or not.
            EXPECT_EQ(tryInsert(*db, t.name, f.name, QVariant()), 1) << where;
        }
    }
}

TEST_F(SchemaRules, NumbersBooleansAndDatesKeepTheirRange) {
    struct Case {
        FieldType type;
        QVariant value;
        bool stored;
    };
    // Integer holds 16 bits, from −32768 to 32767, and Long holds 32 bits; 1e39 is beyond the
    // largest single-precision value, about 3.4e38.
    const std::vector<Case> cases = {
        {FieldType::Integer, 32767, true},
        {FieldType::Integer, -32768, true},
        {FieldType::Integer, 32768, false},
        {FieldType::Integer, -32769, false},
        {FieldType::Integer, 1.5, false},
        {FieldType::Integer, "abc", false},
        {FieldType::Long, 2147483647LL, true},
        {FieldType::Long, -2147483648LL, true},
        {FieldType::Long, 2147483648LL, false},
        {FieldType::Long, -2147483649LL, false},
        {FieldType::Boolean, dbBool(true), true},
        {FieldType::Boolean, dbBool(false), true},
        {FieldType::Boolean, 1, false},
        {FieldType::Single, 2.5, true},
        {FieldType::Single, 7, true},
        {FieldType::Single, "abc", false},
        {FieldType::Single, 1e39, false},
        {FieldType::Date, QDate(2001, 4, 10), true},
        {FieldType::Date, "10.4.2001", false},
        {FieldType::Date, "2001-02-30", false},
        {FieldType::Date, QVariant(), true},
    };
    for (const auto& t : schema::tables()) {
        for (const auto& f : t.fields) {
            for (const Case& c : cases) {
                // Every case runs against every field of its type in every table.
                if (c.type != f.type) continue;
                EXPECT_EQ(tryInsert(*db, t.name, f.name, c.value), c.stored ? 1 : 0)
                    << (t.name + "." + f.name + " = " + c.value.toString()).toStdString();
            }
        }
    }
}

TEST_F(SchemaRules, OnlyKvarelyIdIsRequired) {
    for (const auto& t : schema::tables())
        EXPECT_EQ(db->execute(QStringLiteral("insert or ignore into %1 default values").arg(t.name)),
                  t.name == "kvarely" ? 0 : 1)
            << t.name.toStdString();
    EXPECT_EQ(db->execute("insert or ignore into kvarely (id) values (?)", {7}), 1);
    // Fields left out stay null, including the Boolean vazba.
    EXPECT_EQ(db->scalar("select count(*) from kvarely where id = 7 and kvarel is null and vazba is null").toInt(), 1);
    // The engine keeps nothing unique: the program's own test does.
    EXPECT_EQ(db->execute("insert into kvarely (id) values (?)", {7}), 1);
}

// The first tables are made one by one, and VytvorTabulky2 builds the rest with a hook that fails
// at "ukoly".
TEST(Schema, VytvorTabulky2StopsAtTheFirstFailureKeepingTheTablesMadeBefore) {
    TempDir dir;
    auto db = Database::open(dir.path("partial.mdb"), defaultDatabasePassword(), Database::Mode::Create);
    for (int i = 0; i < schema::kTablesMadeByCommand; ++i)
        schema::createTable(*db, schema::tables().at(i));
    const auto failAtUkoly = [](const QString& table) {
        if (table == "ukoly") throw DbError(1, "injected");
    };
    EXPECT_THROW(VytvorTabulky2(*db, failAtUkoly), DbError);
    const Rows made = db->query("select name from sqlite_master where type = 'table' order by rowid");
    QStringList names;
    for (int r = 0; r < made.count(); ++r)
        names << made.text(r, "name");
    // The first seven names are skipped; what follows must run from "nastavenih" up to
    // "strediska", so the tables made before the failure remain and none after it exists.
    EXPECT_EQ(names.mid(7), QStringList({"nastavenih", "nastaveniv", "predpisy", "skupiny", "slozky", "strediska"}));
}

}  // namespace
}  // namespace zrv::test
