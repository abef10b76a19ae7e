// A record window left open on a kvarel while another copy of the program, a
// real process, edits that kvarel, deletes it, or deletes it and saves a new
// kvarel that takes its number: the window and its task window write only
// into the kvarel they loaded.
#include "common/FailureMessages.h"
#include "register/KvarelFixture.h"
#include "register/TaskForms.h"
#include "register/frmUkoly.h"
#include "support/ChildProcess.h"
#include "support/ScopedHook.h"

#include <QThread>

#include <optional>
#include <utility>

namespace zrv::test {
namespace {

// The other copy: its user "kolega" works in the record and task windows on
// the commands of its input, one a line, and answers each with one line:
//   "upravit N"  opens kvarel N, sets its target to "cíl B", saves  -> "saved" or "kept open"
//   "vymazat N"  opens kvarel N and deletes it                       -> "saved" or "kept open"
//                with a third word "pauza", the save says "paused" as its write
//                transaction begins, before the lock, and waits for a line
//   "novy [T]"   opens a new kvarel with the text T ("nový od B"),
//                keeps it open                                        -> "reserved K"
//   "ukol"       adds the task "úkol B" to the open kvarel            -> "ukol <rowid>"
//   "ulozit"     saves the open new kvarel                            -> "saved" or "kept open"
// At the end of its input it says every message it was shown.
ZRV_CHILD_ROLE(kolegaCommands) {
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    // Every message is let through, answered "OK", and said at the end.
    dialogs.whileAsked = [&dialogs](const Message& m) { dialogs.expectMessage(m.text); };
    Context ctx(settings, dialogs);
    ctx.st.db = Database::open(args.at(0), defaultDatabasePassword());
    logInAdministrator(ctx.st);
    ctx.st.AktUzivatel = QStringLiteral("kolega");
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
        if (command == QLatin1String("upravit") || command == QLatin1String("vymazat")) {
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
    }

    void resetFile() {
        for (const char* table : {"kvarely", "legislativa", "ukoly"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        addFullKvarel(1, QStringLiteral("první"));
        addFullKvarel(2, QStringLiteral("druhý"));
        addEntry(2, QStringLiteral("Zákon o vodách"));
        addTask(1, QStringLiteral("úkol prvního"));
    }

    // The other copy, started on this copy's file.
    std::unique_ptr<QProcess> startKolega() { return startChild(QStringLiteral("kolegaCommands"), {db().path()}); }

    // A task added through the task window, as from the record window's popup.
    void addTaskInWindow(const QString& text) {
        ctx.st.UkolAkce = QStringLiteral("novy");
        auto* task = dynamic_cast<frmUkoly*>(ctx.forms.show(frmUkoly::kName));
        ASSERT_TRUE(task);
        task->txtUkol.userEdit(text);
        task->medTermin.userEdit(QStringLiteral("15.07.2030"));
        task->cmdUlozit.userClick();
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
};

// What the other copy does while this copy's window stands open on kvarel 2.
enum class Kolega {
    Edits,        // edits kvarel 2: the window's kvarel is still there
    Deletes,      // deletes kvarel 2 and starts a new kvarel under 2, with a task, not yet saved
    TakesNumber,  // deletes kvarel 2 and saves a new kvarel, with a task, that takes number 2
};

TEST_F(StaleWindowTest, TheRecordWindowWritesOnlyIntoTheKvarelItLoaded) {
    const struct {
        const char* action;
        Kolega kolega;
    } cases[] = {
        {"upravit", Kolega::Edits}, {"upravit", Kolega::Deletes}, {"upravit", Kolega::TakesNumber},
        {"vymazat", Kolega::Edits}, {"vymazat", Kolega::Deletes}, {"vymazat", Kolega::TakesNumber},
    };
    for (const auto& c : cases) {
        const bool upravit = QLatin1String(c.action) == QLatin1String("upravit");
        SCOPED_TRACE(std::string(c.action) + " / kolega " + std::to_string(int(c.kolega)));
        resetFile();
        frmKvarely* w = open(QLatin1String(c.action), 2);
        ASSERT_TRUE(w);
        // A task of this window's own, while its kvarel stands.
        addTaskInWindow(QStringLiteral("úkol A"));
        ASSERT_EQ(tasksOf(2), QStringList{"úkol A"});
        const qint64 ownTask = rowidOf(QStringLiteral("úkol A"));

        auto kolega = startKolega();
        if (c.kolega == Kolega::Edits) {
            ASSERT_EQ(ask(*kolega, QStringLiteral("upravit 2")), QStringLiteral("saved"));
        } else {
            ASSERT_EQ(ask(*kolega, QStringLiteral("vymazat 2")), QStringLiteral("saved"));
            ASSERT_EQ(ask(*kolega, QStringLiteral("novy")), QStringLiteral("reserved 2"));
            // The engine gives the freed row number of this window's task again.
            ASSERT_EQ(ask(*kolega, QStringLiteral("ukol")), QStringLiteral("ukol %1").arg(ownTask));
            if (c.kolega == Kolega::TakesNumber) {
                ASSERT_EQ(ask(*kolega, QStringLiteral("ulozit")), QStringLiteral("saved"));
            }
        }

        if (upravit) w->txtPoznamky.userEdit(QStringLiteral("poznámka A"));
        const size_t shown = dialogs.messages().size();
        const bool refused = upravit && c.kolega != Kolega::Edits;
        if (refused) dialogs.expectMessage(rowFailureText(0));
        w->cmdUlozit.userClick();
        EXPECT_EQ(isOpen(), refused);
        EXPECT_TRUE(dialogs.done());
        if (refused) {
            // Kept open with what was typed; nothing written.
            EXPECT_EQ(w->txtPoznamky.text(), QStringLiteral("poznámka A"));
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
        EXPECT_EQ(out, QStringList{"messages:"});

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
        } else {
            // Number 2 is the other copy's new kvarel, whole: its row, its
            // task, no regulation entry; no unfulfilled copy.
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 2);
            EXPECT_EQ(field(2, "kvarel").toString(), QStringLiteral("nový od B"));
            EXPECT_EQ(field(2, "nuzivatel").toString(), QStringLiteral("kolega"));
            EXPECT_TRUE(field(2, "muzivatel").isNull());
            EXPECT_TRUE(field(2, "poznamky").toString().isEmpty());
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 2")), 0);
            EXPECT_EQ(tasksOf(2), QStringList{"úkol B"});
        }
        EXPECT_EQ(field(1, "kvarel").toString(), QStringLiteral("první"));
        EXPECT_EQ(tasksOf(1), QStringList{"úkol prvního"});
    }
}

TEST_F(StaleWindowTest, TheTaskWindowWritesOnlyUnderTheKvarelItsRecordWindowLoaded) {
    const struct {
        const char* task;  // the task window's action
        Kolega kolega;
    } cases[] = {
        {"novy", Kolega::TakesNumber},
        {"upravit", Kolega::TakesNumber},
        {"vymazat", Kolega::TakesNumber},
        {"novy", Kolega::Edits},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.task) + " / kolega " + std::to_string(int(c.kolega)));
        resetFile();
        frmKvarely* w = open(QStringLiteral("upravit"), 2);
        ASSERT_TRUE(w);

        auto kolega = startKolega();
        if (c.kolega == Kolega::Edits) {
            ASSERT_EQ(ask(*kolega, QStringLiteral("upravit 2")), QStringLiteral("saved"));
        } else {
            ASSERT_EQ(ask(*kolega, QStringLiteral("vymazat 2")), QStringLiteral("saved"));
            ASSERT_EQ(ask(*kolega, QStringLiteral("novy")), QStringLiteral("reserved 2"));
            ASSERT_TRUE(ask(*kolega, QStringLiteral("ukol")).startsWith(QLatin1String("ukol ")));
            ASSERT_EQ(ask(*kolega, QStringLiteral("ulozit")), QStringLiteral("saved"));
        }
        kolega->closeWriteChannel();
        const QStringList out = finish(*kolega);
        ASSERT_EQ(kolega->exitCode(), 0) << out.join('\n').toStdString();
        const QStringList before = tasksOf(2);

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
        EXPECT_TRUE(isOpen());
        w->cmdStorno.userClick();
        EXPECT_EQ(tasksOf(2), after);
    }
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
        w = open(QStringLiteral("novy"));
        ASSERT_TRUE(w);
        w->txtKvarel.setText(QStringLiteral("nový od A"));
        w->cmbCinnost.setText(QStringLiteral("Údržba"));
        w->cmbStredisko.setText(QStringLiteral("Dílna"));
        w->cmdUlozit.userClick();
        ASSERT_FALSE(isOpen());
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
    auto kolega = startKolega();
    // Each round this copy edits kvarel 2 while the other copy deletes it and
    // saves a new kvarel under number 2 (the same user on the same day every
    // round): this copy saves after the delete, after the new save, or at
    // once, racing both.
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
            tell(*kolega, QStringLiteral("novy nový od B %1").arg(r));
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
        EXPECT_EQ(field(2, "kvarel").toString(), QStringLiteral("nový od B %1").arg(r));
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
