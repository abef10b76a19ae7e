// A new kvarel with tasks, not saved, while another copy of the program, a
// real process, holds the file's write lock past the busy wait, or while the
// engine refuses to delete them: Storno cannot remove the tasks, says so, and
// leaves the window open as it was, its task window usable, for the next
// Storno; once nothing stands in the way, Storno removes every task the
// window waited with and closes it. When the program itself closes the window
// (its main window closes, another file is chosen), the window goes, its
// tasks stay, and the message shows once. A close of every window that ran
// before the kvarel was opened (the exit refused, the file chosen again)
// changes none of this.
#include "common/FailureMessages.h"
#include "copies/RecordCopy.h"
#include "shell/DatabaseChoice.h"
#include "shell/Login.h"
#include "shell/MDIKvarely.h"
#include "shell/frmLogin.h"
#include "support/HeldLock.h"
#include "support/ShortBusyTimeout.h"
#include "support/TableRows.h"
#include "support/TempDir.h"

#include <optional>

namespace zrv::test {
namespace {

const QString kNotRemoved = QStringLiteral("Dílčí úkoly neuloženého kvarelu nelze odstranit. ") + busyMessage();
const QString kDateMessage = QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !");

// How the window is closed once Storno has been refused.
enum class Closing {
    Storno,          // Storno again, after the other copy let the lock go
    MainWindow,      // the main window closes while the lock is held
    DatabaseChoice,  // another file is chosen while the lock is held
};

// This copy on a file of its own, with the main window; its connection waits
// only briefly for another copy's lock. Kvarel 1 stands with a task.
class BusyFile {
public:
    BusyFile() {
        AppState& st = copy.ctx.st;
        st.NastCis = QStringLiteral("moje");
        st.NastHod = QStringLiteral("doporučené");
        copy.ctx.forms.show(MDIKvarely::kName);
        db().execute(
            QStringLiteral("INSERT INTO kvarely (id, kvarel, stredisko, cinnost, dopad, vazba, nuzivatel, ndatum) "
                           "VALUES (1, 'první', 'Dílna', 'Údržba', 'Hluk', 0, 'tvurce', '2001-03-05')"));
        db().execute(
            QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) "
                           "VALUES (1, '2030-01-02', 'Novák', 'úkol prvního')"));
    }
    Database& db() { return *copy.ctx.st.db; }
    qint64 tasksUnder(qint64 number) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ukoly WHERE id_kvarelu = ?"), {number}).toLongLong();
    }

    TempDir dir;
    const QString path = copyCreatedFile(dir);
    const ShortBusyTimeout shortTimeout{300};
    RecordCopy copy{Database::open(path, defaultDatabasePassword())};
};

// What keeps the tasks from being removed.
enum class Cause {
    Busy,    // another copy holds the file's write lock
    Engine,  // the engine refuses the delete
};

// What the program did before the new kvarel's window was opened; each ran
// the program's close of every window.
enum class Before {
    Nothing,
    ExitRefused,     // "Ne" to the exit question of the main window
    FileChosenAgain  // "Nastavení databáze" chose the open file; the administrator logged in again
};

// One case: a fatal failure ends it alone.
void refusedStornoThen(Closing closing, Cause cause, Before earlier) {
    BusyFile t;
    ScriptedDialogs& dialogs = t.copy.dialogs;
    AppState& st = t.copy.ctx.st;
    if (earlier == Before::ExitRefused) {
        st.NastCis = QStringLiteral("nedefinované");
        dialogs.expectMessage(QStringLiteral("Chcete přesto aplikaci ZRV ukončit?"), Answer::No, true);
        EXPECT_FALSE(t.copy.ctx.forms.unload(MDIKvarely::kName));
        ASSERT_TRUE(t.copy.ctx.forms.isLoaded(MDIKvarely::kName));
    } else if (earlier == Before::FileChosenAgain) {
        registerLoginForms(t.copy.ctx, [] { return QString(); });
        dialogs.expectFile(t.path);
        dialogs.expectMessage(QStringLiteral("Proběhne přihlášení k nově zvolené databázi"));
        chooseDatabase(t.copy.ctx);
        dialogs.expectModal(frmLogin::kName, [](Form& f) {
            auto& login = static_cast<frmLogin&>(f);
            login.txtUserName.userEdit(QStringLiteral("Administrator"));
            login.txtPassword.userEdit(QString());
            login.cmdOK.userClick();
        });
        logIn(t.copy.ctx);
        ASSERT_TRUE(st.Prihlasen);
        ASSERT_EQ(st.db->path(), t.path);
    }
    ASSERT_TRUE(dialogs.done());
    const QString before = tableRows(t.db(), {"kvarely", "ukoly"});
    frmKvarely* w = t.copy.openNew();
    ASSERT_TRUE(w);
    RecordCopy::fillRequired(*w, QStringLiteral("nový"));
    t.copy.addTask(QStringLiteral("úkol 1"));
    const std::optional<qint64> waiting = w->tasksNumber();
    ASSERT_TRUE(waiting);
    ASSERT_EQ(t.copy.listedTasks(*w), QStringList{"úkol 1"});

    std::optional<HeldLock> held;
    const QString trigger = QStringLiteral(
        "CREATE TRIGGER zadny_vymaz BEFORE DELETE ON ukoly "
        "BEGIN SELECT RAISE(ABORT, 'vymaz odmitnut'); END");
    if (cause == Cause::Busy)
        held.emplace(t.path);
    else
        t.db().execute(trigger);
    const auto expectNotRemoved = [&] {
        if (cause == Cause::Busy)
            dialogs.expectMessage(kNotRemoved);
        else
            dialogs.expectMessage(QStringLiteral("Dílčí úkoly neuloženého kvarelu nelze odstranit: "), Answer::Ok,
                                  true);
    };
    const auto release = [&] {
        if (held)
            held->release();
        else
            t.db().execute(QStringLiteral("DROP TRIGGER zadny_vymaz"));
    };
    // Refused twice: each Storno tries again, and each says so once.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        const size_t shown = dialogs.messages().size();
        expectNotRemoved();
        w->cmdStorno.userClick();
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(dialogs.messages().size() - shown, 1u);
        // Open as it was: the same window, its kvarel, its state of being
        // open, its tasks under their number.
        ASSERT_EQ(t.copy.record(), w);
        EXPECT_TRUE(st.KvarOtevren);
        EXPECT_EQ(w->txtKvarel.text(), QStringLiteral("nový"));
        EXPECT_EQ(w->tasksNumber(), waiting);
        EXPECT_EQ(t.tasksUnder(*waiting), 1);
        EXPECT_EQ(t.copy.listedTasks(*w), QStringList{"úkol 1"});
    }
    // Its date boxes are still checked when they lose the focus.
    w->medTermin.userEdit(QStringLiteral("12.0_.____"));
    dialogs.expectMessage(kDateMessage);
    w->medTermin.userLostFocus();
    EXPECT_TRUE(dialogs.done());
    w->medTermin.userEdit(QStringLiteral("__.__.____"));

    const size_t shown = dialogs.messages().size();
    if (closing == Closing::Storno) {
        release();
        // A task saved now waits under the same number.
        t.copy.addTask(QStringLiteral("úkol 2"));
        EXPECT_FALSE(t.copy.ctx.forms.isLoaded(frmUkoly::kName));
        EXPECT_EQ(w->tasksNumber(), waiting);
        EXPECT_EQ(t.copy.listedTasks(*w), (QStringList{"úkol 1", "úkol 2"}));
        w->cmdStorno.userClick();
        EXPECT_FALSE(t.copy.record());
        EXPECT_EQ(t.tasksUnder(*waiting), 0);
        EXPECT_EQ(tableRows(t.db(), {"kvarely", "ukoly"}), before);
        EXPECT_EQ(dialogs.messages().size(), shown);
    } else {
        if (closing == Closing::MainWindow) {
            expectNotRemoved();
            EXPECT_TRUE(t.copy.ctx.forms.unload(MDIKvarely::kName));
            EXPECT_FALSE(t.copy.ctx.forms.isLoaded(MDIKvarely::kName));
        } else {
            dialogs.expectFile(t.dir.path(QStringLiteral("jina.mdb")));
            dialogs.expectMessage(QStringLiteral("Proběhne přihlášení k nově zvolené databázi"));
            expectNotRemoved();
            chooseDatabase(t.copy.ctx);
            // The program goes on with a new main window.
            EXPECT_TRUE(t.copy.ctx.forms.isLoaded(MDIKvarely::kName));
        }
        EXPECT_TRUE(dialogs.done());
        EXPECT_FALSE(t.copy.record());
        EXPECT_FALSE(st.KvarOtevren);
        const bool choice = closing == Closing::DatabaseChoice;
        EXPECT_EQ(dialogs.messages().size() - shown, choice ? 2u : 1u);
        // The tasks stay, as those of a copy that was killed.
        release();
        EXPECT_EQ(t.tasksUnder(*waiting), 1);
    }
}

TEST(BusyStorno, TheTasksOfANewKvarelGoWithItsWindowOrStayWhenTheProgramClosesIt) {
    const struct {
        Closing closing;
        Cause cause;
        Before earlier = Before::Nothing;
    } cases[] = {
        {Closing::Storno, Cause::Busy},
        {Closing::Storno, Cause::Engine},
        {Closing::MainWindow, Cause::Busy},
        {Closing::MainWindow, Cause::Engine},
        {Closing::DatabaseChoice, Cause::Busy},
        {Closing::Storno, Cause::Busy, Before::ExitRefused},
        {Closing::Storno, Cause::Busy, Before::FileChosenAgain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.closing)) + "/" + std::to_string(int(c.cause)) + "/" +
                     std::to_string(int(c.earlier)));
        refusedStornoThen(c.closing, c.cause, c.earlier);
    }
}

}  // namespace
}  // namespace zrv::test
