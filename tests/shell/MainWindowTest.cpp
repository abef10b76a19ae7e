// The main window: its menus before and after a login, the exit question,
// the status bar, and the menu commands with the rights checked where they
// run.
#include "ShellFixture.h"
#include "shell/Help.h"
#include "shell/HelpWindow.h"
#include "shell/frmKalendar.h"

#include <QFileInfo>
#include <cstring>

namespace zrv {
namespace {

using test::ShellTest;
using test::StandInWindow;

// Text of the question asked on exit while settings are unsaved; the Konec test gives it to
// expectMessage before each click on mnuKvarelyKonec.
const QString kExitQuestion = QStringLiteral(
    "Nastavení číselníků nebo hodnocení není uloženo, nebo je nedefinované ! Chcete přesto aplikaci ZRV ukončit?");

// Names of the items that the menu bar shows, popups aside.
QStringList shownItems(MDIKvarely& main) {
    // Collects the names of the items that count as shown. Each item is walked up through
    // parentMenu to its outermost menu, and it is dropped if that menu is a popup, if it is a
    // separator, or if shownInMenus is false.
    QStringList names;
    for (MenuItem* m : main.findChildren<MenuItem*>()) {
        const MenuItem* top = m;
        // Climbing to the outermost menu excludes items at any depth under a popup, not only its
        // direct children.
        while (top->parentMenu())
            top = top->parentMenu();
        if (!main.popup(top->objectName()) && !m->isSeparator() && m->shownInMenus()) names << m->objectName();
    }
    // Sorting lets callers compare with an expected list, whatever order findChildren returns.
    names.sort();
    return names;
}

// Adds to ShellTest a way to reach the logged-in menus without a database file or the login
// dialog.
class MainWindowTest : public ShellTest {
protected:
    // Logged in as far as the menus and the exit question go.
    void showMenusAsAfterLogin() {
        mainWindow()->showAfterLogin();
        // showAfterLogin only reveals the menus. Clearing BezDotazuKonec afterwards lets
        // exitQuestionApplies ask, as it does after a real login.
        ctx.st.BezDotazuKonec = false;
    }
};

// There are three stored paths: empty, spaces only, and a real path. Only the last adds
// mnuPrihlaseni to the six items that always show, so a blank path counts as no path.
TEST_F(MainWindowTest, BeforeLoginOnlySettingsAndHelpShowAndLoginNeedsAStoredPath) {
    const QStringList always = {"mnuDatabaze", "mnuKontext",   "mnuKvarty",
                                "mnuNapoveda", "mnuNastaveni", "mnuVDatabaze"};
    const struct {
        const char* databaze;
        bool login;
    } cases[] = {{"", false}, {"   ", false}, {"/data/zrv.mdb", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.databaze);
        // The path is written before Main, because the menus are checked right after Main starts.
        settings.write(keys::databaze, QString::fromUtf8(c.databaze));
        Main(ctx);
        QStringList expected = always;
        if (c.login) expected << "mnuPrihlaseni";
        expected.sort();
        EXPECT_EQ(shownItems(*mainWindow()), expected);
        EXPECT_TRUE(ctx.forms.unload(mainWindow()));  // never asks before a login
    }
    // A hidden command does nothing, however it is reached.
    standIn(QStringLiteral("frmKvarelyGrid"));
    Main(ctx);
    mainWindow()->mnuKvarPreh.onClick();
    // Both the click handler and the rights timer run while the item is hidden. The StandInWindow
    // registered under frmKvarelyGrid would show any load.
    mainWindow()->tmrPrava_Timer();
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmKvarelyGrid")));
}

TEST_F(MainWindowTest, LoginShowsEveryMenuAndTheExitQuestionAppliesFromThenOn) {
    startWithDatabase();
    // Right after the start, before any login, the exit question does not apply.
    EXPECT_FALSE(mainWindow()->exitQuestionApplies());
    logInAs(QStringLiteral("Administrator"));
    // The expected list is built from the bar itself: every top menu that is not a popup, plus its
    // non-separator items one level down.
    QStringList all;
    for (MenuItem* m : mainWindow()->menuBar())
        if (!mainWindow()->popup(m->objectName())) {
            all << m->objectName();
            for (MenuItem* i : m->items())
                if (!i->isSeparator()) all << i->objectName();
        }
    all.sort();
    EXPECT_EQ(shownItems(*mainWindow()), all);
    EXPECT_FALSE(ctx.st.BezDotazuKonec);
    EXPECT_TRUE(mainWindow()->exitQuestionApplies());  // both names "nedefinované"
}

// No login happens here; the state fields are set directly. The question applies when either name
// equals "nedefinované" exactly. A capital first letter or a trailing space does not match, and
// "doporučené" with "Moje nastavení" never asks.
TEST_F(MainWindowTest, ExitQuestionComparesTheNamesExactlyAndOnlyAfterALogin) {
    Main(ctx);
    const struct {
        const char* nastHod;
        const char* nastCis;
        bool asks;
    } cases[] = {
        {"nedefinované", "doporučené", true},    {"doporučené", "nedefinované", true},
        {"doporučené", "Moje nastavení", false}, {"Nedefinované", "doporučené", false},
        {"nedefinované ", "doporučené", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nastHod);
        ctx.st.NastHod = QString::fromUtf8(c.nastHod);
        ctx.st.NastCis = QString::fromUtf8(c.nastCis);
        // Each case is checked twice. With BezDotazuKonec set, the names are ignored; with it
        // cleared, the names decide.
        ctx.st.BezDotazuKonec = true;  // nobody has logged in
        EXPECT_FALSE(mainWindow()->exitQuestionApplies());
        ctx.st.BezDotazuKonec = false;
        EXPECT_EQ(mainWindow()->exitQuestionApplies(), c.asks);
    }
}

TEST_F(MainWindowTest, KonecClosesTheOtherWindowsBeforeAskingAndNoKeepsTheProgramRunning) {
    startWithDatabase();
    logInAs(QStringLiteral("Administrator"));
    MDIKvarely* main = mainWindow();
    // Opens About, the documents window and the calendar. These three are the windows expected to
    // close before the question.
    main->mnuKvarty.userClick();
    main->mnuDokumenty.userClick();
    openCalendar(ctx, QStringLiteral("termin"), QStringLiteral("__.__.____"), true);
    QStringList closedBeforeQuestion;
    // A name is recorded only while no message has been shown yet, so the list holds just the
    // windows closed before the question.
    QObject::connect(&ctx.forms, &FormRegistry::formUnloaded, &ctx.forms, [&](Form* f) {
        if (dialogs.messages().empty()) closedBeforeQuestion << f->name();
    });

    dialogs.expectMessage(kExitQuestion, Answer::No);
    main->mnuKvarelyKonec.userClick();
    // After No the same main window is still registered, but the three windows closed earlier stay
    // closed.
    EXPECT_EQ(mainWindow(), main);
    closedBeforeQuestion.sort();
    EXPECT_EQ(closedBeforeQuestion, (QStringList{"frmAbout", "frmKalendar", "frmNastDoc"}));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const Message& m = dialogs.messages().front();
    EXPECT_EQ(m.title, "Neuložené nastavení");
    EXPECT_EQ(m.icon, Icon::Question);
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    // Yes is the default button of the question.
    EXPECT_EQ(m.defaultButton, Answer::Yes);

    dialogs.expectMessage(kExitQuestion, Answer::Yes);
    main->mnuKvarelyKonec.userClick();
    // With Yes the main window unloads and find returns null.
    EXPECT_EQ(mainWindow(), nullptr);
}

// activate fills both panels from AppState and resets the overview state.
TEST_F(MainWindowTest, ActivationWritesBothPanelsAndResetsTheOverviewState) {
    Main(ctx);
    AppState& st = ctx.st;
    st.AktUzivatel = QStringLiteral("novák");
    st.NastHod = QStringLiteral("doporučené");
    st.NastCis = QStringLiteral("Moje");
    st.PrehledTrideni = QStringLiteral("Kvarel");
    st.PrehledVzestupne = false;
    // The overview fields start away from their reset values, so each reset shows below.
    st.PrehledPotlacitZmenu = true;
    mainWindow()->activate();
    const StatusBar& bar = mainWindow()->stbMdi;
    EXPECT_EQ(bar.panelText(1), "Uživatel : novák");
    // Panel 2 joins the two setting names with a slash: "doporučené" and "Moje" give
    // "doporučené/Moje".
    EXPECT_EQ(bar.panelText(2), "Aktuální nastavení (hodnoceni/číselníky) : doporučené/Moje");
    EXPECT_EQ(bar.panelWidth(1), 3000);
    EXPECT_EQ(bar.panelWidth(2), 15600);
    EXPECT_TRUE(st.PrehledTrideni.isEmpty());
    EXPECT_TRUE(st.PrehledVzestupne);
    EXPECT_FALSE(st.PrehledPotlacitZmenu);
}

TEST_F(MainWindowTest, StatusBarToggleHidesAndShowsAndANewMainWindowShowsItAgain) {
    Main(ctx);
    showMenusAsAfterLogin();
    MDIKvarely* main = mainWindow();
    // Each click flips the bar's visibility and the item's check mark together. The third click
    // leaves the bar hidden before the window closes.
    main->mnuStatusBar.userClick();
    EXPECT_FALSE(main->stbMdi.visible());
    EXPECT_FALSE(main->mnuStatusBar.checked());
    main->mnuStatusBar.userClick();
    EXPECT_TRUE(main->stbMdi.visible());
    EXPECT_TRUE(main->mnuStatusBar.checked());
    main->mnuStatusBar.userClick();

    ctx.st.NastHod = ctx.st.NastCis = QString();  // as after a change of database: no question
    ASSERT_TRUE(ctx.forms.unload(main));
    Main(ctx);
    // A new main window shows the bar again, so a hidden bar is not carried over to the next
    // window.
    EXPECT_TRUE(mainWindow()->stbMdi.visible());
    EXPECT_TRUE(mainWindow()->mnuStatusBar.checked());
}

TEST_F(MainWindowTest, EachWindowCommandShowsItsWindowOnceAndWritesItsVariableFirst) {
    const struct {
        const char* item;
        const char* window;
        bool focus;
    } commands[] = {
        {"mnuKvarPreh", "frmKvarelyGrid", true},
        {"mnuUkoly", "frmUkolyGrd", true},
        {"mnuKvarTisk", "frmExportXls", false},
        {"mnuHodnoceniPopis", "frmHodnoceni", true},
        {"mnuHodnoceniVypocet", "frmHodnoceniV", true},
        {"mnuStrediska", "frmStreGrid", true},
        {"mnuCinnosti", "frmCinnGrid", true},
        {"mnuSlozky", "frmSlozkyGrid", true},
        {"mnuMonitoring", "frmMoniGrid", true},
        {"mnuPredpisy", "frmPredpisyGrid", true},
        {"mnuZdroje", "frmZdrojeGrid", true},
        {"mnuDopady", "frmDopadyGrid", true},
        {"mnuVlastNast", "frmNastaveni", true},
        {"mnuDokumenty", "frmNastDoc", true},
        {"mnuHranice", "frmHranice", true},
        {"mnuSkupiny", "frmAdmiSkupina", true},
        {"mnuUzivatele", "frmUzivatele", true},
        {"mnuZmena", "frmChPassw", false},
        {"mnuKvarty", "frmAbout", true},
    };
    // Only windows that nothing has registered yet get a StandInWindow. Windows the shell
    // registers itself, such as frmAbout, are tested as they are.
    for (const auto& c : commands)
        if (!ctx.forms.isRegistered(QString::fromLatin1(c.window))) standIn(QString::fromLatin1(c.window));
    Main(ctx);
    showMenusAsAfterLogin();
    MDIKvarely* main = mainWindow();
    for (const auto& c : commands) {
        SCOPED_TRACE(c.item);
        const QString window = QString::fromLatin1(c.window);
        MenuItem* item = main->menu(QString::fromLatin1(c.item));
        ASSERT_TRUE(item);
        item->userClick();
        Form* shown = ctx.forms.find(window);
        ASSERT_TRUE(shown);
        // focus is false for mnuKvarTisk and mnuZmena. Their windows are shown but do not become
        // the active child.
        EXPECT_EQ(ctx.forms.activeChild() == shown, c.focus);
        item->userClick();
        EXPECT_EQ(ctx.forms.find(window), shown);  // not loaded again
        // Only StandInWindows count their loads; a shell window is checked by identity alone.
        if (auto* s = standInWindow(window)) {
            EXPECT_EQ(s->loads, 1);
        }
    }

    // The settings window keeps the mode it loaded with; the variable follows
    // the last choice.
    EXPECT_EQ(ctx.st.RezimNastaveni, "vlastni");
    // The variable follows mnuDopoNast, but frmNastaveni is already open and is not loaded a
    // second time.
    main->mnuDopoNast.userClick();
    EXPECT_EQ(ctx.st.RezimNastaveni, "doporucene");
    EXPECT_EQ(standInWindow(QStringLiteral("frmNastaveni"))->loads, 1);
    // A Storno left over is withdrawn on every choice of the export.
    ctx.st.ExportStorno = true;
    // The export window is already loaded, yet the click still clears ExportStorno.
    main->mnuKvarTisk.userClick();
    EXPECT_FALSE(ctx.st.ExportStorno);
}

TEST_F(MainWindowTest, ACommandWhoseRightIsWithdrawnDoesNothingHoweverItIsReached) {
    // Only the StandInWindow of frmKvarely reads KvarAkce, so the action it loaded with can be
    // checked.
    for (const char* w : {"frmAdmiSkupina", "frmUkolyGrd", "frmKvarelyGrid", "frmKvarely"})
        standIn(QString::fromLatin1(w), std::strcmp(w, "frmKvarely") == 0 ? &ctx.st.KvarAkce : nullptr);
    startWithDatabase();
    addUser(QStringLiteral("novak"), QStringLiteral("users"));
    logInAs(QStringLiteral("novak"));
    MDIKvarely* main = mainWindow();
    ASSERT_FALSE(main->mnuSkupiny.enabled());  // the group holds no administrator right

    // Called directly, as a shortcut or a stale popup would.
    main->mnuSkupiny.onClick();
    main->mnuUkoly.onClick();
    // An item of the overview grid's popup. With its right withdrawn, KvarAkce stays empty and
    // frmKvarely is not loaded.
    main->menu(QStringLiteral("mnuKvarGrdNovy"))->onClick();
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmAdmiSkupina")));
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmUkolyGrd")));
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmKvarely")));
    EXPECT_TRUE(ctx.st.KvarAkce.isEmpty());

    // This group keeps the overview and the edit action, so the grid opens and frmKvarely loads
    // with "upravit".
    main->mnuKvarPreh.onClick();
    main->menu(QStringLiteral("mnuKvarGrdUpravit"))->onClick();
    EXPECT_TRUE(ctx.forms.isLoaded(QStringLiteral("frmKvarelyGrid")));
    EXPECT_EQ(standInWindow(QStringLiteral("frmKvarely"))->loadedAction, "upravit");
}

TEST_F(MainWindowTest, KontextOpensTheContentsOfTheShippedHelpBeforeAnyLogin) {
    Main(ctx);
    mainWindow()->mnuKontext.userClick();
    auto* help = ctx.forms.find<HelpWindow>(HelpWindow::kName);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->page(), helpPage(kHelpContents));
    QStringList pages;
    // Each of the four topics must resolve to an absolute path of an existing file. The count of 4
    // after removeDuplicates shows that no two topics share a page.
    for (int topic : {kHelpContents, kHelpOwnSettings, kHelpRecommendedSetting, kHelpDocuments}) {
        EXPECT_TRUE(QFileInfo(helpPage(topic)).isAbsolute());
        EXPECT_TRUE(QFileInfo(helpPage(topic)).isFile()) << helpPage(topic).toStdString();
        pages << helpPage(topic);
    }
    pages.removeDuplicates();
    EXPECT_EQ(pages.size(), 4);
    showHelp(ctx, kHelpDocuments);  // the open window moves to the topic
    EXPECT_EQ(ctx.forms.find<HelpWindow>(HelpWindow::kName), help);
    EXPECT_EQ(help->page(), helpPage(kHelpDocuments));
    // No error message is shown at any step, including the switch of topic.
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(MainWindowTest, DatabaseCreationUsesTheSharedFileDialogOfTheMainWindow) {
    Main(ctx);
    MDIKvarely* main = mainWindow();
    // cdlMain is one dialog object kept on the main window. mnuVDatabaze opens it with the file
    // name that is already set, and the scripted answer gives back no file.
    main->cdlMain.fileName = QStringLiteral("/data/predchozi.mdb");  // left by an earlier use
    dialogs.expectFile(std::nullopt);
    main->mnuVDatabaze.userClick();
    EXPECT_EQ(dialogs.lastFileState.fileName, "/data/predchozi.mdb");
    EXPECT_EQ(main->cdlMain.title, "Vytvoření nové databáze");
}

}  // namespace
}  // namespace zrv
