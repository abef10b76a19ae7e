// The export while another copy of the program, a real process, saves: the
// workbook shows the register as one save left it, and a save made while the
// export reads goes through.
#include "export/ExportFixture.h"
#include "export/ExportSource.h"
#include "export/Workbook.h"
#include "export/XlsxFile.h"
#include "support/ChildProcess.h"
#include "support/ScopedHook.h"

#include <QRegularExpression>

#include <map>
#include <set>

namespace zrv::test {
namespace {

const QString kView = QStringLiteral("Přejete si prohlédnout vytvořený export nyní?");

int entriesOf(int version) { return 1 + version % 3; }
int tasksOf(int version) { return 1 + version % 2; }

// One save of kvarely 1..n, every one marked with `version`: its text
// "K<id> v<version>" and grade "G v<version>", its regulation entries
// "E1 v<version>" .. and tasks "T1 v<version>" .., and the name of
// evaluation type 1, "Typ v<version>". A quarter of the kvarely, another
// quarter each time, are deleted and stored anew under their number; the
// others are edited in place. Version 0 stores them all.
void saveVersion(Database& db, int n, int version) {
    const QString mark = QStringLiteral(" v%1").arg(version);
    Database::Transaction tx(db);
    for (int id = 1; id <= n; ++id) {
        const QString kvarel = QStringLiteral("K%1").arg(id) + mark, grade = QStringLiteral("G") + mark;
        if (version == 0 || (id + version) % 4 == 0) {
            db.execute(QStringLiteral("DELETE FROM kvarely WHERE id = ?"), {id});
            db.execute(QStringLiteral("INSERT INTO kvarely (id, kvarel, hodnoceni1) VALUES (?, ?, ?)"),
                       {id, kvarel, grade});
        } else {
            db.execute(QStringLiteral("UPDATE kvarely SET kvarel = ?, hodnoceni1 = ? WHERE id = ?"),
                       {kvarel, grade, id});
        }
        db.execute(QStringLiteral("DELETE FROM legislativa WHERE id_kvarelu = ?"), {id});
        db.execute(QStringLiteral("DELETE FROM ukoly WHERE id_kvarelu = ?"), {id});
        for (int k = 1; k <= entriesOf(version); ++k)
            db.execute(QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis, pozadavek) VALUES (?, ?, ?)"),
                       {id, QStringLiteral("Zákon"), QStringLiteral("E%1").arg(k) + mark});
        for (int k = 1; k <= tasksOf(version); ++k)
            db.execute(QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) VALUES (?, ?, ?, ?)"),
                       {id, QDate(2030, 1, k), QStringLiteral("Eva"), QStringLiteral("T%1").arg(k) + mark});
    }
    db.execute(QStringLiteral("UPDATE hodnoceni SET typ = ? WHERE cr BETWEEN 1 AND 7"), {QStringLiteral("Typ") + mark});
    tx.commit();
}

// The other copy: for each line on its input, the next save of kvarely
// 1..args[1] (versions 1, 2, ...); says "saved <version>" after each.
ZRV_CHILD_ROLE(saveVersions) {
    try {
        auto db = Database::open(args.at(0), defaultDatabasePassword());
        const int n = args.at(1).toInt();
        for (int version = 1; hear(); ++version) {
            saveVersion(*db, n, version);
            say(QStringLiteral("saved %1").arg(version));
        }
        return 0;
    } catch (const std::exception& e) {
        say(QStringLiteral("error ") + QString::fromUtf8(e.what()));
        return 2;
    }
}

// The other copy: for each line on its input, one save of kvarel 1's text
// "K1 v<n>" and of the name of evaluation type 1 "Typ v<n>" (n = 1, 2, ...);
// says "saved <n>" after it, "error ..." when it failed.
ZRV_CHILD_ROLE(saveKvarelOneAndTypeName) {
    try {
        auto db = Database::open(args.at(0), defaultDatabasePassword());
        for (int version = 1; hear(); ++version) {
            Database::Transaction tx(*db);
            db->execute(QStringLiteral("UPDATE kvarely SET kvarel = ? WHERE id = 1"),
                        {QStringLiteral("K1 v%1").arg(version)});
            db->execute(QStringLiteral("UPDATE hodnoceni SET typ = ? WHERE cr BETWEEN 1 AND 7"),
                        {QStringLiteral("Typ v%1").arg(version)});
            tx.commit();
            say(QStringLiteral("saved %1").arg(version));
        }
        return 0;
    } catch (const std::exception& e) {
        say(QStringLiteral("error ") + QString::fromUtf8(e.what()));
        return 2;
    }
}

class ExportCopiesTest : public ExportTest {
protected:
    frmExportXls* openWithEverything() {
        frmExportXls* w = openWindow();
        for (CheckBox* box : {&w->chkKvarel, &w->chkHodnoceni, &w->chkPozadavek, &w->chkDilci, &w->chkKvarelyN,
                              &w->chkDilciN, &w->chkLegislativaN})
            box->userClick();
        return w;
    }
    // An export into `file`: Yes to the count question, No to the view
    // question; whether every dialog came as expected.
    bool exportTo(frmExportXls* w, const QString& file) {
        dialogs.expectMessage(QStringLiteral("Stanoveným podmínkám vyhovuje"), Answer::Yes, true);
        dialogs.expectFile(file);
        dialogs.expectMessage(kView, Answer::No);
        w->cmdExport.userClick();
        return dialogs.done();
    }
};

// The version marks of every text cell of the workbook, and how many cells
// of each kind ("K", "E", "T", "G", "Typ") carry one.
struct Marks {
    std::set<int> versions;
    std::map<std::string, int> cells;
};

Marks marksOf(const WorkbookDump& book) {
    static const QRegularExpression mark(QStringLiteral("^(K|E|T|G|Typ)\\d* v(\\d+)( : )?$"));
    Marks m;
    for (const QString& name : book.sheets) {
        const SheetDump sheet = book.sheet(name);
        for (int r = 1; r <= sheet.maxRow(); ++r)
            for (char c = 'A'; c <= 'Z'; ++c) {
                const QRegularExpressionMatch hit = mark.match(sheet.text(QLatin1Char(c) + QString::number(r)));
                if (!hit.hasMatch()) continue;
                m.versions.insert(hit.captured(2).toInt());
                ++m.cells[(name + QLatin1Char(' ') + hit.captured(1)).toStdString()];
            }
    }
    return m;
}

// The marked cells of a workbook of everything, kvarely 1..n as save v left
// them.
std::map<std::string, int> cellsOfSave(int n, int v) {
    return {
        // On the formatted sheet the kvarel's text and each requirement
        // stand twice: in C, and in the hidden E that fits the row.
        {"kvarely K", 2 * n},
        {"kvarely Typ", n},
        {"kvarely G", n},
        {"kvarely E", 2 * n * entriesOf(v)},
        {"kvarely T", n * tasksOf(v)},
        {"data_kvarely K", n},
        {"data_kvarely Typ", 1},
        {"data_kvarely G", n},
        {"data_legislativa K", n * entriesOf(v)},
        {"data_legislativa E", n * entriesOf(v)},
        {"data_dílčí úkoly K", n * tasksOf(v)},
        {"data_dílčí úkoly T", n * tasksOf(v)},
    };
}

TEST_F(ExportCopiesTest, EveryKvarelInTheWorkbookComesFromOneSave) {
    constexpr int kKvarely = 60, kRounds = 4;
    setTypes({QStringLiteral("Typ")});
    saveVersion(db(), kKvarely, 0);
    auto other = startChild(QStringLiteral("saveVersions"), {db().path(), QString::number(kKvarely)});
    int requested = 0;
    const auto saveNow = [&] {
        tell(*other, QStringLiteral("save"));
        return waitForLine(*other, QStringLiteral("saved %1").arg(++requested));
    };

    frmExportXls* w = openWithEverything();
    // Saves land while the user reads the count question and while the
    // workbook is built.
    int passes = 0;
    w->letEventsThrough = [&] {
        if (++passes % 50 == 0) {
            EXPECT_TRUE(saveNow());
        }
    };
    dialogs.whileAsked = [&](const Message& m) {
        if (m.text != kView) {
            EXPECT_TRUE(saveNow());
        }
    };
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        // And one is on its way as the export reads.
        tell(*other, QStringLiteral("save"));
        ++requested;
        dialogs.expectMessage(
            QStringLiteral("Stanoveným podmínkám vyhovuje  %1 záznamů. Chcete pokračovat v exportu ? ").arg(kKvarely),
            Answer::Yes);
        const QString file = out(QStringLiteral("kolo%1.xlsx").arg(round));
        dialogs.expectFile(file);
        dialogs.expectMessage(kView, Answer::No);
        w->cmdExport.userClick();
        ASSERT_TRUE(dialogs.done());

        const WorkbookDump book = readWorkbook(file);
        ASSERT_EQ((QStringList{QStringLiteral("data_legislativa"), QStringLiteral("data_dílčí úkoly"),
                               QStringLiteral("data_kvarely"), QStringLiteral("kvarely")}),
                  book.sheets);
        const Marks m = marksOf(book);
        QStringList versions;
        for (int v : m.versions)
            versions << QString::number(v);
        ASSERT_EQ(1u, m.versions.size()) << "versions " << versions.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(cellsOfSave(kKvarely, *m.versions.begin()), m.cells);
    }
    other->closeWriteChannel();
    const QStringList said = finish(*other);
    EXPECT_EQ(0, other->exitCode()) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(requested, kRounds * 3);
}

// The versions of kvarel 1 and of the name of evaluation type 1 on the
// built sheet "data_kvarely"; -1 where missing.
std::pair<int, int> kvarelAndTypeVersions(const Workbook& book) {
    static const QRegularExpression kvarel(QStringLiteral("^K1 v(\\d+)$")), type(QStringLiteral("^Typ v(\\d+)$"));
    std::pair<int, int> found{-1, -1};
    for (const auto& sheet : book.sheets()) {
        if (sheet->name() != QStringLiteral("data_kvarely")) continue;
        for (int r = 0; r < sheet->rowCount(); ++r)
            for (const Cell& c : sheet->row(r)->cells) {
                if (const auto hit = kvarel.match(c.value.text); hit.hasMatch()) found.first = hit.captured(1).toInt();
                if (const auto hit = type.match(c.value.text); hit.hasMatch()) found.second = hit.captured(1).toInt();
            }
    }
    return found;
}

TEST_F(ExportCopiesTest, ASaveMadeWhileTheExportReadsGoesThrough) {
    constexpr int kKvarely = 100, kRounds = 5;
    setTypes({QStringLiteral("Typ v0")});
    for (int id = 1; id <= kKvarely; ++id)
        addKvarel(id, {{"kvarel", QStringLiteral("K%1 v0").arg(id)}});
    auto other = startChild(QStringLiteral("saveKvarelOneAndTypeName"), {db().path()});
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    std::pair<int, int> built;
    w->writeFile = [&](const Workbook& book, const QString& file, const QString& scratch, const QString& shown) {
        built = kvarelAndTypeVersions(book);
        writeXlsx(book, file, scratch, shown);
    };

    // In every export the other copy saves kvarel 1's text and the type's
    // name once, after the type names are read and before the kvarely: the
    // save goes through within its busy wait, and the export shows kvarel 1
    // and the type's name as that save left them, never one from each save.
    QString said;
    const ScopedHook<void()> betweenReads(ExportSource::betweenReadsForTest, [&] {
        if (said.isEmpty()) said = ask(*other, QStringLiteral("save"));
    });
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        said.clear();
        built = {-1, -1};
        ASSERT_TRUE(exportTo(w, out(QStringLiteral("kolo%1.xlsx").arg(round))));
        ASSERT_EQ(QStringLiteral("saved %1").arg(round).toStdString(), said.toStdString());
        ASSERT_EQ(QStringLiteral("K1 v%1").arg(round),
                  db().scalar(QStringLiteral("SELECT kvarel FROM kvarely WHERE id = 1")).toString());
        // Kvarel 1 and the type's name as the save left them.
        ASSERT_NE(-1, built.first);
        EXPECT_EQ(built.first, built.second);
        EXPECT_EQ(round, built.first);
    }
    other->closeWriteChannel();
    const QStringList rest = finish(*other);
    EXPECT_EQ(0, other->exitCode()) << rest.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExportCopiesTest, AfterAnotherCopysSaveTheReadStartsAgainAtOnce) {
    // A workbook of everything reads four times (the type names, the tasks,
    // the kvarely, the entries). The other copy saves once, between two of
    // them; the read goes on for one more, sees the save and starts again,
    // and the second attempt reads all four undisturbed.
    constexpr int kKvarely = 5, kGaps = 3;
    setTypes({QStringLiteral("Typ")});
    saveVersion(db(), kKvarely, 0);
    auto other = startChild(QStringLiteral("saveVersions"), {db().path(), QString::number(kKvarely)});
    int gap = 0, between = 0, saved = 0;
    const ScopedHook<void()> betweenReads(ExportSource::betweenReadsForTest, [&] {
        if (++between != gap) return;
        ASSERT_EQ(QStringLiteral("saved %1").arg(++saved), ask(*other, QStringLiteral("save")));
    });
    frmExportXls* w = openWithEverything();
    for (gap = 1; gap <= kGaps; ++gap) {
        SCOPED_TRACE(gap);
        between = 0;
        const QString file = out(QStringLiteral("mezera%1.xlsx").arg(gap));
        ASSERT_TRUE(exportTo(w, file));
        ASSERT_EQ(gap, saved);
        EXPECT_EQ(gap + kGaps, between);
        const Marks m = marksOf(readWorkbook(file));
        ASSERT_EQ(std::set<int>{saved}, m.versions);
        EXPECT_EQ(cellsOfSave(kKvarely, saved), m.cells);
    }
    other->closeWriteChannel();
    const QStringList said = finish(*other);
    EXPECT_EQ(0, other->exitCode()) << said.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExportCopiesTest, SavesBetweenTheReadsNeverMixInTheWorkbook) {
    // The other copy saves between two reads of the export: once in the
    // first export, then between any two reads of the next one. A save that
    // has to wait for this copy's read is committed after it.
    constexpr int kKvarely = 5, kMostSaves = 20;
    setTypes({QStringLiteral("Typ")});
    saveVersion(db(), kKvarely, 0);
    auto other = startChild(QStringLiteral("saveVersions"), {db().path(), QString::number(kKvarely)});
    // Saves asked for; the last one committed; whether the last one waits.
    int asked = 0, saved = 0;
    bool everyRead = false, waiting = false;
    const ScopedHook<void()> betweenReads(ExportSource::betweenReadsForTest, [&] {
        // A save that waits keeps the other copy busy until it is committed.
        if (waiting || asked == kMostSaves || (!everyRead && asked == 1)) return;
        ++asked;
        // Inside this copy's read transaction the save can only wait for its
        // end; otherwise it commits at once.
        if (db().inTransaction()) {
            tell(*other, QStringLiteral("save"));
            waiting = true;
            return;
        }
        ASSERT_EQ(QStringLiteral("saved %1").arg(asked), ask(*other, QStringLiteral("save")));
        saved = asked;
    });
    frmExportXls* w = openWithEverything();
    for (const bool every : {false, true}) {
        SCOPED_TRACE(every ? "every read" : "first read");
        everyRead = every;
        const int before = asked;
        const QString file = out(QStringLiteral("%1.xlsx").arg(every));
        ASSERT_TRUE(exportTo(w, file));
        ASSERT_GT(asked, before);
        EXPECT_LT(asked, kMostSaves) << "the export kept reading while the other copy saved";
        // A save between the reads of the first export goes through at once.
        if (!every) {
            EXPECT_FALSE(waiting);
        }
        const Marks m = marksOf(readWorkbook(file));
        ASSERT_EQ(std::set<int>{saved}, m.versions);
        EXPECT_EQ(cellsOfSave(kKvarely, saved), m.cells);
        if (waiting) {
            ASSERT_TRUE(waitForLine(*other, QStringLiteral("saved %1").arg(asked)));
            saved = asked;
            waiting = false;
        }
    }
    other->closeWriteChannel();
    const QStringList said = finish(*other);
    EXPECT_EQ(0, other->exitCode()) << said.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace zrv::test
