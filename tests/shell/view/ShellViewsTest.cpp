// The shell's windows through their widgets, offscreen: the main window with
// its menus and status bar, a command run from the menu, and the small
// windows with their bound controls.
#include "common/Context.h"
#include "common/Dates.h"
#include "common/SettingsStore.h"
#include "common/view/Binders.h"
#include "common/view/FormHost.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/frmAnimCopy.h"
#include "shell/frmKalendar.h"
#include "shell/frmNastDoc.h"
#include "shell/view/ShellViews.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>

namespace zrv {
namespace {

// A form named frmKvarely whose only control is the date box medTermin, into which the calendar
// writes the picked day.
class DateBoxWindow : public Form {
public:
    DateBoxWindow() : Form(QStringLiteral("frmKvarely")) {}
    MaskedDateBox medTermin{this, QStringLiteral("medTermin")};
};

// The constructor registers the shell forms, their views on the host and the frmKvarely form, and
// runs Main last, so every test starts with the main window and its widgets in place.
class ShellViewsTest : public ::testing::Test {
protected:
    ShellViewsTest() {
        registerShellForms(ctx);
        registerShellViews(host, ctx);
        ctx.forms.registerForm(QStringLiteral("frmKvarely"), [] { return std::make_unique<DateBoxWindow>(); });
        Main(ctx);
    }
    // Gives null when the form is not loaded or its window is not a QMainWindow.
    QMainWindow* mainWindow() { return qobject_cast<QMainWindow*>(host.windowOf(ctx.forms.find(MDIKvarely::kName))); }
    QWidget* viewOf(const QString& form) { return host.viewOf(ctx.forms.find(form)); }
    template <typename T>
    T* widget(const QString& form, const char* name) {
        QWidget* view = viewOf(form);
        return view ? view->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    test::TempDir dir;
    MemorySettingsStore settings;
    test::ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
    FormHost host{ctx.forms};
};

TEST_F(ShellViewsTest, MainWindowShowsItsMenusAndStatusBarAndOpensAboutFromTheMenu) {
    QMainWindow* main = mainWindow();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->windowTitle(), "Pelotrix");
    // 9915 twips are turned into pixels for the window's own screen, so the check holds at any
    // screen resolution.
    EXPECT_EQ(main->width(), twipsToPixels(9915, main));
    EXPECT_FALSE(main->windowIcon().isNull());
    QStringList menus;
    for (QAction* a : main->menuBar()->actions())
        if (a->isVisible()) menus << a->text();
    // Only visible top-level menus count; before any login these two are the only ones.
    EXPECT_EQ(menus, (QStringList{"Nastavení", "Nápověda"}));
    auto* panel2 = main->statusBar()->findChild<QLabel*>(QStringLiteral("stbMdi_panel2"));
    ASSERT_TRUE(panel2);
    EXPECT_EQ(panel2->text(), "Aktuální nastavení (hodnoceni/číselníky) : nedefinované/nedefinované");

    main->findChild<QAction*>(QStringLiteral("mnuKvarty"))->trigger();
    auto* sub = qobject_cast<QMdiSubWindow*>(host.windowOf(ctx.forms.find(QStringLiteral("frmAbout"))));
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->windowTitle(), "About ZRV");
    // The About window is an MDI child without minimize or maximize buttons.
    EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(widget<QLabel>(QStringLiteral("frmAbout"), "lblVersion")->text(), "Verze : 2.1.12");
    EXPECT_EQ(widget<QPushButton>(QStringLiteral("frmAbout"), "cmdSysInfo")->text(), "&System Info...");
    // Escape presses the dialog's cancel button, which is its OK button, and that unloads the
    // form.
    QTest::keyClick(viewOf(QStringLiteral("frmAbout")), Qt::Key_Escape);  // the cancel button is OK
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmAbout")));
}

// The documents window has a fixed size of 3930×3825 twips; a current folder with a deep path and
// a long folder name beside it must neither widen it nor cut the folder list down to fewer than
// seven rows.
TEST_F(ShellViewsTest, DocumentsWindowKeepsItsSizeAndItsFolderListShowsSeveralRows) {
    // Folders with long names must not widen the window.
    for (const char* name : {"a/b/c/d", "velmi_dlouhy_nazev_slozky_s_dokumenty_strediska_kotelna"})
        QDir(dir.root()).mkpath(QLatin1String(name));
    ctx.st.Dokumenty = QDir::toNativeSeparators(QDir(dir.root()).filePath(QStringLiteral("a/b/c/d")));
    ctx.forms.show(frmNastDoc::kName);
    QWidget* window = host.windowOf(ctx.forms.find(frmNastDoc::kName));
    ASSERT_TRUE(window);
    // The width can still differ right after show, so the test waits until it reaches the fixed
    // value before checking both sizes.
    test::waitUntil([window] { return window->width() == twipsToPixels(3930, window); });
    EXPECT_EQ(window->width(), twipsToPixels(3930, window));
    EXPECT_EQ(window->height(), twipsToPixels(3825, window));
    auto* folders = widget<QListWidget>(frmNastDoc::kName, "dirDoc");
    ASSERT_TRUE(folders && folders->count() > 0);
    // The viewport's height divided by one row's height gives the whole rows in view, e.g. 140 px
    // / 20 px = 7.
    EXPECT_GE(folders->viewport()->height() / folders->sizeHintForRow(0), 7);
}

TEST_F(ShellViewsTest, DocumentsWindowOpensAFolderByDoubleClickAndTakesItWithOk) {
    QDir(dir.root()).mkpath(QStringLiteral("doc/zapisy"));
    const QString docs = QDir::toNativeSeparators(QDir(dir.root()).filePath(QStringLiteral("doc")));
    ctx.st.Dokumenty = docs;
    ctx.forms.show(frmNastDoc::kName);
    const QString name = frmNastDoc::kName;
    auto* drives = widget<QComboBox>(name, "drvDoc");
    auto* folders = widget<QListWidget>(name, "dirDoc");
    ASSERT_TRUE(drives && folders);
    EXPECT_GT(drives->count(), 0);
    // The current folder's item carries its full native path as a tooltip.
    EXPECT_EQ(folders->currentItem()->toolTip(), docs);
    const QList<QListWidgetItem*> found = folders->findItems(QStringLiteral("zapisy"), Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1);
    // A single click only highlights; the double click opens.
    const QPoint at = folders->visualItemRect(found.front()).center();
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The 20 ms wait lets the click's events be handled; afterwards the path must still be the
    // starting folder.
    QTest::qWait(20);
    EXPECT_EQ(ctx.forms.find<frmNastDoc>(name)->dirDoc.path(), docs);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(20);
    QTest::mouseClick(widget<QPushButton>(name, "cmdOK"), Qt::LeftButton);
    // OK stores the opened folder with native separators, both in the state and in the settings.
    EXPECT_EQ(ctx.st.Dokumenty, QDir::toNativeSeparators(QDir(dir.root()).filePath(QStringLiteral("doc/zapisy"))));
    EXPECT_EQ(settings.read(keys::dokumenty), ctx.st.Dokumenty);
}

// The calendar opens on the date from the text box, as an application-modal top-level window;
// arrow keys only move the selection, and Return writes the day into the box and into DatumTermin;
// closing the window unloads its form.
TEST_F(ShellViewsTest, CalendarIsAModalWindowOfItsOwnAndEnterPicksTheDay) {
    auto* record = dynamic_cast<DateBoxWindow*>(ctx.forms.show(QStringLiteral("frmKvarely")));
    record->medTermin.setText(QStringLiteral("05.03.2002"));
    openCalendar(ctx, QStringLiteral("termin"), record->medTermin.text(), true);
    QWidget* window = host.windowOf(ctx.forms.find(frmKalendar::kName));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->windowTitle(), "Kalendář");
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    auto* calendar = window->findChild<QCalendarWidget*>(QStringLiteral("cldDatum"));
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2002, 3, 5));
    QWidget* days = calendar->findChild<QAbstractItemView*>();
    ASSERT_TRUE(days);
    QTest::keyClick(days, Qt::Key_Right);  // moving is no pick
    EXPECT_EQ(record->medTermin.text(), "05.03.2002");
    QTest::keyClick(days, Qt::Key_Return);
    // One step right from 05.03.2002 gives 06.03.2002, written back as day.month.year.
    EXPECT_EQ(record->medTermin.text(), "06.03.2002");
    EXPECT_EQ(ctx.st.DatumTermin, QDate(2002, 3, 6));
    window->close();
    EXPECT_FALSE(ctx.forms.isLoaded(frmKalendar::kName));
}

// The progress window mirrors what its driver sets on prbAnim and lblAdmi; Storno only raises
// ExportStorno, and the frame has no close box, so the window stays loaded until the program
// unloads it.
TEST_F(ShellViewsTest, ProgressWindowFollowsItsDriverAndOnlyTheProgramClosesIt) {
    auto* progress = qobject_cast<frmAnimCopy*>(ctx.forms.show(frmAnimCopy::kName));
    ASSERT_TRUE(progress);
    const QString name = frmAnimCopy::kName;
    auto* bar = widget<QProgressBar>(name, "prbAnim");
    auto* line = widget<QLabel>(name, "lblAdmi");
    ASSERT_TRUE(bar && line);
    EXPECT_EQ(line->text(), "Popis");
    progress->prbAnim.setMin(0);
    // A QProgressBar whose minimum and maximum are both 0 shows a busy animation, so the widget
    // must keep a range wider than empty and sit at its start.
    progress->prbAnim.setMax(0);  // nothing to export: an empty bar, not "busy"
    EXPECT_GT(bar->maximum(), bar->minimum());
    EXPECT_EQ(bar->value(), bar->minimum());
    progress->prbAnim.setMax(8);
    progress->prbAnim.setValue(2);
    // 2 of 8 is a quarter; the widget's range need not match the driver's, so only the proportion
    // is checked.
    EXPECT_EQ(bar->value(), bar->maximum() / 4);
    progress->lblAdmi.setCaption(QStringLiteral("Probíhá export a formátování kvarelů. (2/8)"));
    EXPECT_EQ(line->text(), "Probíhá export a formátování kvarelů. (2/8)");

    QTest::mouseClick(widget<QPushButton>(name, "cmdStorno"), Qt::LeftButton);
    EXPECT_TRUE(ctx.st.ExportStorno);
    auto* sub = qobject_cast<QMdiSubWindow*>(host.windowOf(progress));
    ASSERT_TRUE(sub);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    sub->close();
    // Closing the MDI child does not unload the form; only the unload call below does.
    EXPECT_TRUE(ctx.forms.isLoaded(frmAnimCopy::kName));
    ASSERT_TRUE(ctx.forms.unload(progress));
}

TEST_F(ShellViewsTest, KontextShowsTheContentsPageInTheHelpWindow) {
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKontext"))->trigger();
    auto* browser = widget<QTextBrowser>(QStringLiteral("frmNapoveda"), "txtNapoveda");
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->source().toLocalFile().endsWith(QLatin1String("/obsah.html")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Cesta k dokumentům")));
    // Opening the help page raises no message through the dialogs.
    EXPECT_TRUE(dialogs.messages().empty());
}

// The help window opens active over the middle of the main window, and
// wholly on the screen when the main window stands near its edge.
TEST_F(ShellViewsTest, HelpWindowOpensInFrontOfTheMainWindowWhollyOnScreen) {
    QMainWindow* main = mainWindow();
    const QRect room = main->screen()->availableGeometry();
    // The main window gets half of the screen's free area in each direction.
    const QSize size(room.width() / 2, room.height() / 2);
    // Two placements: centred, and with the top-left corner a quarter of the size short of the
    // bottom-right corner, so three quarters of the window lie off screen; e.g. a 1920×1080 area
    // gives 960×540 placed at about (1680, 810).
    for (const QPoint& at : {room.center() - QPoint(size.width() / 2, size.height() / 2),
                             room.bottomRight() - QPoint(size.width() / 4, size.height() / 4)}) {
        main->setGeometry(QRect(at, size));
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        main->findChild<QAction*>(QStringLiteral("mnuKontext"))->trigger();
        QWidget* help = host.windowOf(ctx.forms.find(QStringLiteral("frmNapoveda")));
        ASSERT_TRUE(help);
        EXPECT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_TRUE(room.contains(help->frameGeometry()));
        // The centres are compared only when the main window lies wholly on screen, since
        // otherwise the help window is moved inside; 2 px allow for rounding.
        if (room.contains(main->frameGeometry())) {
            EXPECT_LE((help->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 2);
        }
        // Unloaded so the next placement opens a new help window.
        ctx.forms.unload(QStringLiteral("frmNapoveda"));
    }
}

}  // namespace
}  // namespace zrv
