// The database wrapper against real encrypted files: the Czech collation as
// SQL applies it, the key, and rule-breaking rows under OR IGNORE.
#include "common/CzechCollation.h"
#include "common/Database.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include <functional>

using namespace zrv;

namespace {

// The one key every file in this test file is created and reopened with; the key tests set it
// against a different key and an empty one.
const QString kKey = QStringLiteral("tajné-heslo");

// Each test gets a new encrypted file in its own temporary folder, holding a table t whose single
// text column compares with the CZ collation and refuses texts longer than 10 characters.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = Database::open(dir.path("t.db"), kKey, Database::Mode::Create);
        // Because the collation is declared on the column, ORDER BY, = and IN on s compare in
        // Czech with no COLLATE clause in the query; the length check is what the OR IGNORE test
        // breaks.
        db->execute(QStringLiteral("CREATE TABLE t (s TEXT COLLATE CZ CHECK(length(s) <= 10))"));
    }
    // One statement per value, each bound as a parameter, so rowids follow the order of the list;
    // the ordering tests use rowid to break ties.
    void insert(const QStringList& values) {
        for (const QString& v : values)
            db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {v});
    }
    // Returns the first column of each row as text, in the order the query gives; other columns
    // are ignored and an empty result gives an empty list.
    QStringList column(const QString& sql, const Params& params = {}) {
        QStringList out;
        const Rows r = db->query(sql, params);
        for (int i = 0; i < r.count(); ++i)
            out << r.value(i, 0).toString();
        return out;
    }
    test::TempDir dir;
    // Declared after dir, so it is destroyed first and the connection ends before dir's destructor
    // runs.
    std::unique_ptr<Database> db;
};

TEST_F(DatabaseTest, CollationComparesAsCzech) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"abc", "ABC", true},  // letter case ignored
        {"Šum", "šUM", true},
        {"á", "a", false},  // accents count
        {"c", "č", false},
        {" ", "", true},  // trailing blanks ignored
        {"kvarel  ", "Kvarel", true},
        {" kvarel", "kvarel", false},  // leading blanks count
    };
    // Each pair is checked with both = and <>, so a collation that gets only one operator right
    // fails, and with compareCzech, so the SQL and C++ comparisons agree.
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        // A comparison yields 1 or 0; the COLLATE on the right operand governs the whole
        // comparison, since the bound parameters carry no collation of their own.
        const bool eq = db->scalar(QStringLiteral("SELECT ? = ? COLLATE CZ"), {a, b}).toInt() == 1;
        const bool ne = db->scalar(QStringLiteral("SELECT ? <> ? COLLATE CZ"), {a, b}).toInt() == 1;
        EXPECT_EQ(eq, c.equal) << c.a << " = " << c.b;
        EXPECT_EQ(ne, !c.equal) << c.a << " <> " << c.b;
        EXPECT_EQ(compareCzech(a, b) == 0, c.equal) << c.a << " vs " << c.b;
    }
}

TEST_F(DatabaseTest, DeclaredColumnOrdersAndMatchesInCzech) {
    // Inserted in this order, these values get rowids 1 to 7; ch and Ch sit at rowids 1 and 7, i
    // at 2 and c at 6.
    insert({QStringLiteral("ch"), QStringLiteral("i"), QStringLiteral("h"), QStringLiteral("d"), QStringLiteral("č"),
            QStringLiteral("c"), QStringLiteral("Ch")});
    // ch sorts as one letter after h, č after c; ch and Ch compare equal, so rowid keeps ch first.
    EXPECT_EQ(column(QStringLiteral("SELECT s FROM t ORDER BY s, rowid")),
              (QStringList{"c", "č", "d", "h", "ch", "Ch", "i"}));
    EXPECT_EQ(column(QStringLiteral("SELECT s FROM t WHERE s = ? ORDER BY rowid"), {QStringLiteral("CH")}),
              (QStringList{"ch", "Ch"}));
    // Matches c and i, case ignored; rowid order puts i (2) before c (6).
    EXPECT_EQ(column(QStringLiteral("SELECT s FROM t WHERE s IN ('C', 'I') ORDER BY rowid")), (QStringList{"i", "c"}));
    // Seven rows, but ch and Ch are one value: 6.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT s FROM t)")).toInt(), 6);
    // Only c is excluded; č differs because accents count: 6.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t WHERE s <> 'c'")).toInt(), 6);
}

TEST_F(DatabaseTest, OrIgnoreSkipsARuleBreakingRowWithoutError) {
    // The text is 13 characters, over the limit of 10, so the row is skipped and execute reports 0
    // changed rows; the 6-character text gives 1.
    EXPECT_EQ(db->execute(QStringLiteral("INSERT OR IGNORE INTO t VALUES (?)"), {QStringLiteral("příliš dlouhý")}), 0);
    EXPECT_EQ(db->execute(QStringLiteral("INSERT OR IGNORE INTO t VALUES (?)"), {QStringLiteral("krátký")}), 1);
    // Doubling the one stored text to 12 characters breaks the check, so the update changes
    // nothing.
    EXPECT_EQ(db->execute(QStringLiteral("UPDATE OR IGNORE t SET s = s || s")), 0);
    EXPECT_THROW(db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QStringLiteral("příliš dlouhý")}), DbError);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

TEST_F(DatabaseTest, RowsByPositionAndByFieldName) {
    insert({QStringLiteral("x")});
    const Rows r = db->query(QStringLiteral("SELECT s, NULL AS prazdne, 2.5 AS cislo FROM t"));
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r.value(0, 0).toString(), "x");
    // Field names are looked up without regard to letter case: S finds s.
    EXPECT_EQ(r.text(0, QStringLiteral("S")), "x");
    EXPECT_TRUE(r.value(0, QStringLiteral("prazdne")).isNull());
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("cislo")).toDouble(), 2.5);
    // An unknown field name throws rather than giving a null value.
    EXPECT_THROW(r.value(0, QStringLiteral("neni")), DbError);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        // Left without commit, the transaction rolls back as it is destroyed at the end of the
        // block.
        Database::Transaction tx(*db);
        insert({QStringLiteral("a")});
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    {
        Database::Transaction tx(*db);
        insert({QStringLiteral("a")});
        tx.commit();
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

// What is bound is what is read back, whatever the engine might take for a
// byte-order mark or a terminator.
TEST_F(DatabaseTest, TextsComeBackAsTheyWereBound) {
    // A table without the length check, so the longer texts fit.
    db->execute(QStringLiteral("CREATE TABLE u (s TEXT COLLATE CZ)"));
    const QString texts[] = {
        QStringLiteral("\uFEFFkvarel"), QStringLiteral("\uFEFF"),  QStringLiteral("\uFEFF\uFEFFa"),
        QStringLiteral("a\uFEFF"),      QStringLiteral("\uFFFEx"), QStringLiteral("Žluťoučký kůň"),
        QStringLiteral("😀 \U0001F30D"), QStringLiteral("a\nb\tc"), QString(QChar(0)) + QStringLiteral("za nulou"),
    };
    for (const QString& t : texts) {
        // Traces the length in UTF-16 units rather than the text, which may start with a NUL
        // character.
        SCOPED_TRACE(t.toStdU16String().size());
        // Emptied each time so the scalar reads the one row just inserted.
        db->execute(QStringLiteral("DELETE FROM u"));
        db->execute(QStringLiteral("INSERT INTO u VALUES (?)"), {t});
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT s FROM u")).toString(), t);
        // The text must also find itself through the CZ comparison.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM u WHERE s = ?"), {t}).toInt(), 1);
    }
}

TEST(DatabaseKeyTest, FileIsEncryptedAndOpensOnlyWithItsKey) {
    test::TempDir dir;
    const QString path = dir.path("k.db");
    const QString secret = QStringLiteral("VIDITELNY_TEXT_ZRV");
    {
        auto db = Database::open(path, kKey, Database::Mode::Create);
        db->execute(QStringLiteral("CREATE TABLE t (s TEXT)"));
        db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {secret});
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Neither the stored text nor the schema appears in the raw bytes, so content and schema are
    // both encrypted.
    EXPECT_FALSE(bytes.contains(secret.toUtf8()));
    EXPECT_FALSE(bytes.contains("CREATE TABLE"));

    EXPECT_EQ(Database::open(path, kKey)->scalar(QStringLiteral("SELECT s FROM t")).toString(), secret);
    try {
        // A wrong key must throw; the message names the cause in Czech.
        Database::open(path, QStringLiteral("jiné"));
        FAIL() << "a wrong key opened the file";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("chybné heslo")));
    }
    // Without Create, a file that does not exist is refused.
    EXPECT_THROW(Database::open(dir.path("neni.db"), kKey), DbError);
}

// An empty key would leave a new file unencrypted: no file is opened or made.
TEST(DatabaseKeyTest, AnEmptyKeyIsRefusedWithItsOwnReason) {
    test::TempDir dir;
    // Both modes are tried; in each, no file may be left on disk.
    for (const Database::Mode mode : {Database::Mode::Create, Database::Mode::OpenExisting}) {
        try {
            Database::open(dir.path("prazdny.db"), QString(), mode);
            FAIL() << "opened with an empty key";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().endsWith(QStringLiteral("heslo databáze v nastavení programu je prázdné.")))
                << e.message().toStdString();
            EXPECT_FALSE(e.isBusy());
        }
        EXPECT_FALSE(QFile::exists(dir.path("prazdny.db")));
    }
}

// Damage found by the check whether it was there before the open or came
// after it; a file cut by whole pages already fails the open.
TEST(DatabaseCheckTest, TheCheckNamesTheFirstDamagedPage) {
    // 100 rows of 1000 characters fill exactly 36 pages of this size, which the assertion below
    // pins so that the page numbers in the engine texts hold.
    constexpr qint64 kPage = 4096;
    enum When { BeforeOpen, AfterOpen };
    struct Case {
        const char* label;
        std::function<void(QFile&)> damage;
        QString engineText;  // empty: whole
    };
    const Case cases[] = {
        {"whole", [](QFile&) {}, QString()},
        {"less 1000 bytes", [](QFile& f) { f.resize(f.size() - 1000); },
         QStringLiteral("page 36 has an invalid size of 3096 bytes (expected 4096 bytes)")},
        {"a byte changed in page 21",
         [](QFile& f) {
             // Page numbers start at 1, so offset 20 * 4096 + 7 lies in page 21; XOR 1 flips the
             // lowest bit of that byte.
             f.seek(20 * kPage + 7);
             char c = 0;
             f.getChar(&c);
             f.seek(20 * kPage + 7);
             f.putChar(char(c ^ 1));
         },
         QStringLiteral("HMAC verification failed for page 21")},
        {"less its last page", [](QFile& f) { f.resize(f.size() - kPage); },
         QStringLiteral("database disk image is malformed")},
    };
    // Each case runs twice: damage made before the file is opened, and damage made under an open
    // connection.
    for (const When when : {BeforeOpen, AfterOpen}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (when == BeforeOpen ? ", before the open" : ", after the open"));
            test::TempDir dir;
            const QString path = dir.path("c.db");
            {
                auto db = Database::open(path, kKey, Database::Mode::Create);
                db->execute(QStringLiteral("CREATE TABLE t (s TEXT)"));
                Database::Transaction t(*db);
                for (int i = 0; i < 100; ++i)
                    db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {QString(1000, QChar(u'a' + i % 26))});
                t.commit();
            }
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // Cutting 1000 bytes leaves page 36 with 4096 - 1000 = 3096 bytes, the size the engine
            // text reports.
            ASSERT_EQ(f.size(), 36 * kPage);
            std::unique_ptr<Database> db;
            if (when == AfterOpen) db = Database::open(path, kKey);
            c.damage(f);
            f.close();
            // Only the before-open run opens here; if the open itself throws, the error must be
            // marked as damage with the same text the check gives, and the check is skipped.
            if (!db) {
                try {
                    db = Database::open(path, kKey);
                } catch (const DbError& e) {
                    // The header counts pages the file no longer has.
                    EXPECT_TRUE(e.isDamage());
                    EXPECT_EQ(e.message(), damagedFileMessage(path, c.engineText));
                    continue;
                }
            }
            // An empty text means the check found nothing.
            EXPECT_EQ(db->firstDamage().toStdString(), c.engineText.toStdString());
            // The check must not leave a transaction open.
            EXPECT_FALSE(db->inTransaction());
        }
    }
}

// A folder where the engine keeps its journal makes every read of the file
// fail: the refusal names the file in Czech, the engine's words in brackets.
TEST(DatabaseCheckTest, AFileThatCannotBeReadIsRefusedWithTheEngineWordsInBrackets) {
    test::TempDir dir;
    const QString path = dir.path("r.db");
    // The temporary connection is closed at the end of this statement, leaving a file with one
    // table.
    Database::open(path, kKey, Database::Mode::Create)->execute(QStringLiteral("CREATE TABLE t (s TEXT)"));
    // Opened before the folder exists, so this connection is in place when reads begin to fail.
    auto opened = Database::open(path, kKey);
    ASSERT_TRUE(QDir(dir.root()).mkdir(QStringLiteral("r.db-journal")));
    try {
        Database::open(path, kKey);
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        // A new open fails; the engine's words appear in brackets.
        EXPECT_EQ(e.message(), QStringLiteral("Databázi %1 nelze otevřít (disk I/O error).").arg(path));
    }
    try {
        opened->firstDamage();
        ADD_FAILURE() << "checked";
    } catch (const DbError& e) {
        // The open connection fails at the check instead; this error is neither damage nor busy.
        EXPECT_EQ(e.message(), QStringLiteral("Databázi %1 nelze přečíst (disk I/O error).").arg(path));
        EXPECT_FALSE(e.isDamage());
        EXPECT_FALSE(e.isBusy());
    }
}

}  // namespace
