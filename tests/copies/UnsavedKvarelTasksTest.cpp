// Copies of the program, each a real process, make new kvarely with tasks on
// one file while the others save, open, edit, delete, copy and export
// kvarely, or die: the tasks of a kvarel not yet saved are its window's
// alone until its save, and a dead copy's tasks reach no kvarel.
#include "copies/RecordCopy.h"
#include "export/ExportForms.h"
#include "export/WorkbookReader.h"
#include "export/frmExportXls.h"
#include "register/frmUkolyGrd.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <algorithm>
#include <map>
#include <optional>

namespace zrv::test {
namespace {

// The messages shown since `from` that the command did not expect, as
// " !text|text" (nothing when none).
QString shownSince(const ScriptedDialogs& dialogs, size_t from, const QStringList& expected) {
    QStringList texts;
    for (size_t i = from; i < dialogs.messages().size(); ++i) {
        const QString& text = dialogs.messages()[i].text;
        if (std::none_of(expected.begin(), expected.end(), [&](const QString& e) { return text.startsWith(e); }))
            texts << text;
    }
    return texts.isEmpty() ? QString() : QStringLiteral(" !") + texts.join(QLatin1Char('|'));
}

// The cells of every sheet of the workbook at `path` that hold a task text
// ("úkol …"), as "sheet=text|text;sheet=…" in the order of the sheets' names.
QString taskCells(const QString& path) {
    const WorkbookDump book = readWorkbook(path);
    QStringList sheets = book.sheets;
    sheets.sort();
    QStringList out;
    for (const QString& name : sheets) {
        QStringList texts;
        const QJsonObject cells = book.data.value(name).toObject().value(QStringLiteral("cells")).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QString v = it.value().toObject().value(QStringLiteral("v")).toString();
            if (v.startsWith(QStringLiteral("úkol "))) texts << v;
        }
        texts.sort();
        out << name + QLatin1Char('=') + texts.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(';'));
}

// A copy of the program whose user works on the commands of its input, one a
// line, answering each with one line; messages shown meanwhile follow as
// " !text|…". Its kvarely are named "kvarel <its name>".
//   "novy [T]"      opens a new kvarel (its text T), keeps it open -> "open"
//   "ukol T"        adds the task T in the task window           -> "ok"
//   "smazat T"      deletes the listed task T in the task window -> "ok", or "not listed"
//   "ukoly"         the tasks the record window's grid lists     -> "lists T|T"
//   "ulozit"        saves the open kvarel                        -> "saved" or "kept open"
//   "storno"        closes the open kvarel without saving        -> "closed"
//   "otevrit N"     opens kvarel N to edit, keeps it open        -> "lists T|T"
//   "vymazat N"     opens kvarel N and deletes it                -> "saved" or "kept open"
//   "splneno N"     gives kvarel N a fulfilment date, Yes to its unfulfilled copy -> "saved"
//   "export P"      exports every kvarel with the task table on the formatted
//                   sheet and the task data sheet into P        -> taskCells
//   "prehled"       the task overview: each task with the text of its kvarel -> "overview T:K|T:K"
ZRV_CHILD_ROLE(copyCommands) {
    RecordCopy copy(Database::open(args.at(0), defaultDatabasePassword()));
    registerExportForms(copy.ctx);
    const QString name = args.at(1);
    ScriptedDialogs& dialogs = copy.dialogs;
    const auto closedOrOpen = [&] { return copy.record() ? QStringLiteral("kept open") : QStringLiteral("saved"); };
    // A message no command expects is answered as the user does and reported.
    QStringList expected;
    const auto expect = [&](const QString& text, Answer a, bool contains = false) {
        expected << text;
        dialogs.expectMessage(text, a, contains);
    };
    dialogs.whileAsked = [&](const Message& m) {
        if (dialogs.done()) dialogs.expectMessage(m.text);
    };

    while (const std::optional<QString> heard = hear()) {
        const QString& line = *heard;
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        const size_t shown = dialogs.messages().size();
        expected.clear();
        QString result;
        if (command == QLatin1String("novy")) {
            frmKvarely* w = copy.openNew();
            if (!w) return 2;
            RecordCopy::fillRequired(*w, rest.isEmpty() ? QStringLiteral("kvarel ") + name : rest);
            result = QStringLiteral("open");
        } else if (command == QLatin1String("ukol")) {
            copy.addTask(rest);
            // A refused task leaves its window open; the user gives up.
            if (Form* task = copy.ctx.forms.find(frmUkoly::kName)) task->close();
            result = QStringLiteral("ok");
        } else if (command == QLatin1String("smazat")) {
            frmKvarely* w = copy.record();
            if (!w) return 3;
            const int row = int(copy.listedTasks(*w).indexOf(rest)) + 1;
            if (row == 0) {
                result = QStringLiteral("not listed");
            } else {
                w->grdUkoly.setCurrent(row, 3);
                copy.ctx.st.UkolAkce = QStringLiteral("vymazat");
                auto* task = dynamic_cast<frmUkoly*>(copy.ctx.forms.show(frmUkoly::kName));
                if (!task) return 4;
                task->cmdUlozit.userClick();
                result = QStringLiteral("ok");
            }
        } else if (command == QLatin1String("ukoly")) {
            frmKvarely* w = copy.record();
            if (!w) return 5;
            result = QStringLiteral("lists ") + copy.listedTasks(*w).join(QLatin1Char('|'));
        } else if (command == QLatin1String("ulozit")) {
            if (frmKvarely* w = copy.record()) w->cmdUlozit.userClick();
            result = closedOrOpen();
        } else if (command == QLatin1String("storno")) {
            if (frmKvarely* w = copy.record()) w->cmdStorno.userClick();
            result = copy.record() ? QStringLiteral("open") : QStringLiteral("closed");
        } else if (command == QLatin1String("otevrit")) {
            frmKvarely* w = copy.open(QStringLiteral("upravit"), rest.toInt());
            if (!w) return 6;
            result = QStringLiteral("lists ") + copy.listedTasks(*w).join(QLatin1Char('|'));
        } else if (command == QLatin1String("vymazat")) {
            if (frmKvarely* w = copy.open(command, rest.toInt())) w->cmdUlozit.userClick();
            result = closedOrOpen();
        } else if (command == QLatin1String("splneno")) {
            frmKvarely* w = copy.open(QStringLiteral("upravit"), rest.toInt());
            if (!w) return 7;
            w->medSplneno.userEdit(QStringLiteral("01.02.2024"));
            expect(QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"), Answer::Yes);
            w->cmdUlozit.userClick();
            result = closedOrOpen();
        } else if (command == QLatin1String("export")) {
            copy.ctx.forms.show(frmExportXls::kName);
            auto* w = copy.ctx.forms.find<frmExportXls>(frmExportXls::kName);
            if (!w) return 8;
            w->chkKvarel.setChecked(true);
            w->chkDilci.setChecked(true);
            w->chkKvarelyN.setChecked(false);
            w->chkDilciN.setChecked(true);
            w->chkLegislativaN.setChecked(false);
            expect(QStringLiteral("Stanoveným podmínkám vyhovuje"), Answer::Yes, true);
            dialogs.expectFile(rest);
            expect(QStringLiteral("Přejete si prohlédnout vytvořený export nyní?"), Answer::No);
            w->cmdExport.userClick();
            result = taskCells(rest);
        } else if (command == QLatin1String("prehled")) {
            auto* w = dynamic_cast<frmUkolyGrd*>(copy.ctx.forms.show(frmUkolyGrd::kName));
            if (!w) return 9;
            w->NactiPrehledUkolu();
            QStringList rows;
            for (int r = 1; r < w->grdUkoly.rows(); ++r) {
                w->grdUkoly.setCurrent(r, 1);
                w->grdUkoly_RowColChange();
                rows << w->grdUkoly.text(r, 3) + QLatin1Char(':') + w->txtKvarel.text();
            }
            w->close();
            result = QStringLiteral("overview ") + rows.join(QLatin1Char('|'));
        } else {
            return 10;
        }
        say(result + shownSince(dialogs, shown, expected));
    }
    return dialogs.done() ? 0 : 11;
}

// One command of a copy ('A', 'B' or 'C'), and the answer it must give;
// "kill" ends the copy at once, as a crash does.
struct Step {
    char copy;
    const char* command;
    const char* answer;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    // Every kvarel at the end, as "number text: its tasks".
    QStringList kvarely;
    // The tasks that belong to no kvarel at the end.
    QStringList waiting;
};

// A file of its own for each case. Kvarel 1 stands, complete and
// unfulfilled: a new kvarel reserves number 2.
class Register {
public:
    Register() : path(copyCreatedFile(dir)), db(Database::open(path, defaultDatabasePassword())) {
        db->execute(
            QStringLiteral("INSERT INTO kvarely (id, kvarel, stredisko, cinnost, dopad, vazba, nuzivatel, "
                           "ndatum) VALUES (1, 'první', 'Dílna', 'Údržba', 'Hluk', 0, 'tvurce', '2001-03-05')"));
    }

    // Every kvarel as "number text: task|task".
    QStringList kvarely() {
        QStringList out;
        const Rows k = db->query(QStringLiteral("SELECT id, kvarel FROM kvarely ORDER BY id"));
        for (int r = 0; r < k.count(); ++r)
            out << QStringLiteral("%1 %2: %3")
                       .arg(k.value(r, 0).toInt())
                       .arg(k.text(r, QStringLiteral("kvarel")),
                            texts(QStringLiteral("WHERE id_kvarelu = ?"), {k.value(r, 0)}).join(QLatin1Char('|')));
        return out;
    }
    QStringList waiting() { return texts(QStringLiteral("WHERE id_kvarelu NOT IN (SELECT id FROM kvarely)")); }

    TempDir dir;
    const QString path;
    std::shared_ptr<Database> db;

private:
    QStringList texts(const QString& where, const Params& params = {}) {
        const Rows t = db->query(QStringLiteral("SELECT ukol FROM ukoly %1 ORDER BY rowid").arg(where), params);
        QStringList out;
        for (int i = 0; i < t.count(); ++i)
            out << t.text(i, QStringLiteral("ukol"));
        return out;
    }
};

TEST(UnsavedKvarelTasks, TasksOfAKvarelNotYetSavedAreItsWindowsAlone) {
    TempDir out;
    const QByteArray exportPath = out.path(QStringLiteral("b.xlsx")).toUtf8();
    const std::string exportCommand = "export " + exportPath.toStdString();
    const Case cases[] = {
        {"killed before any save",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'A', "kill", ""},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'B', "ukoly", "lists úkol B1"},
          {'B', "ulozit", "saved"},
          {'B', "otevrit 2", "lists úkol B1"},
          {'B', "storno", "closed"},
          {'B', "prehled", "overview úkol A1:|úkol B1:kvarel B"}},
         {"1 první: ", "2 kvarel B: úkol B1"},
         {"úkol A1"}},
        {"killed after the other copy saved",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'B', "ulozit", "saved"},
          {'A', "kill", ""},
          {'B', "otevrit 2", "lists úkol B1"},
          {'B', "storno", "closed"},
          {'B', "novy kvarel B2", "open"},
          {'B', "ukol úkol B2", "ok"},
          {'B', "ulozit", "saved"},
          {'B', "prehled", "overview úkol A1:|úkol B1:kvarel B|úkol B2:kvarel B2"}},
         {"1 první: ", "2 kvarel B: úkol B1", "3 kvarel B2: úkol B2"},
         {"úkol A1"}},
        {"the other copy saves first, then opens its kvarel",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'B', "ulozit", "saved"},
          {'B', "otevrit 2", "lists úkol B1"},
          {'B', "storno", "closed"},
          {'B', "prehled", "overview úkol A1:|úkol B1:kvarel B"},
          {'A', "ukoly", "lists úkol A1"},
          {'A', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel B: úkol B1", "3 kvarel A: úkol A1"},
         {}},
        {"the other copy saves first, then deletes a task",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'B', "ulozit", "saved"},
          {'B', "otevrit 2", "lists úkol B1"},
          {'B', "smazat úkol A1", "not listed"},
          {'B', "smazat úkol B1", "ok"},
          {'B', "ukoly", "lists"},
          {'B', "storno", "closed"},
          {'A', "ukoly", "lists úkol A1"},
          {'A', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel B: ", "3 kvarel A: úkol A1"},
         {}},
        {"the other copy saves first, then deletes its kvarel",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'B', "ulozit", "saved"},
          {'B', "vymazat 2", "saved"},
          {'A', "ukoly", "lists úkol A1"},
          {'A', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel A: úkol A1"},
         {}},
        {"Storno after a row number was handed out again",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'B', "ulozit", "saved"},
          {'B', "vymazat 2", "saved"},
          {'C', "novy", "open"},
          {'C', "ukol úkol C1", "ok"},
          {'A', "storno", "closed"},
          {'C', "ukoly", "lists úkol C1"},
          {'C', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel C: úkol C1"},
         {}},
        {"Storno after the row number of its own deleted task went to another copy",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'A', "ukol úkol A2", "ok"},
          {'A', "smazat úkol A2", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'A', "storno", "closed"},
          {'B', "ukoly", "lists úkol B1"},
          {'B', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel B: úkol B1"},
         {}},
        {"both copies save, A first",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'B', "novy", "open"},
          {'A', "ulozit", "saved"},
          {'B', "ukoly", "lists"},
          {'B', "ukol úkol B1", "ok"},
          {'B', "ukoly", "lists úkol B1"},
          {'B', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel A: úkol A1", "3 kvarel B: úkol B1"},
         {}},
        {"both copies save, B first",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'B', "ulozit", "saved"},
          {'A', "ukoly", "lists úkol A1"},
          {'A', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel B: úkol B1", "3 kvarel A: úkol A1"},
         {}},
        {"B adds a task with A's text",
         {{'A', "novy", "open"},
          {'A', "ukol úkol společný", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol společný", "ok"},
          {'B', "ukol ÚKOL SPOLEČNÝ", "ok !Tento úkol již existuje !"},
          {'B', "ukoly", "lists úkol společný"},
          {'B', "ulozit", "saved"},
          {'A', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel B: úkol společný", "3 kvarel A: úkol společný"},
         {}},
        {"another copy's unfulfilled copy takes the reserved number",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'B', "splneno 1", "saved"},
          {'B', "otevrit 2", "lists"},
          {'B', "storno", "closed"},
          {'B', "vymazat 2", "saved"},
          {'A', "ukoly", "lists úkol A1"},
          {'A', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel A: úkol A1"},
         {}},
        {"B exports with both task boxes ticked",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'B', "ulozit", "saved"},
          {'B', exportCommand.c_str(), "data_dílčí úkoly=úkol B1;kvarely=úkol B1"},
          {'A', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel B: úkol B1", "3 kvarel A: úkol A1"},
         {}},
        {"A deletes its only task, B adds one, then A adds again",
         {{'A', "novy", "open"},
          {'A', "ukol úkol A1", "ok"},
          {'A', "smazat úkol A1", "ok"},
          {'B', "novy", "open"},
          {'B', "ukol úkol B1", "ok"},
          {'A', "ukol úkol A2", "ok"},
          {'A', "ukoly", "lists úkol A2"},
          {'B', "ukoly", "lists úkol B1"},
          {'A', "ulozit", "saved"},
          {'B', "ulozit", "saved"}},
         {"1 první: ", "2 kvarel A: úkol A2", "3 kvarel B: úkol B1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Register file;
        std::map<char, std::unique_ptr<QProcess>> copies;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::string(1, s.copy) + " " + s.command);
            std::unique_ptr<QProcess>& copy = copies[s.copy];
            if (QLatin1String(s.command) == QLatin1String("kill")) {
                ASSERT_TRUE(copy);
                copy->kill();
                ASSERT_TRUE(copy->waitForFinished(120000));
                continue;
            }
            if (!copy) copy = startChild(QStringLiteral("copyCommands"), {file.path, QString(QLatin1Char(s.copy))});
            EXPECT_EQ(ask(*copy, QString::fromUtf8(s.command)).toStdString(), s.answer);
        }
        for (auto& [name, copy] : copies) {
            if (copy->state() == QProcess::NotRunning) continue;
            copy->closeWriteChannel();
            const QStringList rest = finish(*copy);
            EXPECT_EQ(copy->exitCode(), 0) << name << ": " << rest.join('\n').toStdString();
            EXPECT_EQ(rest.join('\n').toStdString(), "") << name;
        }
        EXPECT_EQ(file.kvarely().join('\n').toStdString(), c.kvarely.join('\n').toStdString());
        EXPECT_EQ(file.waiting().join('\n').toStdString(), c.waiting.join('\n').toStdString());
        // A task under no kvarel waits above every kvarel number.
        EXPECT_EQ(file.db
                      ->scalar(QStringLiteral("SELECT count(*) FROM ukoly WHERE id_kvarelu <= 32767 AND id_kvarelu "
                                              "NOT IN (SELECT id FROM kvarely)"))
                      .toInt(),
                  0);
    }
}

// Two copies open new kvarely and add their first tasks at the same moment,
// round after round: each claims a number of its own, whoever comes first.
TEST(UnsavedKvarelTasks, CopiesAddingTheirFirstTasksAtOnceNeverShareANumber) {
    constexpr int kRounds = 40;
    Register file;
    std::map<char, std::unique_ptr<QProcess>> copies;
    for (char name : {'A', 'B'})
        copies[name] = startChild(QStringLiteral("copyCommands"), {file.path, QString(QLatin1Char(name))});
    // Each command goes to both copies before either answer is read.
    const auto both = [&](const char* command) {
        for (auto& [name, copy] : copies) {
            tell(*copy, QString::fromUtf8(command).replace(QStringLiteral("%1"), QString(QLatin1Char(name))));
        }
        std::map<char, std::string> answers;
        for (auto& [name, copy] : copies)
            answers[name] = nextLine(*copy).toStdString();
        return answers;
    };
    for (int r = 1; r <= kRounds; ++r) {
        SCOPED_TRACE(r);
        both("novy");
        both("ukol úkol %1");
        const std::map<char, std::string> listed = both("ukoly");
        EXPECT_EQ(listed.at('A'), "lists úkol A");
        EXPECT_EQ(listed.at('B'), "lists úkol B");
        both("storno");
    }
    for (auto& [name, copy] : copies) {
        copy->closeWriteChannel();
        const QStringList rest = finish(*copy);
        EXPECT_EQ(copy->exitCode(), 0) << name << rest.join('\n').toStdString();
    }
    EXPECT_EQ(file.waiting().join('\n').toStdString(), "");
}

}  // namespace
}  // namespace zrv::test
