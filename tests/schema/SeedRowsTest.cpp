// The rows a new file starts with, and the protection of the file.
#include "common/Database.h"
#include "schema/PasswordHash.h"
#include "support/CopiedDatabase.h"

#include <gtest/gtest.h>
#include <QFile>

namespace zrv::test {
namespace {

std::unique_ptr<Database> openFile() { return Database::open(createdDatabaseFile(), defaultDatabasePassword()); }

QStringList row(const Rows& rows, int r) {
    QStringList values;
    for (const QVariant& v : rows.row(r))
        values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    return values;
}

// Every table listed in sqlite_master is checked, so a table missing from the counts map must be
// empty; exactly 18 tables are required, and seven of them hold seed rows.
TEST(SeedRows, EachTableHoldsItsSeedRowCount) {
    auto db = openFile();
    const std::map<QString, int> counts = {{"kvarnastaveni", 1}, {"hodnoceni", 70}, {"nastavenih", 70},
                                           {"nastaveniv", 5},    {"vypocet", 5},    {"uzivatele", 2},
                                           {"skupiny", 2}};
    // The table names come from the file itself rather than from a list here, so an extra table
    // changes the count of 18 instead of going unchecked.
    const Rows tables = db->query("select name from sqlite_master where type = 'table'");
    ASSERT_EQ(tables.count(), 18);
    for (int r = 0; r < tables.count(); ++r) {
        const QString name = tables.text(r, "name");
        const auto it = counts.find(name);
        // A table absent from the map expects 0 rows; the table name is streamed into the failure
        // message so the failing table is named.
        EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from %1").arg(name)).toInt(),
                  it == counts.end() ? 0 : it->second)
            << name.toStdString();
    }
}

TEST(SeedRows, EvaluationScalesHoldThreeTypesInAscendingRowCode) {
    auto db = openFile();
    struct Type {
        QString typ;
        QStringList popis;  // rows 1 to 7
    };
    // Seven single blanks, the popis values of a type slot that holds no scale.
    const QStringList blankType(7, QStringLiteral(" "));
    std::vector<Type> expected = {
        {"Výskyt", {"vůbec", " ", "méně často", " ", "často", "10", "VYS"}},
        {"Působení", {"současnost", " ", "budoucnost", " ", " ", "50", "PUS"}},
        {"Závažnost", {"závažná", " ", "kritická", " ", " ", "40", "ZAV"}},
    };
    // Pads the three real types to ten slots; slots 4 to 10 get an empty typ and blank popis,
    // which gives the 10 x 7 = 70 rows checked below.
    while (expected.size() < 10)
        expected.push_back({"", blankType});

    // typeof(cr) checks the storage class, so a cr stored as the text "11" fails even though it
    // prints the same; rowid order is insertion order.
    const Rows rows = db->query(
        "select cr, typeof(cr), popis, typ, nuzivatel, ndatum, muzivatel, mdatum from hodnoceni order by rowid");
    ASSERT_EQ(rows.count(), 70);
    for (int k = 1; k <= 10; ++k) {
        for (int j = 1; j <= 7; ++j) {
            // Maps slot k and row j to a position in rowid order, while cr jumps to the next ten
            // per slot: k = 2, j = 3 gives r = 7 + 2 = 9 and cr = 10 + 3 = 13.
            const int r = 7 * (k - 1) + (j - 1);
            // The last four columns are the audit fields: nuzivatel a single blank, ndatum NULL,
            // and a fixed muzivatel and mdatum.
            const QStringList want = {QString::number(10 * (k - 1) + j),
                                      "integer",
                                      expected[k - 1].popis[j - 1],
                                      expected[k - 1].typ,
                                      " ",
                                      "<null>",
                                      "Administrator",
                                      "2001-04-10"};
            EXPECT_EQ(row(rows, r), want) << "row " << r;
        }
    }

    // The recommended setting's scales are the same rows.
    const Rows copy = db->query(
        "select n.vdtyp, n.nazev from nastavenih n join hodnoceni h on h.rowid = n.rowid "
        "where n.cr = h.cr and n.popis is h.popis and n.typ is h.typ and n.nuzivatel is h.nuzivatel "
        "and n.ndatum is null and n.muzivatel is h.muzivatel and n.mdatum is h.mdatum order by n.rowid");
    // The join pairs rows by rowid and keeps only pairs whose columns all agree, using "is" so
    // NULLs compare equal; 70 survivors mean every nastavenih row repeats the hodnoceni row at the
    // same rowid, with ndatum null.
    ASSERT_EQ(copy.count(), 70);
    // The two columns only the recommended setting has are the same in every row: vdtyp "D" and a
    // blank nazev.
    for (int r = 0; r < copy.count(); ++r)
        EXPECT_EQ(row(copy, r), QStringList({"D", " "}));
}

TEST(SeedRows, AlgorithmSlotsHaveOneActiveAlgorithm) {
    auto db = openFile();
    const QStringList audit = {" ", "<null>", "Administrator", "2001-04-10"};
    const std::vector<QStringList> slots = {
        {"1", "T", "VYS+PUS+ZAV"}, {"2", "F", " "}, {"3", "F", " "}, {"4", "F", " "}, {"5", "F", " "}};
    const Rows vypocet = db->query(
        "select cr, actual, algoritmus, nuzivatel, ndatum, muzivatel, mdatum, typeof(cr) from vypocet order by rowid");
    const Rows nastaveniv = db->query(
        "select typ, cr, actual, algoritmus, nuzivatel, ndatum, muzivatel, mdatum, nazev from nastaveniv "
        "order by rowid");
    ASSERT_EQ(vypocet.count(), 5);
    ASSERT_EQ(nastaveniv.count(), 5);
    for (int r = 0; r < 5; ++r) {
        // Unlike hodnoceni, vypocet stores cr as text, which the trailing typeof column checks.
        EXPECT_EQ(row(vypocet, r), slots[r] + audit + QStringList{"text"});
        // nastaveniv repeats each vypocet slot with typ "D" in front and a blank nazev at the end.
        EXPECT_EQ(row(nastaveniv, r), QStringList{"D"} + slots[r] + audit + QStringList{" "});
    }
}

TEST(SeedRows, UsersGroupsAndLayout) {
    auto db = openFile();
    const Rows users = db->query("select uzivatel, heslo, skupina from uzivatele order by rowid");
    ASSERT_EQ(users.count(), 2);
    EXPECT_EQ(users.text(0, "uzivatel"), "Administrator");
    EXPECT_EQ(users.text(1, "uzivatel"), "hostar");
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(users.text(r, "skupina"), "admin");
        // Both seeded users have the empty password: the stored hash verifies against an empty
        // QString but not against a single blank, so a blank is not read as empty.
        EXPECT_TRUE(verifyPassword(users.text(r, "heslo"), QString()));
        EXPECT_FALSE(verifyPassword(users.text(r, "heslo"), QStringLiteral(" ")));
        EXPECT_FALSE(verifyPassword(users.text(r, "heslo"), QStringLiteral("kobrat738")));
    }

    const Rows groups = db->query("select skupina, prava from skupiny order by rowid");
    ASSERT_EQ(groups.count(), 2);
    EXPECT_EQ(row(groups, 0),
              QStringList({"admin", "1     111   1111111     11    111111111111                 11111"}));
    EXPECT_EQ(row(groups, 1),
              QStringList({"users", "0     100   0111111     00    000000000000                 00110"}));
    // The rights string is a fixed width of 64 characters and is compared whole above, position by
    // position.
    EXPECT_EQ(groups.text(0, "prava").size(), 64);

    // kvarnastaveni holds one row, and its hodnota is compared as one complete string.
    const Rows layout = db->query("select uzivatel, nastaveni, hodnota from kvarnastaveni");
    ASSERT_EQ(layout.count(), 1);
    EXPECT_EQ(row(layout, 0),
              QStringList({"mlynice", "default", "Středisko#1470#Činnost#1215#Složka#1770#Kvarel#3000#Dopad#3000#"}));
}

TEST(SeedRows, FileIsEncryptedWithTheDatabasePassword) {
    QFile file(createdDatabaseFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // More than one 4096-byte page must be present, so an empty or truncated file cannot pass the
    // absence checks below.
    ASSERT_GT(bytes.size(), 4096);
    // The SQLite header text, a user name, the active formula, the layout user and DDL text must
    // not appear in the raw bytes; the accented type name is searched as UTF-8, the encoding it
    // would have on disk.
    for (const char* plain : {"SQLite format 3", "Administrator", "VYS+PUS+ZAV", "mlynice", "CREATE TABLE"})
        EXPECT_FALSE(bytes.contains(plain)) << plain;
    EXPECT_FALSE(bytes.contains(QStringLiteral("Závažnost").toUtf8()));

    // Opening must throw DbError both for a different password and for the empty one.
    EXPECT_THROW(Database::open(createdDatabaseFile(), QStringLiteral("kobrat739")), DbError);
    EXPECT_THROW(Database::open(createdDatabaseFile(), QString()), DbError);
}

}  // namespace
}  // namespace zrv::test
