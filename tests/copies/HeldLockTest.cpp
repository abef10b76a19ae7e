// Every window and saving command of the program while another copy holds
// the file past the busy timeout: a window whose load cannot read its table
// does not open, a save is refused with the busy message (never as a missing
// right or a row failure), the window keeps what was typed, and nothing is
// written.
#include "codelists/CodeList.h"
#include "codelists/CodeListEditForm.h"
#include "codelists/CodeListForms.h"
#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "evaluation/HodnoceniForms.h"
#include "evaluation/HodnoceniVForms.h"
#include "evaluation/frmHodnoceni.h"
#include "evaluation/frmHodnoceniV.h"
#include "evaluation/frmHranice.h"
#include "register/OverviewForms.h"
#include "register/TaskForms.h"
#include "register/frmKvarelyNastUloz.h"
#include "register/frmUkoly.h"
#include "register/record/KvarelForms.h"
#include "register/record/frmKvarely.h"
#include "security/SecurityForms.h"
#include "security/frmAdmiPrav.h"
#include "security/frmAdmiSkupina.h"
#include "security/frmAdmiSkupinaAdd.h"
#include "security/frmChPassw.h"
#include "security/frmUzivatele.h"
#include "security/frmUzivateleAdd.h"
#include "settings/SettingNameDialogs.h"
#include "settings/frmNastaveni.h"
#include "shell/MDIKvarely.h"
#include "shell/MenuCommands.h"
#include "shell/Startup.h"
#include "support/ChildProcess.h"
#include "support/CopiedDatabase.h"
#include "support/HeldLock.h"
#include "support/ShortBusyTimeout.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace zrv::test {
namespace {

// The overview as the record window reads it: column 0 of the current row
// holds the kvarel's number.
class OverviewStandIn : public Form {
public:
    // Registered under the overview's name, so the record window's lookup by that name finds this
    // form.
    OverviewStandIn() : Form(QStringLiteral("frmKvarelyGrid")) {}
    Grid grdKvar{this, QStringLiteral("grdKvar")};
};

// The rows of every table a command may write, for "nothing was written".
QString contents(Database& db) {
    // Every table a saving command below may touch; equal text before and after means no row
    // changed.
    return tableRows(db, {"hodnoceni", "vypocet", "kvarely", "legislativa", "ukoly", "skupiny", "uzivatele",
                          "strediska", "nastavenih", "nastaveniv", "kvarnastaveni"});
}

// The program with every window registered, on a copy of a created file,
// the administrator logged in; the kvarel 1 stored with one task.
class Program : public LoggedInBench<> {
public:
    // Registers every window group and then the overview form, and shows the main window before
    // any test step runs.
    Program() {
        ctx.st.NastCis = QStringLiteral("moje");
        ctx.st.NastHod = QStringLiteral("doporučené");
        registerShellForms(ctx);
        registerHodnoceniForms(ctx);
        registerHodnoceniVForms(ctx);
        registerSecurityForms(ctx);
        registerSettingsForms(ctx);
        registerCodeListForms(ctx);
        registerKvarelForms(ctx);
        registerTaskForms(ctx);
        registerOverviewForms(ctx);
        // Registered after the real window groups, so showing "frmKvarelyGrid" builds this form.
        ctx.forms.registerForm(QStringLiteral("frmKvarelyGrid"), [] { return std::make_unique<OverviewStandIn>(); });
        ctx.forms.show(MDIKvarely::kName);
        // Kvarel 1 stored complete, with klasifikace 240, so the edit windows have a row to load.
        db().execute(QStringLiteral(
            "INSERT INTO kvarely (id, stredisko, cinnost, slozka, kvarel, dopad, monitoring, vazba, hodnoceni1, "
            "hodnoceni2, hodnoceni3, klasifikace, nuzivatel, ndatum) VALUES (1, 'Dílna', 'Údržba', 'Voda', "
            "'Únik oleje', 'Znečištění', 'Měsíčně', 0, 'často', 'budoucnost', 'závažná', 240, 'tvurce', "
            "'2001-03-05')"));
        // One task for kvarel 1, so the record window's task grid has a row 1 to make current.
        db().execute(
            QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) "
                           "VALUES (1, '2030-01-02', 'Novák', 'Vyměnit těsnění')"));
    }

    template <typename F>
    F* show(const QString& name) {
        // Null when the window did not load or is of another type.
        return dynamic_cast<F*>(ctx.forms.show(name));
    }
    // The overview's current row names kvarel `id`, the action chosen.
    void pointOverviewAt(int id, const QString& action) {
        auto* overview = show<OverviewStandIn>(QStringLiteral("frmKvarelyGrid"));
        // Two rows by two columns; the id goes into row 1, column 0, and row 1 becomes the current
        // row.
        overview->grdKvar.setSize(2, 2);
        overview->grdKvar.setText(1, 0, QString::number(id));
        overview->grdKvar.setCurrent(1, 1);
        ctx.st.KvarAkce = action;
    }
    // The record window on kvarel 1 as the overview's popup opens it.
    frmKvarely* record(const QString& action) {
        pointOverviewAt(1, action);
        return show<frmKvarely>(frmKvarely::kName);
    }
    // As a menu item opens a window: a failure is the command's message.
    bool openByCommand(const QString& name) {
        // runCommand turns a failure into the command's message; whether the window stayed loaded
        // is the real result, since a failed load can leave none.
        runCommand(ctx, [&] { ctx.forms.show(name); });
        return ctx.forms.isLoaded(name);
    }
};

using Lock = HeldLock::Kind;

// The busy message, alone or after the window's own sentence.
void expectBusy(ScriptedDialogs& dialogs) { dialogs.expectMessage(busyMessage(), Answer::Ok, true); }

TEST(HeldLock, AWindowWhoseLoadCannotReadItsTableDoesNotOpen) {
    // Scoped to the test body, so the busy wait ends soon once the held lock blocks a read.
    const ShortBusyTimeout shortTimeout(300);
    struct Case {
        QString window;
        std::function<void(Program&)> prepare;  // what the user did before
    };
    // Each window with the steps a user takes before opening it; the task window needs the record
    // window open on task row 1.
    const Case cases[] = {
        {frmHodnoceni::kName, {}},
        {frmHodnoceniV::kName, {}},
        {frmKvarely::kName, [](Program& p) { p.pointOverviewAt(1, QStringLiteral("upravit")); }},
        {frmUkoly::kName,
         [](Program& p) {
             p.record(QStringLiteral("upravit"))->grdUkoly.setCurrent(1, 1);
             p.ctx.st.UkolAkce = QStringLiteral("upravit");
         }},
    };
    // A fresh Program for each case, so one case's open windows and scripted answers cannot reach
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        Program p;
        if (c.prepare) c.prepare(p);
        const QString before = contents(p.db());
        {
            // Held only inside this block; the contents are compared after it ends, once the lock
            // is released.
            const HeldLock held(p.db().path(), Lock::Exclusive);
            expectBusy(p.dialogs);
            EXPECT_FALSE(p.openByCommand(c.window));
            ASSERT_FALSE(p.dialogs.messages().empty());
            // The busy text may follow the window's own sentence, so only the end is checked.
            EXPECT_TRUE(p.dialogs.messages().back().text.endsWith(busyMessage()))
                << p.dialogs.messages().back().text.toStdString();
        }
        EXPECT_EQ(contents(p.db()), before);
    }
}

// A lock held with HeldLock's default kind, as another copy holds it during its save: each window
// must still load, with no message.
TEST(HeldLock, AWindowLoadsWhileAnotherCopyIsInTheMiddleOfASave) {
    const ShortBusyTimeout shortTimeout(300);
    for (const QString& window : {frmHodnoceni::kName, frmHodnoceniV::kName, frmKvarely::kName}) {
        SCOPED_TRACE(window.toStdString());
        Program p;
        p.pointOverviewAt(1, QStringLiteral("upravit"));
        const HeldLock held(p.db().path());
        EXPECT_TRUE(p.openByCommand(window));
        EXPECT_TRUE(p.dialogs.messages().empty());
    }
}

// One saving command: its window made ready before the other copy takes the
// lock, then the command; `form` is the window that must stay open.
struct SavingCommand {
    // Used in the trace label of each run.
    const char* label;
    // The kinds of lock the command is run under, one fresh Program per kind.
    std::vector<Lock> locks;  // the locks that keep it from its data
    // Makes the window ready and returns its name, which must still be loaded after the failed
    // save.
    std::function<QString(Program&)> prepare;
    std::function<void(Program&)> run;
    // What is asked before the failure while readers are let in.
    std::function<void(Program&)> askedFirst = {};
};

// Eleven commands run under both kinds of lock and the threshold under Exclusive alone: 23 runs.
std::vector<SavingCommand> savingCommands() {
    const std::vector<Lock> all = {Lock::Write, Lock::Exclusive};
    return {
        {"scales", all,
         [](Program& p) {
             p.show<frmHodnoceni>(frmHodnoceni::kName)->txtPopis(1).userEdit(QStringLiteral("velmi často"));
             return frmHodnoceni::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmHodnoceni>(frmHodnoceni::kName)->cmdUlozit.userClick(); }},
        {"algorithms", all,
         [](Program& p) {
             p.show<frmHodnoceniV>(frmHodnoceniV::kName);
             return frmHodnoceniV::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmHodnoceniV>(frmHodnoceniV::kName)->cmdUlozit.userClick(); }},
        // The threshold is kept in the settings store: only its right is read.
        {"threshold",
         {Lock::Exclusive},
         [](Program& p) {
             p.show<frmHranice>(frmHranice::kName)->txtHranice.userEdit(QStringLiteral("150"));
             return frmHranice::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmHranice>(frmHranice::kName)->cmdUlozit.userClick(); }},
        {"own setting", all,
         [](Program& p) {
             p.ctx.st.RezimNastaveni = QStringLiteral("vlastni");
             p.show<frmNastaveni>(frmNastaveni::kName)->chkHodnoceni.userClick();
             return frmNastaveni::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmNastaveni>(frmNastaveni::kName)->cmdUlozit.userClick(); },
         [](Program& p) {
             // Scripts the name dialog the save opens, typing a name and confirming it.
             p.dialogs.expectModal(frmNastaveniNazev::kName, [](Form& f) {
                 auto& d = static_cast<frmNastaveniNazev&>(f);
                 d.txtNazevNastaveni.userEdit(QStringLiteral("Moje"));
                 d.cmdOK.userClick();
             });
         }},
        {"code-list item", all,
         [](Program& p) {
             p.ctx.st.StreAkce = QStringLiteral("novy");
             // Opens the first code list's edit form for a new item.
             auto* e = p.show<CodeListEditForm>(codeLists()[0].editForm);
             e->txtPolozka.userEdit(QStringLiteral("Nová položka"));
             return codeLists()[0].editForm;
         },
         [](Program& p) { p.ctx.forms.find<CodeListEditForm>(codeLists()[0].editForm)->cmdUlozit.userClick(); }},
        {"record window", all,
         [](Program& p) {
             p.record(QStringLiteral("upravit"))->txtKvarel.userEdit(QStringLiteral("Únik nafty"));
             return frmKvarely::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmKvarely>(frmKvarely::kName)->cmdUlozit.userClick(); }},
        {"task window", all,
         [](Program& p) {
             frmKvarely* record = p.record(QStringLiteral("upravit"));
             record->grdUkoly.setCurrent(1, 1);
             p.ctx.st.UkolAkce = QStringLiteral("upravit");
             p.show<frmUkoly>(frmUkoly::kName)->txtUkol.userEdit(QStringLiteral("Vyměnit hadici"));
             return frmUkoly::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmUkoly>(frmUkoly::kName)->cmdUlozit.userClick(); }},
        {"add group", all,
         [](Program& p) {
             p.show<frmAdmiSkupinaAdd>(frmAdmiSkupinaAdd::kName)->txtSkupina.userEdit(QStringLiteral("Sklad"));
             return frmAdmiSkupinaAdd::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmAdmiSkupinaAdd>(frmAdmiSkupinaAdd::kName)->cmdUlozit.userClick(); }},
        {"add user", all,
         [](Program& p) {
             auto* add = p.show<frmUzivateleAdd>(frmUzivateleAdd::kName);
             add->txtLogin.userEdit(QStringLiteral("eva"));
             add->txtPassword.userEdit(QStringLiteral("heslo"));
             add->cboSkupina.userPick(int(add->cboSkupina.items().indexOf(QStringLiteral("users"))));
             return frmUzivateleAdd::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmUzivateleAdd>(frmUzivateleAdd::kName)->cmdUlozit.userClick(); }},
        {"rights editor", all,
         [](Program& p) {
             auto* groups = p.show<frmAdmiSkupina>(frmAdmiSkupina::kName);
             groups->lstSkupiny.userPick(int(groups->lstSkupiny.items().indexOf(QStringLiteral("users"))));
             // As "Práva" opens it, without waiting in its modal loop.
             p.ctx.st.NovaSkupina = false;
             p.show<frmAdmiPrav>(frmAdmiPrav::kName)->chkHPopis.userClick();
             return frmAdmiPrav::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmAdmiPrav>(frmAdmiPrav::kName)->cmdOk.userClick(); }},
        {"password change", all,
         [](Program& p) {
             auto* f = p.show<frmChPassw>(frmChPassw::kName);
             f->txtOldPassw.userEdit(QString());
             f->txtNewPassw.userEdit(QStringLiteral("tajne"));
             f->txtNewPasswC.userEdit(QStringLiteral("tajne"));
             return frmChPassw::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmChPassw>(frmChPassw::kName)->cmdOk.userClick(); }},
        {"named layout", all,
         [](Program& p) {
             auto* f = p.show<frmKvarelyNastUloz>(frmKvarelyNastUloz::kName);
             // An empty name means the window did not open, and the loaded check in the test then
             // fails for this command.
             if (!f) return QString();
             f->cmbNastaveni.userEdit(QStringLiteral("Moje sloupce"));
             return frmKvarelyNastUloz::kName;
         },
         [](Program& p) { p.ctx.forms.find<frmKvarelyNastUloz>(frmKvarelyNastUloz::kName)->cmdOk.userClick(); }},
    };
}

TEST(HeldLock, EverySavingCommandReportsTheBusyFileAndKeepsTheWindowOpen) {
    const ShortBusyTimeout shortTimeout(300);
    for (const SavingCommand& c : savingCommands()) {
        for (const Lock lock : c.locks) {
            SCOPED_TRACE(std::string(c.label) + (lock == Lock::Exclusive ? ", exclusive" : ", write"));
            Program p;
            const QString window = c.prepare(p);
            ASSERT_TRUE(p.ctx.forms.isLoaded(window));
            // Every answer scripted while preparing must already be used, so the busy answer
            // queued later is the only one left.
            ASSERT_TRUE(p.dialogs.done());
            // Messages shown so far, so the check below proves the command added one of its own.
            const size_t asked = p.dialogs.messages().size();
            const QString before = contents(p.db());
            {
                const HeldLock held(p.db().path(), lock);
                // Only under the Write lock does the command get as far as its own question before
                // failing, so that answer is queued only then.
                if (c.askedFirst && lock == Lock::Write) c.askedFirst(p);
                expectBusy(p.dialogs);
                c.run(p);
                ASSERT_GT(p.dialogs.messages().size(), asked);
                const Message& m = p.dialogs.messages().back();
                // Either the busy text alone or the window's own sentence ending in ". " followed
                // by it.
                EXPECT_TRUE(m.text == busyMessage() || m.text.endsWith(QStringLiteral(". ") + busyMessage()))
                    << m.text.toStdString();
                EXPECT_EQ(m.icon, Icon::Exclamation);
                // The window stays loaded, so what was typed is still in it.
                EXPECT_TRUE(p.ctx.forms.isLoaded(window));
            }
            // Read after the lock is released: the command wrote nothing.
            EXPECT_EQ(contents(p.db()), before);
        }
    }
}

TEST(HeldLock, AMainWindowThatCannotReadTheRightsSaysSoOnceAndGrantsNothing) {
    const ShortBusyTimeout shortTimeout(300);
    Program p;
    // Unloaded first, so the show below loads the main window again while the lock is held.
    p.ctx.forms.unload(MDIKvarely::kName);
    const HeldLock held(p.db().path(), Lock::Exclusive);
    expectBusy(p.dialogs);
    auto* main = p.show<MDIKvarely>(MDIKvarely::kName);
    ASSERT_TRUE(main);
    // Exactly one message: the load reports the unreadable rights once.
    EXPECT_EQ(p.dialogs.messages().size(), 1u);
    // Menus that need rights stay disabled when the rights could not be read.
    for (const char* item : {"mnuSkupiny", "mnuHodnoceniPopis", "mnuKvarTisk", "mnuVlastNast"})
        EXPECT_FALSE(main->menu(QLatin1String(item))->enabled()) << item;
    // The timer's tick stays silent; the next one after the lock applies.
    main->tmrPrava_Timer();
    // Still one message after the timer tick, so the tick adds none while the lock is held.
    EXPECT_EQ(p.dialogs.messages().size(), 1u);
}

}  // namespace
}  // namespace zrv::test
