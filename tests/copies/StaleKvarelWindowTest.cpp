// A record window left open on a kvarel while another copy of the program, a
// real process, edits that kvarel, deletes it, or deletes it and saves a new
// kvarel that takes its number: the window and its task window write only
// into the kvarel they loaded, whoever made the new one and whenever.
#include "common/Dates.h"
#include "common/FailureMessages.h"
#include "register/KvarelFixture.h"
#include "register/NaplnPrehled.h"
#include "register/TaskForms.h"
#include "register/frmUkoly.h"
#include "support/ChildProcess.h"
#include "support/ScopedHook.h"

#include <QThread>

#include <optional>
#include <utility>

namespace zrv::test {
namespace {

const QString kCopyQuestion = QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?");

// The other copy: logged in as its second argument, it works in the record
// and task windows on the commands of its input, one a line, and answers
// each with one line:
//   "upravit N"    opens kvarel N, sets its target to "cíl B", saves   -> "saved" or "kept open"
//   "poznamky N T" opens kvarel N, sets its notes to T, saves          -> "saved" or "kept open"
//   "splneno N D"  opens kvarel N, sets its fulfilment date to D ("-" for
//                  none), saves; the unfulfilled copy is made        -> "saved" or "kept open"
//   "vymazat N"    opens kvarel N and deletes it                        -> "saved" or "kept open"
//                  with a third word "pauza", the save says "paused" as its write
//                  transaction begins, before the lock, and waits for a line
//   "novy [T]"     opens a new kvarel with the text T ("nový od B"),
//                  keeps it open                                         -> "reserved K"
//   "zaznam"       adds the regulation entry "Zákon o vodách" § 5 to it  -> "zaznam"
//   "ukol"         adds the task "úkol B" to the open kvarel             -> "ukol <rowid>"
//   "ulozit"       saves the open new kvarel                             -> "saved" or "kept open"
// At the end of its input it says every message it was shown.
ZRV_CHILD_ROLE(kolegaCommands) {
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    // Every message is let through, answered "OK" (the copy question "Ano"),
    // and said at the end.
    dialogs.whileAsked = [&dialogs](const Message& m) {
        dialogs.expectMessage(m.text, m.text == kCopyQuestion ? Answer::Yes : Answer::Ok);
    };
    Context ctx(settings, dialogs);
    ctx.st.db = Database::open(args.at(0), defaultDatabasePassword());
    logInAdministrator(ctx.st);
    ctx.st.AktUzivatel = args.at(1);
    grantRecordRights(ctx.st);
    registerShellForms(ctx);
    registerKvarelForms(ctx);
    registerTaskForms(ctx);
    ctx.forms.registerForm(QStringLiteral("frmKvarelyGrid"), [] { return std::make_unique<OverviewStandIn>(); });

    const auto record = [&] { return ctx.forms.find<frmKvarely>(frmKvarely::kName); };
    const auto openRecord = [&](const QString& action, const QString& number) {
        auto* overview = dynamic_cast<OverviewStandIn*>(ctx.forms.show(QStringLiteral("frmKvarelyGrid")));
        overview->grdKvar.setSize(2, 2);
        overview->grdKvar.setText(1, 0, number);
        overview->grdKvar.setCurrent(1, 1);
        ctx.st.KvarAkce = action;
        return dynamic_cast<frmKvarely*>(ctx.forms.show(frmKvarely::kName));
    };
    const auto saveRecord = [&](frmKvarely* w) {
        if (w) w->cmdUlozit.userClick();
        say(record() ? QStringLiteral("kept open") : QStringLiteral("saved"));
    };

    while (const std::optional<QString> line = hear()) {
        const QStringList words = line->split(QLatin1Char(' '));
        const QString command = words.value(0);
        if (command == QLatin1String("poznamky") || command == QLatin1String("splneno")) {
            frmKvarely* w = openRecord(QStringLiteral("upravit"), words.value(1));
            const QString value = words.mid(2).join(QLatin1Char(' '));
            if (w && command == QLatin1String("poznamky")) w->txtPoznamky.userEdit(value);
            if (w && command == QLatin1String("splneno"))
                w->medSplneno.setText(value == QLatin1String("-") ? kEmptyDateMask : value);
            saveRecord(w);
        } else if (command == QLatin1String("upravit") || command == QLatin1String("vymazat")) {
            frmKvarely* w = openRecord(command, words.value(1));
            if (w && command == QLatin1String("upravit")) w->txtCil.userEdit(QStringLiteral("cíl B"));
            ScopedHook<void()> pause(Database::beforeWriteLockForTest);
            if (words.value(2) == QLatin1String("pauza"))
                pause.set([paused = false]() mutable {
                    if (std::exchange(paused, true)) return;
                    say(QStringLiteral("paused"));
                    hear();
                });
            saveRecord(w);
        } else if (command == QLatin1String("novy")) {
            frmKvarely* w = openRecord(command, QString());
            if (!w) return 2;
            const QString text = words.mid(1).join(QLatin1Char(' '));
            w->txtKvarel.setText(text.isEmpty() ? QStringLiteral("nový od B") : text);
            w->cmbCinnost.setText(QStringLiteral("Údržba"));
            w->cmbStredisko.setText(QStringLiteral("Dílna"));
            say(QStringLiteral("reserved %1").arg(ctx.st.KvarId));
        } else if (command == QLatin1String("zaznam")) {
            frmKvarely* w = record();
            if (!w) return 4;
            w->selectTab(3);
            w->cmbNovy.userClick();
            w->cmbPredpis.userPick(int(w->cmbPredpis.items().indexOf(QStringLiteral("Zákon o vodách"))));
            w->txtParagraf.userEdit(QStringLiteral("5"));
            say(QStringLiteral("zaznam"));
        } else if (command == QLatin1String("ukol")) {
            ctx.st.UkolAkce = QStringLiteral("novy");
            auto* task = dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
            if (!task) return 3;
            task->txtUkol.userEdit(QStringLiteral("úkol B"));
            task->medTermin.userEdit(QStringLiteral("15.07.2030"));
            task->cmdUlozit.userClick();
            say(QStringLiteral("ukol %1").arg(
                ctx.st.db->scalar(QStringLiteral("SELECT rowid FROM ukoly WHERE ukol = 'úkol B'")).toLongLong()));
        } else if (command == QLatin1String("ulozit")) {
            saveRecord(record());
        }
    }
    QStringList shown;
    for (const Message& m : dialogs.messages())
        shown << m.text;
    say(QStringLiteral("messages:") + shown.join(QLatin1Char('|')));
    return 0;
}

// Kvarel 2 is the last one, with a regulation entry; kvarel 1 has a task.
// "kolega" may do everything the administrator may.
class StaleWindowTest : public KvarelTest {
protected:
    StaleWindowTest() {
        registerTaskForms(ctx);
        db().execute(
            QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) SELECT 'kolega', heslo, skupina "
                           "FROM uzivatele WHERE uzivatel = 'Administrator'"));
        addItems(QStringLiteral("predpisy"), QStringLiteral("predpis"), {QStringLiteral("Zákon o vodách")});
    }

    // The kvarely written into the file directly, as a file made before the
    // file remembered the row numbers it gave: none remembered.
    void resetFile() {
        for (const char* table : {"kvarely", "legislativa", "ukoly"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db().execute(QStringLiteral("PRAGMA user_version = 0"));
        addFullKvarel(1, QStringLiteral("první"));
        addFullKvarel(2, QStringLiteral("druhý"));
        addEntry(2, QStringLiteral("Zákon o vodách"));
        addTask(1, QStringLiteral("úkol prvního"));
    }

    // The other copy, started on this copy's file under `login`.
    std::unique_ptr<QProcess> startKolega(const QString& login = QStringLiteral("kolega")) {
        return startChild(QStringLiteral("kolegaCommands"), {db().path(), login});
    }

    // A task added through the task window, as from the record window's popup.
    void addTaskInWindow(const QString& text) {
        ctx.st.UkolAkce = QStringLiteral("novy");
        auto* task = dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
        ASSERT_TRUE(task);
        task->txtUkol.userEdit(text);
        task->medTermin.userEdit(QStringLiteral("15.07.2030"));
        task->cmdUlozit.userClick();
    }

    // A new kvarel with the text, saved through this copy's record window.
    void saveNewKvarel(const QString& text) {
        frmKvarely* w = open(QStringLiteral("novy"));
        ASSERT_TRUE(w);
        w->txtKvarel.setText(text);
        w->cmbCinnost.setText(QStringLiteral("Údržba"));
        w->cmbStredisko.setText(QStringLiteral("Dílna"));
        w->cmdUlozit.userClick();
        ASSERT_FALSE(isOpen());
    }

    QStringList tasksOf(int id) {
        const Rows r = db().query(QStringLiteral("SELECT ukol FROM ukoly WHERE id_kvarelu = ? ORDER BY rowid"), {id});
        QStringList texts;
        for (int i = 0; i < r.count(); ++i)
            texts << r.text(i, "ukol");
        return texts;
    }
    qint64 rowidOf(const QString& task) {
        return count(QStringLiteral("SELECT rowid FROM ukoly WHERE ukol = ?"), {task});
    }

    // Everything stored under number `id`: its kvarely rows, its regulation
    // entries and its tasks, each row with its row number and every value
    // (NULL shown as such).
    std::string storedUnder(int id) {
        QStringList values;
        for (const char* sql : {"SELECT rowid, * FROM kvarely WHERE id = ? ORDER BY rowid",
                                "SELECT rowid, * FROM legislativa WHERE id_kvarelu = ? ORDER BY rowid",
                                "SELECT rowid, * FROM ukoly WHERE id_kvarelu = ? ORDER BY rowid"}) {
            const Rows r = db().query(QLatin1String(sql), {id});
            for (int i = 0; i < r.count(); ++i)
                for (const QVariant& v : r.row(i))
                    values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            values << QStringLiteral("/");
        }
        return values.join(QLatin1Char('|')).toStdString();
    }
};

// Who made kvarel 2, the one this copy's window opens, and under which
// login the other copy works.
enum class Made {
    Earlier,  // the file's own kvarel 2, made by another user years ago; the other copy is "kolega"
    // The file's kvarel 2 made today by this copy's user, who is logged in
    // in the other copy as well.
    Today,
    // The other copy, logged in as this copy's user, saves a new kvarel 2
    // "druhý" with a regulation entry through its record window.
    ByOtherCopy,
    // The other copy, as "kolega", fulfils kvarel 1 and makes its
    // unfulfilled copy, number 2.
    AsUnfulfilledCopy,
};

// What the other copy does while this copy's window stands open on kvarel 2.
enum class Kolega {
    Edits,        // edits kvarel 2: the window's kvarel is still there
    Deletes,      // deletes kvarel 2 and starts a new kvarel under 2, with a task, not yet saved
    TakesNumber,  // deletes kvarel 2 and saves a new kvarel, with a task, that takes number 2
    // As TakesNumber, the new kvarel "nový od B" with a regulation entry,
    // and then edited: its notes set to "B-poznámka".
    TakesNumberAndEdits,
    // As TakesNumber, the new kvarel with a regulation entry, and the text,
    // vazba and empty programme, notes and documents of kvarel 2 as loaded.
    TakesNumberAsLoaded,
    // Deletes the unfulfilled copy 2, takes kvarel 1's fulfilment date away,
    // saves, sets it again and makes a new unfulfilled copy, number 2.
    ReplacesCopy,
};

// This copy's user for Made::Today and Made::ByOtherCopy, "kolega" for the others.
QString kolegaLogin(Made made) {
    return made == Made::Today || made == Made::ByOtherCopy ? QStringLiteral("Administrator")
                                                            : QStringLiteral("kolega");
}

// Makes kvarel 2 as `made` says, in a file reset as resetFile() leaves it.
void makeKvarel2(Database& db, QProcess& kolega, Made made) {
    if (made == Made::Earlier) return;
    if (made == Made::Today) {
        db.execute(QStringLiteral("UPDATE kvarely SET nuzivatel = 'Administrator', ndatum = ? WHERE id = 2"),
                   {QDate::currentDate()});
        return;
    }
    db.execute(QStringLiteral("DELETE FROM kvarely WHERE id = 2"));
    db.execute(QStringLiteral("DELETE FROM legislativa WHERE id_kvarelu = 2"));
    if (made == Made::ByOtherCopy) {
        ASSERT_EQ(ask(kolega, QStringLiteral("novy druhý")), QStringLiteral("reserved 2"));
        ASSERT_EQ(ask(kolega, QStringLiteral("zaznam")), QStringLiteral("zaznam"));
        ASSERT_EQ(ask(kolega, QStringLiteral("ulozit")), QStringLiteral("saved"));
    } else {
        ASSERT_EQ(ask(kolega, QStringLiteral("splneno 1 01.02.2030")), QStringLiteral("saved"));
        ASSERT_EQ(db.scalar(QStringLiteral("SELECT kvarel FROM kvarely WHERE id = 2")).toString(),
                  QStringLiteral("první"));
    }
}

// The other copy does what `what` says. `freedTask`, when given, is the row
// number of a task the delete frees, which the engine gives the other
// copy's new task again.
void kolegaActs(QProcess& kolega, Kolega what, qint64 freedTask = 0) {
    if (what == Kolega::Edits) {
        ASSERT_EQ(ask(kolega, QStringLiteral("upravit 2")), QStringLiteral("saved"));
        return;
    }
    ASSERT_EQ(ask(kolega, QStringLiteral("vymazat 2")), QStringLiteral("saved"));
    if (what == Kolega::ReplacesCopy) {
        ASSERT_EQ(ask(kolega, QStringLiteral("splneno 1 -")), QStringLiteral("saved"));
        ASSERT_EQ(ask(kolega, QStringLiteral("splneno 1 01.02.2030")), QStringLiteral("saved"));
        return;
    }
    const QString text = what == Kolega::TakesNumberAsLoaded   ? QStringLiteral(" druhý")
                         : what == Kolega::TakesNumberAndEdits ? QStringLiteral(" nový od B")
                                                               : QString();
    ASSERT_EQ(ask(kolega, QStringLiteral("novy") + text), QStringLiteral("reserved 2"));
    if (what == Kolega::TakesNumberAndEdits || what == Kolega::TakesNumberAsLoaded) {
        ASSERT_EQ(ask(kolega, QStringLiteral("zaznam")), QStringLiteral("zaznam"));
    }
    const QString task = ask(kolega, QStringLiteral("ukol"));
    if (freedTask != 0) {
        ASSERT_EQ(task, QStringLiteral("ukol %1").arg(freedTask));  // the engine gives it again
    } else {
        ASSERT_TRUE(task.startsWith(QLatin1String("ukol "))) << task.toStdString();
    }
    if (what == Kolega::Deletes) return;
    ASSERT_EQ(ask(kolega, QStringLiteral("ulozit")), QStringLiteral("saved"));
    if (what == Kolega::TakesNumberAndEdits) {
        ASSERT_EQ(ask(kolega, QStringLiteral("poznamky 2 B-poznámka")), QStringLiteral("saved"));
    }
}

// What the other copy says at its end: the messages it was shown.
QStringList kolegaMessages(Made made, Kolega what) {
    QStringList shown;
    if (made == Made::AsUnfulfilledCopy) shown << kCopyQuestion;
    if (what == Kolega::ReplacesCopy) shown << kCopyQuestion;
    return {QStringLiteral("messages:") + shown.join(QLatin1Char('|'))};
}

// The change this copy's "Upravit" makes.
enum class Change { Notes, Entry };

TEST_F(StaleWindowTest, TheRecordWindowWritesOnlyIntoTheKvarelItLoaded) {
    const struct {
        const char* action;
        Kolega kolega;
        Made made = Made::Earlier;
        Change change = Change::Notes;
    } cases[] = {
        {"upravit", Kolega::Edits},
        {"upravit", Kolega::Deletes},
        {"upravit", Kolega::TakesNumber},
        {"vymazat", Kolega::Edits},
        {"vymazat", Kolega::Deletes},
        {"vymazat", Kolega::TakesNumber},
        // The same user on the same day in both copies.
        {"upravit", Kolega::TakesNumberAndEdits, Made::ByOtherCopy},
        {"upravit", Kolega::TakesNumberAndEdits, Made::ByOtherCopy, Change::Entry},
        {"vymazat", Kolega::TakesNumberAndEdits, Made::ByOtherCopy},
        {"upravit", Kolega::TakesNumberAsLoaded, Made::ByOtherCopy},
        {"upravit", Kolega::TakesNumberAsLoaded, Made::ByOtherCopy, Change::Entry},
        {"vymazat", Kolega::TakesNumberAsLoaded, Made::ByOtherCopy},
        // A file whose kvarely were all written before it remembered row
        // numbers; the deleted kvarel has the highest one.
        {"upravit", Kolega::TakesNumberAsLoaded, Made::Today},
        {"vymazat", Kolega::TakesNumberAsLoaded, Made::Today},
        // An unfulfilled copy has no creator: its replacement has the same
        // values, whoever makes it.
        {"upravit", Kolega::ReplacesCopy, Made::AsUnfulfilledCopy},
        // Guard: the same user edits the same kvarel, not a new one.
        {"upravit", Kolega::Edits, Made::ByOtherCopy},
    };
    for (const auto& c : cases) {
        const bool upravit = QLatin1String(c.action) == QLatin1String("upravit");
        SCOPED_TRACE(std::string(c.action) + " / kolega " + std::to_string(int(c.kolega)) + " / made " +
                     std::to_string(int(c.made)) + " / change " + std::to_string(int(c.change)));
        resetFile();
        auto kolega = startKolega(kolegaLogin(c.made));
        ASSERT_NO_FATAL_FAILURE(makeKvarel2(db(), *kolega, c.made));
        frmKvarely* w = open(QLatin1String(c.action), 2);
        ASSERT_TRUE(w);
        // A task of this window's own, while its kvarel stands.
        addTaskInWindow(QStringLiteral("úkol A"));
        ASSERT_EQ(tasksOf(2), QStringList{"úkol A"});
        const qint64 ownTask = rowidOf(QStringLiteral("úkol A"));

        ASSERT_NO_FATAL_FAILURE(kolegaActs(*kolega, c.kolega, c.kolega == Kolega::ReplacesCopy ? 0 : ownTask));
        const std::string taken = storedUnder(2);

        if (upravit && c.change == Change::Notes) w->txtPoznamky.userEdit(QStringLiteral("poznámka A"));
        if (upravit && c.change == Change::Entry) {
            w->selectTab(3);
            w->txtParagraf.userEdit(QStringLiteral("9"));
        }
        const size_t shown = dialogs.messages().size();
        const bool refused = upravit && c.kolega != Kolega::Edits;
        if (refused) dialogs.expectMessage(rowFailureText(0));
        w->cmdUlozit.userClick();
        EXPECT_EQ(isOpen(), refused);
        EXPECT_TRUE(dialogs.done());
        if (refused) {
            // Kept open with what was typed; nothing written.
            if (c.change == Change::Notes) {
                EXPECT_EQ(w->txtPoznamky.text(), QStringLiteral("poznámka A"));
            } else {
                EXPECT_EQ(w->txtParagraf.text(), QStringLiteral("9"));
            }
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely WHERE poznamky = 'poznámka A'")), 0);
            w->cmdStorno.userClick();
            EXPECT_FALSE(isOpen());
        }
        EXPECT_EQ(dialogs.messages().size() - shown, refused ? 1u : 0u);

        if (c.kolega == Kolega::Deletes) {
            ASSERT_EQ(ask(*kolega, QStringLiteral("ulozit")), QStringLiteral("saved"));
        }
        kolega->closeWriteChannel();
        const QStringList out = finish(*kolega);
        ASSERT_EQ(kolega->exitCode(), 0) << out.join('\n').toStdString();
        EXPECT_EQ(out, kolegaMessages(c.made, c.kolega));

        if (c.kolega == Kolega::Edits) {
            if (upravit) {
                EXPECT_EQ(field(2, "kvarel").toString(), QStringLiteral("druhý"));
                EXPECT_EQ(field(2, "poznamky").toString(), QStringLiteral("poznámka A"));
                EXPECT_EQ(field(2, "cil").toString(), QStringLiteral("cíl B"));
                EXPECT_EQ(field(2, "muzivatel").toString(), QStringLiteral("Administrator"));
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 2")), 1);
                EXPECT_EQ(tasksOf(2), QStringList{"úkol A"});
            } else {
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely WHERE id = 2")), 0);
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 2")), 0);
                EXPECT_EQ(tasksOf(2), QStringList{});
            }
        } else if (c.kolega == Kolega::Deletes) {
            // Number 2 is the other copy's new kvarel, whole: its row, its
            // task, no regulation entry.
            EXPECT_EQ(field(2, "kvarel").toString(), QStringLiteral("nový od B"));
            EXPECT_EQ(field(2, "nuzivatel").toString(), QStringLiteral("kolega"));
            EXPECT_TRUE(field(2, "muzivatel").isNull());
            EXPECT_TRUE(field(2, "poznamky").toString().isEmpty());
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 2")), 0);
            EXPECT_EQ(tasksOf(2), QStringList{"úkol B"});
        } else {
            // Number 2 is the other copy's new kvarel, exactly as it saved
            // it: its row, its regulation entries, its tasks.
            EXPECT_EQ(storedUnder(2), taken);
            EXPECT_EQ(field(2, "nuzivatel").toString(),
                      c.kolega == Kolega::ReplacesCopy ? QString() : kolegaLogin(c.made));
        }
        // Nothing else was written or deleted.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), !upravit && c.kolega == Kolega::Edits ? 1 : 2);
        EXPECT_EQ(field(1, "kvarel").toString(), QStringLiteral("první"));
        EXPECT_EQ(tasksOf(1), QStringList{"úkol prvního"});
    }
}

TEST_F(StaleWindowTest, TheTaskWindowWritesOnlyUnderTheKvarelItsRecordWindowLoaded) {
    const struct {
        const char* task;  // the task window's action
        Kolega kolega;
        Made made = Made::Earlier;
    } cases[] = {
        {"novy", Kolega::TakesNumber},
        {"upravit", Kolega::TakesNumber},
        {"vymazat", Kolega::TakesNumber},
        {"novy", Kolega::Edits},
        // The same user on the same day in both copies.
        {"novy", Kolega::TakesNumberAndEdits, Made::ByOtherCopy},
        {"upravit", Kolega::TakesNumberAndEdits, Made::ByOtherCopy},
        {"vymazat", Kolega::TakesNumberAndEdits, Made::ByOtherCopy},
        {"novy", Kolega::TakesNumberAsLoaded, Made::ByOtherCopy},
        {"upravit", Kolega::TakesNumberAsLoaded, Made::ByOtherCopy},
        {"vymazat", Kolega::TakesNumberAsLoaded, Made::ByOtherCopy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.task) + " / kolega " + std::to_string(int(c.kolega)) + " / made " +
                     std::to_string(int(c.made)));
        resetFile();
        auto kolega = startKolega(kolegaLogin(c.made));
        ASSERT_NO_FATAL_FAILURE(makeKvarel2(db(), *kolega, c.made));
        frmKvarely* w = open(QStringLiteral("upravit"), 2);
        ASSERT_TRUE(w);

        ASSERT_NO_FATAL_FAILURE(kolegaActs(*kolega, c.kolega));
        kolega->closeWriteChannel();
        const QStringList out = finish(*kolega);
        ASSERT_EQ(kolega->exitCode(), 0) << out.join('\n').toStdString();
        const QStringList before = tasksOf(2);
        const std::string taken = storedUnder(2);

        // The record window's grid, refilled as on its activation, lists
        // what stands under the number now; its first row is current.
        w->NactiUkolyKvarelu();
        ASSERT_EQ(w->grdUkoly.rows(), 1 + before.size());
        ctx.st.UkolAkce = QLatin1String(c.task);
        auto* task = dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
        ASSERT_TRUE(task);
        if (QLatin1String(c.task) != QLatin1String("vymazat")) {
            task->txtUkol.userEdit(QStringLiteral("úkol A"));
            task->medTermin.userEdit(QStringLiteral("16.08.2031"));
        }
        const size_t shown = dialogs.messages().size();
        const bool refused = c.kolega != Kolega::Edits;
        if (refused) dialogs.expectMessage(rowFailureText(0));
        task->cmdUlozit.userClick();
        EXPECT_FALSE(ctx.forms.isLoaded(frmUkoly::kName));
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(dialogs.messages().size() - shown, refused ? 1u : 0u);
        const QStringList after = refused ? before : before + QStringList{"úkol A"};
        EXPECT_EQ(tasksOf(2), after);
        if (refused) {
            EXPECT_EQ(storedUnder(2), taken);
        }
        EXPECT_TRUE(isOpen());
        w->cmdStorno.userClick();
        EXPECT_EQ(tasksOf(2), after);
    }
}

// Kvarely keep the order they were inserted in, whatever numbers they were
// given: an edited one stays in its place, and a new kvarel under a deleted
// kvarel's number comes last.
TEST_F(StaleWindowTest, TheOverviewListsKvarelyInTheOrderTheyWereInserted) {
    resetFile();
    auto kolega = startKolega(ctx.st.AktUzivatel);
    ASSERT_EQ(ask(*kolega, QStringLiteral("novy třetí")), QStringLiteral("reserved 3"));
    ASSERT_EQ(ask(*kolega, QStringLiteral("ulozit")), QStringLiteral("saved"));
    ASSERT_EQ(ask(*kolega, QStringLiteral("vymazat 2")), QStringLiteral("saved"));
    ASSERT_NO_FATAL_FAILURE(saveNewKvarel(QStringLiteral("čtvrtý")));
    ASSERT_EQ(ask(*kolega, QStringLiteral("poznamky 1 upraveno")), QStringLiteral("saved"));
    ASSERT_EQ(ask(*kolega, QStringLiteral("vymazat 4")), QStringLiteral("saved"));
    ASSERT_EQ(ask(*kolega, QStringLiteral("novy pátý")), QStringLiteral("reserved 4"));
    ASSERT_EQ(ask(*kolega, QStringLiteral("ulozit")), QStringLiteral("saved"));
    ASSERT_EQ(ask(*kolega, QStringLiteral("upravit 3")), QStringLiteral("saved"));
    kolega->closeWriteChannel();
    const QStringList out = finish(*kolega);
    ASSERT_EQ(kolega->exitCode(), 0) << out.join('\n').toStdString();

    const Rows listed = db().query(
        overviewStatement({QStringLiteral("id"), QStringLiteral("kvarel")}, QString(), true, KvarelFilter()));
    QStringList order;
    for (int r = 0; r < listed.count(); ++r)
        order << listed.text(r, "id") + QLatin1Char(' ') + listed.text(r, "kvarel");
    EXPECT_EQ(order, (QStringList{"1 první", "3 třetí", "4 pátý"}));
    EXPECT_EQ(field(3, "cil").toString(), QStringLiteral("cíl B"));
    EXPECT_EQ(field(1, "poznamky").toString(), QStringLiteral("upraveno"));
}

// The other copy's save stops after its window loaded kvarel 2, just before
// the save takes the write lock; meanwhile this copy's user, who made kvarel
// 2 today, deletes it and saves a new kvarel that takes its number. The other
// copy's save, let go on, leaves the new kvarel as it is.
TEST_F(StaleWindowTest, ASaveThatWaitedForTheLockLeavesTheKvarelSavedMeanwhileAlone) {
    for (const char* action : {"upravit", "vymazat"}) {
        const bool upravit = QLatin1String(action) == QLatin1String("upravit");
        SCOPED_TRACE(action);
        resetFile();
        db().execute(QStringLiteral("UPDATE kvarely SET nuzivatel = ?, ndatum = ? WHERE id = 2"),
                     {ctx.st.AktUzivatel, QDate::currentDate()});
        auto kolega = startKolega();
        ASSERT_EQ(ask(*kolega, QStringLiteral("%1 2 pauza").arg(QLatin1String(action))).toStdString(), "paused");

        frmKvarely* w = open(QStringLiteral("vymazat"), 2);
        ASSERT_TRUE(w);
        w->cmdUlozit.userClick();
        ASSERT_FALSE(isOpen());
        ASSERT_NO_FATAL_FAILURE(saveNewKvarel(QStringLiteral("nový od A")));
        // Kvarel 2's rows, every value (NULL shown as such).
        const auto kvarel2 = [this] {
            const Rows r = db().query(QStringLiteral("SELECT * FROM kvarely WHERE id = 2 ORDER BY rowid"));
            QStringList values;
            for (int i = 0; i < r.count(); ++i)
                for (const QVariant& v : r.row(i))
                    values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            return values.join(QLatin1Char('|')).toStdString();
        };
        const std::string saved = kvarel2();
        ASSERT_EQ(field(2, "kvarel").toString(), QStringLiteral("nový od A"));

        EXPECT_EQ(ask(*kolega, QString()).toStdString(), upravit ? "kept open" : "saved");
        kolega->closeWriteChannel();
        const QStringList out = finish(*kolega);
        ASSERT_EQ(kolega->exitCode(), 0) << out.join('\n').toStdString();
        EXPECT_EQ(out.join('\n').toStdString(),
                  (QStringLiteral("messages:") + (upravit ? rowFailureText(0) : QString())).toStdString());
        EXPECT_EQ(kvarel2(), saved);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 2);
    }
}

TEST_F(StaleWindowTest, AnEditAgainstAnotherCopysReplacementsNeverLandsOnTheNewKvarel) {
    resetFile();
    // The row failure message may come in any round; nothing else may.
    dialogs.whileAsked = [this](const Message& m) {
        if (m.text == rowFailureText(0)) dialogs.expectMessage(m.text);
    };
    // The other copy works under this copy's login.
    auto kolega = startKolega(ctx.st.AktUzivatel);
    // Each round this copy edits kvarel 2 while the other copy deletes it and
    // saves a new kvarel under number 2, the same every round: made by this
    // copy's user on this day, with the same text and nothing else filled in.
    // This copy saves after the delete, after the new save, or at once,
    // racing both.
    constexpr int kRounds = 45;
    int racedRefused = 0;
    for (int r = 1; r <= kRounds; ++r) {
        SCOPED_TRACE(r);
        frmKvarely* w = open(QStringLiteral("upravit"), 2);
        ASSERT_TRUE(w);
        w->txtPoznamky.userEdit(QStringLiteral("poznámka %1").arg(r));
        const size_t shown = dialogs.messages().size();
        const int mode = r % 3;  // 0: at once, 1: after the delete, 2: after the new save
        const auto saveNew = [&] {
            tell(*kolega, QStringLiteral("novy nový od B"));
            tell(*kolega, QStringLiteral("ulozit"));
        };
        QStringList answers;
        tell(*kolega, QStringLiteral("vymazat 2"));
        if (mode != 1) saveNew();
        if (mode == 1) answers << nextLine(*kolega);
        while (mode == 2 && answers.size() < 3)
            answers << nextLine(*kolega);
        // Racing rounds press "Uložit" at spread moments of the other copy's
        // delete; either order is right, the checks below hold for both.
        if (mode == 0) QThread::usleep(ulong(r * 7919 % 16) * 1000);
        w->cmdUlozit.userClick();
        const bool wasRefused = isOpen();
        if (mode != 0) {
            EXPECT_TRUE(wasRefused);
        }
        EXPECT_EQ(dialogs.messages().size() - shown, wasRefused ? 1u : 0u);
        if (wasRefused) {
            if (mode == 0) ++racedRefused;
            EXPECT_EQ(w->txtPoznamky.text(), QStringLiteral("poznámka %1").arg(r));
            w->cmdStorno.userClick();
        }
        if (mode == 1) saveNew();
        while (answers.size() < 3)
            answers << nextLine(*kolega);
        ASSERT_EQ(answers, (QStringList{"saved", "reserved 2", "saved"}));
        // Number 2 is the other copy's new kvarel, as it saved it.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 2);
        EXPECT_EQ(field(2, "kvarel").toString(), QStringLiteral("nový od B"));
        EXPECT_EQ(field(2, "nuzivatel").toString(), ctx.st.AktUzivatel);
        EXPECT_TRUE(field(2, "muzivatel").isNull());
        EXPECT_TRUE(field(2, "poznamky").toString().isEmpty());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 2")), 0);
    }
    kolega->closeWriteChannel();
    const QStringList out = finish(*kolega);
    ASSERT_EQ(kolega->exitCode(), 0) << out.join('\n').toStdString();
    EXPECT_EQ(out, QStringList{"messages:"});
    RecordProperty("racedRefused", racedRefused);
}

}  // namespace
}  // namespace zrv::test
