// Through the real windows, offscreen: a new kvarel from the overview's popup
// with Czech text, picked items and grades, calculated and saved; the
// overview shows it again; then it is edited and deleted from the popup.
#include "common/Context.h"
#include "common/Database.h"
#include "common/Text.h"
#include "common/view/GridView.h"
#include "common/view/QtDesktopOpener.h"
#include "common/view/QtDialogs.h"
#include "register/OverviewForms.h"
#include "register/TaskForms.h"
#include "register/frmKvarelyGrid.h"
#include "register/frmUkoly.h"
#include "register/frmUkolyGrd.h"
#include "register/record/KvarelForms.h"
#include "register/record/frmKvarely.h"
#include "register/record/view/KvarelViews.h"
#include "register/view/OverviewViews.h"
#include "register/view/TaskViews.h"
#include "security/UplatniPrava.h"
#include "shell/Help.h"
#include "shell/HelpWindow.h"
#include "shell/MDIKvarely.h"
#include "support/StandInOpener.h"
#include "support/ViewBench.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

namespace zrv {
namespace {

// Each character goes in as its own key click with Qt::Key_unknown and the character as the
// event's text, so the widget gets it through its key handling, as typed input, and not through
// setText; no modifier is sent, so capitals and accented letters arrive as the text alone.
void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The shared bench for the record window tests: a logged-in database with two centres and one
// activity, the overview, record and task forms registered with their views, and a main window
// sized 1280x900 and active before any test clicks or types.
class KvarelViewTest : public test::ViewBench {
protected:
    void SetUp() override {
        // The inserts and the registrations run inside the callback that startLoggedIn is given,
        // so they are part of its start-up and not done after it.
        startLoggedIn([this] {
            // The names are UTF-8 literals bound as parameters, so "Dílna" keeps its accent in the
            // table that cmbStredisko lists.
            for (const char* s : {"Sklad", "Dílna"})
                ctx.st.db->execute(QStringLiteral("INSERT INTO strediska (stredisko) VALUES (?)"),
                                   {QString::fromUtf8(s)});
            ctx.st.db->execute(QStringLiteral("INSERT INTO cinnosti (cinnost) VALUES ('Údržba strojů')"));
            registerOverviewForms(ctx);
            registerOverviewViews(host, ctx);
            registerKvarelForms(ctx);
            registerKvarelViews(host, ctx);
            registerTaskForms(ctx);
            registerTaskViews(host, ctx);
        });
        // A fatal failure inside startLoggedIn leaves no main window to show, so the rest of SetUp
        // is skipped.
        if (HasFatalFailure()) return;
        ctx.forms.find<MDIKvarely>(MDIKvarely::kName)->showAfterLogin();
        UplatniPrava(ctx);
        mainWindow()->resize(1280, 900);
        // Key clicks and focus checks in the tests need the main window active;
        // qWaitForWindowActive fails SetUp if it never becomes active within the wait.
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    }
    GridView* overviewGrid() { return widgetOf<GridView>(QStringLiteral("frmKvarelyGrid"), "grdKvar"); }

    // A right click on the overview's grid and a choice from its popup.
    void choose(const char* item) {
        // The right click goes 20 px in from the left at half the viewport's height, which is on
        // the first row whenever the grid shows one row or more.
        GridView* grid = overviewGrid();
        ASSERT_TRUE(grid);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(20, grid->viewport()->height() / 2));
        // The right click opens the popup at once, so it is already the active popup widget here;
        // null means no popup came, which the assert catches.
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup);
        QAction* action = popup->findChild<QAction*>(QLatin1String(item));
        ASSERT_TRUE(action);
        // The click lands on the centre of the action's own rectangle, so the menu closes and
        // fires the action as it does for a user, and not through trigger().
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(action).center());
        // The offscreen platform leaves no window active after a popup.
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    }
    // Picks the entry with the keyboard, as a list choice.
    void pickWithKeys(const char* combo, const QString& text) {
        // Looks the box up in the record window and gives it the focus, so the Down keys below go
        // to it.
        auto* box = widgetOf<QComboBox>(frmKvarely::kName, combo);
        ASSERT_TRUE(box) << combo;
        box->setFocus();
        pickWithKeys(box, text);
    }
    void pickWithKeys(QComboBox* box, const QString& text) {
        // A text the box does not list gives -1 and stops the pick with a failed assert.
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        // From no current entry, index + 1 presses of Down are expected to reach the entry; for an
        // entry at index 1 that is two presses, -1 to 0 to 1, which the check on currentText then
        // confirms.
        box->setCurrentIndex(-1);
        for (int i = 0; i <= index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText(), text);
    }
    // Nothing is saved unless ZRV_SCREENSHOTS is set; then the main window is grabbed into that
    // folder as name.png.
    void shot(const QString& name) {
        if (qEnvironmentVariableIsSet("ZRV_SCREENSHOTS"))
            mainWindow()->grab().save(qEnvironmentVariable("ZRV_SCREENSHOTS") + QLatin1Char('/') + name + ".png");
    }
};

TEST_F(KvarelViewTest, NewKvarelFromThePopupIsSavedEditedAndDeleted) {
    // The overview is opened from its menu action, and the popup of its grid is used for every
    // later step.
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    ASSERT_TRUE(overviewGrid());
    choose("mnuKvarGrdNovy");
    auto* record = ctx.forms.find<frmKvarely>(frmKvarely::kName);
    ASSERT_TRUE(record);
    // A new record shows "Nový záznam" in the title of its child window.
    EXPECT_EQ(host.windowOf(record)->windowTitle(), QStringLiteral("Kvarely (Nový záznam)"));

    pickWithKeys("cmbStredisko", QStringLiteral("Dílna"));
    pickWithKeys("cmbCinnost", QStringLiteral("Údržba strojů"));
    auto* kvarel = widgetOf<QPlainTextEdit>(frmKvarely::kName, "txtKvarel");
    ASSERT_TRUE(kvarel);
    kvarel->setFocus();
    typeText(kvarel, QStringLiteral("Únik řezné kapaliny"));
    // The typed text is already in the form's txtKvarel field while the box still has the focus.
    EXPECT_EQ(record->txtKvarel.text(), QStringLiteral("Únik řezné kapaliny"));
    shot(QStringLiteral("kvarel-polozka"));

    // Index 1 is the second tab; its grading frame must be visible before its boxes take keys.
    widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(1);
    EXPECT_TRUE(record->fraHodnoceni.visible());
    pickWithKeys("cmbHodnoceni1", QStringLiteral("často"));
    pickWithKeys("cmbHodnoceni2", QStringLiteral("budoucnost"));
    pickWithKeys("cmbHodnoceni3", QStringLiteral("závažná"));
    QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmdVypocitat"), Qt::LeftButton);
    // For these three grades, "Vypočítat" is expected to give 240 in the classification box.
    EXPECT_EQ(widgetOf<QLineEdit>(frmKvarely::kName, "txtKlasifikace")->text(), QStringLiteral("240"));
    shot(QStringLiteral("kvarel-hodnoceni"));
    if (qEnvironmentVariableIsSet("ZRV_SCREENSHOTS")) {
        // Tabs 2 to 6 are shown one by one for the screenshots, named tab3 to tab7 by their place
        // counted from one.
        for (int tab = 2; tab < 7; ++tab) {
            widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(tab);
            shot(QStringLiteral("kvarel-tab%1").arg(tab + 1));
        }
    }

    QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmdUlozit"), Qt::LeftButton);
    // A successful save unloads the record window; the wait fails if it is still loaded after the
    // event wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmKvarely::kName); }, test::kEventWaitMs));
    // The setup puts no kvarel in the table, so the saved one is looked up by id 1.
    EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT klasifikace FROM kvarely WHERE id = 1")).toDouble(), 240.0);
    // The overview, active again, shows the new kvarel.
    GridView* grid = overviewGrid();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    bool shown = false;
    // The column that shows the kvarel text is not fixed here, so every column of the single row
    // is searched.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        shown = shown || grid->model()->index(0, c).data().toString() == QStringLiteral("Únik řezné kapaliny");
    EXPECT_TRUE(shown);

    choose("mnuKvarGrdUpravit");
    record = ctx.forms.find<frmKvarely>(frmKvarely::kName);
    ASSERT_TRUE(record);
    // The same window opened from "Upravit" shows "Upravit záznam" and the saved centre.
    EXPECT_EQ(host.windowOf(record)->windowTitle(), QStringLiteral("Kvarely (Upravit záznam)"));
    EXPECT_EQ(widgetOf<QComboBox>(frmKvarely::kName, "cmbStredisko")->currentText(), QStringLiteral("Dílna"));
    auto* notes = widgetOf<QPlainTextEdit>(frmKvarely::kName, "txtPoznamky");
    // Index 5 holds the notes box; the tab is shown before the box takes the focus.
    widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(5);
    notes->setFocus();
    typeText(notes, QStringLiteral("Kontrola čtvrtletně"));
    QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmdUlozit"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmKvarely::kName); }, test::kEventWaitMs));
    EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT poznamky FROM kvarely WHERE id = 1")).toString(),
              QStringLiteral("Kontrola čtvrtletně"));

    choose("mnuKvarGrdVymazat");
    record = ctx.forms.find<frmKvarely>(frmKvarely::kName);
    ASSERT_TRUE(record);
    // In delete mode the save button reads "Vymazat" and the text is read-only, so the click
    // deletes what is shown.
    auto* confirm = widgetOf<QPushButton>(frmKvarely::kName, "cmdUlozit");
    EXPECT_EQ(confirm->text(), QStringLiteral("Vymazat"));
    EXPECT_TRUE(widgetOf<QPlainTextEdit>(frmKvarely::kName, "txtKvarel")->isReadOnly());
    shot(QStringLiteral("kvarel-vymazat"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmKvarely::kName); }, test::kEventWaitMs));
    EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT count(*) FROM kvarely")).toInt(), 0);
    // After the delete both the table and the overview's grid are empty.
    EXPECT_EQ(overviewGrid()->model()->rowCount(), 0);
}

TEST_F(KvarelViewTest, RegulationEntriesAndATaskAreSavedAndComeBack) {
    QTimer watchdog;
    test::closeStuckModals(watchdog, test::kEventWaitMs);
    Database& db = *ctx.st.db;
    // The regulations fill the list of cmbPredpis; the kvarel with id 1 is the only row, so
    // "Upravit" opens it.
    for (const char* p : {"Zákon o odpadech", "Vodní zákon"})
        db.execute(QStringLiteral("INSERT INTO predpisy (predpis) VALUES (?)"), {QString::fromUtf8(p)});
    db.execute(
        QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, kvarel, dopad, vazba) "
                       "VALUES (1, 'Dílna', 'Údržba strojů', 'Únik oleje', 'Znečištění', 0)"));
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    choose("mnuKvarGrdUpravit");
    auto* record = ctx.forms.find<frmKvarely>(frmKvarely::kName);
    ASSERT_TRUE(record);
    auto* tabs = widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni");

    // Two regulation entries on tab 3.
    tabs->setCurrentIndex(2);
    // For each pair, "Nový" adds an entry, the regulation is picked with the keys and the
    // paragraph is typed into its box.
    for (const auto& [predpis, paragraf] : {std::pair{"Zákon o odpadech", "12"}, std::pair{"Vodní zákon", "39"}}) {
        QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmbNovy"), Qt::LeftButton);
        pickWithKeys("cmbPredpis", QString::fromUtf8(predpis));
        auto* box = widgetOf<QLineEdit>(frmKvarely::kName, "txtParagraf");
        box->setFocus();
        typeText(box, QString::fromUtf8(paragraf));
    }
    // The counter reads current entry over entry count; spaces are dropped so only "2/2" is
    // compared.
    EXPECT_EQ(record->lblPocet.caption().remove(u' '), QStringLiteral("2/2"));

    // A task from the task grid's popup on tab 5.
    tabs->setCurrentIndex(4);
    auto* tasks = widgetOf<GridView>(frmKvarely::kName, "grdUkoly");
    ASSERT_TRUE(tasks);
    // A right click near the top of the task grid's viewport opens its popup whether or not the
    // grid shows a task.
    QTest::mouseClick(tasks->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 10));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    QAction* novy = popup->findChild<QAction*>(QStringLiteral("mnuUkolGrdNovy"));
    ASSERT_TRUE(novy);
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(novy).center());
    // The offscreen platform leaves no window active after the popup, so the main window is
    // activated again before typing.
    mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    ASSERT_TRUE(ctx.forms.isLoaded(frmUkoly::kName));
    auto* date = widgetOf<QLineEdit>(frmUkoly::kName, "medTermin");
    date->setFocus();
    // Typing before the caret has moved to the first place would put the digits elsewhere in the
    // masked box.
    test::waitUntil([date] { return date->cursorPosition() == 0; });  // the caret goes to the first place
    typeText(date, QStringLiteral("15072030"));
    // Only digits are typed; the dots of "15.07.2030" are already in the box's mask and the caret
    // passes over them.
    EXPECT_EQ(date->text(), QStringLiteral("15.07.2030"));
    auto* text = widgetOf<QPlainTextEdit>(frmUkoly::kName, "txtUkol");
    text->setFocus();
    typeText(text, QStringLiteral("Výměna těsnění"));
    QTest::mouseClick(widgetOf<QPushButton>(frmUkoly::kName, "cmdUlozit"), Qt::LeftButton);
    // Saving the task unloads the task window; the record window stays open and its own save
    // follows.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmUkoly::kName); }, test::kEventWaitMs));

    QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmdUlozit"), Qt::LeftButton);
    // The reopening below needs the record saved, so a window still loaded stops the test here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmKvarely::kName); }, test::kEventWaitMs));

    // Opened again, both entries and the task are there.
    choose("mnuKvarGrdUpravit");
    record = ctx.forms.find<frmKvarely>(frmKvarely::kName);
    ASSERT_TRUE(record);
    // Entries are counted from 1, so predpis[1] and predpis[2] are the two added, in the order
    // they were added.
    EXPECT_EQ(record->pocetZaznamu, 2);
    EXPECT_EQ(record->entries.predpis[1], QStringLiteral("Zákon o odpadech"));
    EXPECT_EQ(record->entries.predpis[2], QStringLiteral("Vodní zákon"));
    // The paragraph is trimmed because what comes back can hold padding, as the next test's stored
    // "39 " shows.
    EXPECT_EQ(trim(record->entries.paragraf[2]), QStringLiteral("39"));
    tabs = widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni");
    tabs->setCurrentIndex(4);
    // The task is read from row 1 and the grid has 2 rows, so one task was saved.
    ASSERT_EQ(record->grdUkoly.rows(), 2);
    // Column 1 holds the date, shown as DD.MM.YYYY, and column 3 the task text.
    EXPECT_EQ(record->grdUkoly.text(1, 1), QStringLiteral("15.07.2030"));
    EXPECT_EQ(record->grdUkoly.text(1, 3), QStringLiteral("Výměna těsnění"));
}

// Typed text reaches the entry although the box never loses the focus: a
// button's click() leaves the focus where it is.
TEST_F(KvarelViewTest, EntryTextTypedIsSavedWithoutLeavingTheBox) {
    Database& db = *ctx.st.db;
    db.execute(
        QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, kvarel, dopad, vazba) "
                       "VALUES (1, 'Dílna', 'Údržba strojů', 'Únik oleje', 'Znečištění', 0)"));
    // The entry's fields are stored with padding spaces, as in the stored answer below.
    db.execute(
        QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, pozadavek) "
                       "VALUES (1, 'Vodní zákon', '1 ', ' ', ' ')"));
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    choose("mnuKvarGrdUpravit");
    ASSERT_TRUE(ctx.forms.isLoaded(frmKvarely::kName));
    widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(2);
    auto* paragraf = widgetOf<QLineEdit>(frmKvarely::kName, "txtParagraf");
    ASSERT_TRUE(paragraf);
    paragraf->setFocus();
    // Selecting all makes the typed "39" replace the stored paragraph.
    paragraf->selectAll();
    typeText(paragraf, QStringLiteral("39"));
    // click() sends no mouse event and moves no focus, so the paragraph box still has the focus
    // when the save runs.
    widgetOf<QPushButton>(frmKvarely::kName, "cmdUlozit")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmKvarely::kName); }, 60000));
    // The expected value keeps one trailing space, as the row inserted above does.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT paragraf FROM legislativa WHERE id_kvarelu = 1")).toString(),
              QStringLiteral("39 "));
}

// Shown only: the entries' "Nový" and "Vymazat" are disabled, browsing works,
// and a click on a date label opens no calendar.
TEST_F(KvarelViewTest, ShownKvarelOffersNoEntryChangeAndNoCalendar) {
    Database& db = *ctx.st.db;
    // The kvarel has only its text and a deadline; both entries belong to it.
    db.execute(QStringLiteral("INSERT INTO kvarely (id, kvarel, termin) VALUES (1, 'Únik oleje', '2002-07-15')"));
    for (const char* p : {"Vodní zákon", "Zákon o odpadech"})
        db.execute(QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis) VALUES (1, ?)"),
                   {QString::fromUtf8(p)});
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    choose("mnuKvarGrdZobrazit");
    ASSERT_TRUE(ctx.forms.isLoaded(frmKvarely::kName));
    auto* tabs = widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni");
    tabs->setCurrentIndex(2);
    for (const char* name : {"cmbNovy", "cmbVymazat"})
        EXPECT_FALSE(widgetOf<QPushButton>(frmKvarely::kName, name)->isEnabled()) << name;
    QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmbNext"), Qt::LeftButton);
    // "Další" moves from the first entry to the second, the second one inserted.
    EXPECT_EQ(widgetOf<QComboBox>(frmKvarely::kName, "cmbPredpis")->currentText(), QStringLiteral("Zákon o odpadech"));

    tabs->setCurrentIndex(3);
    auto* label = widgetOf<QLabel>(frmKvarely::kName, "lblTermin");
    ASSERT_TRUE(label);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // A click on the date label in a shown kvarel leaves frmKalendar unloaded, and the box keeps
    // the date from '2002-07-15'.
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmKalendar")));
    EXPECT_EQ(widgetOf<QLineEdit>(frmKvarely::kName, "medTermin")->text(), QStringLiteral("15.07.2002"));
}

// The pick-only boxes of the register's windows hold only what the user
// picked: typed letters that begin an entry, and a text matching none, leave
// them empty (the task overview's sort box on "termín"); Dopad keeps what was
// typed, not completed.
TEST_F(KvarelViewTest, TypingIntoAPickOnlyBoxPicksNothing) {
    Database& db = *ctx.st.db;
    db.execute(QStringLiteral("INSERT INTO slozky (slozka) VALUES ('Ovzduší')"));
    db.execute(QStringLiteral("INSERT INTO dopady (dopad) VALUES ('Znečištění vody')"));
    // One box to check: its form, its object name, a letter that begins one of its entries, and
    // the text the form's model is expected to hold after that letter and after a further "x".
    struct Case {
        QString form;
        const char* box;
        QString letter;  // begins an entry of the box
        QString afterLetter;
        QString afterText;
    };
    auto check = [this](const Case& c) {
        SCOPED_TRACE(c.form.toStdString() + "." + c.box);
        auto* combo = widgetOf<QComboBox>(c.form, c.box);
        ASSERT_TRUE(combo);
        // The form's own ComboBox is asked as well as the Qt box, so the text the form will save
        // is the one checked.
        auto* model = qobject_cast<ComboBox*>(ctx.forms.find(c.form)->control(QLatin1String(c.box)));
        ASSERT_TRUE(model);
        combo->setFocus();
        typeText(combo, c.letter);
        EXPECT_EQ(model->text(), c.afterLetter);
        // "x" matches no entry, so after it the box holds the text expected when nothing is
        // matched.
        typeText(combo, QStringLiteral("x"));
        EXPECT_EQ(model->text(), c.afterText);
        EXPECT_EQ(combo->currentText(), c.afterText);
    };

    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    // The overview's sort box stays empty after "S".
    check({frmKvarelyGrid::kName, "cmbTrideni", "S", "", ""});
    choose("mnuKvarGrdNovy");
    auto* record = ctx.forms.find<frmKvarely>(frmKvarely::kName);
    ASSERT_TRUE(record);
    // Index 1 shows the grading tab so that its boxes, and cmbSlozka with its entry "Ovzduší", can
    // take keys.
    widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(1);
    const Case recordBoxes[] = {
        {frmKvarely::kName, "cmbStredisko", "S", "", ""},
        {frmKvarely::kName, "cmbSlozka", "O", "", ""},
        {frmKvarely::kName, "cmbHodnoceni1", "č", "", ""},
        {frmKvarely::kName, "cmbDopad", "Z", "Z", "Zx"},
    };
    for (const Case& c : recordBoxes)
        check(c);
    // A pick with the arrow keys still counts.
    pickWithKeys("cmbStredisko", QStringLiteral("Sklad"));
    EXPECT_EQ(record->cmbStredisko.text(), QStringLiteral("Sklad"));

    mainWindow()->findChild<QAction*>(QStringLiteral("mnuUkoly"))->trigger();
    ASSERT_TRUE(ctx.forms.isLoaded(frmUkolyGrd::kName));
    // In the task overview's sort box "z" leaves "termín" and "x" does not change it, as its case
    // states.
    check({frmUkolyGrd::kName, "cmbTrideni", "z", "termín", "termín"});
}

// The task grids show the whole deadline in the program's font; the task
// overview's labels stand clear of their boxes.
TEST_F(KvarelViewTest, TaskGridsShowWholeDatesAndLabelsStandClear) {
    Database& db = *ctx.st.db;
    db.execute(
        QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, kvarel, vazba) "
                       "VALUES (1, 'Dílna', 'Údržba strojů', 'Únik oleje', 0)"));
    db.execute(
        QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) "
                       "VALUES (1, '2002-06-30', 'Novák', 'Výměna těsnění')"));
    // Column 1 of the first row must show the whole deadline, and the cell's text room must be at
    // least as wide as that text in the grid's font.
    auto wholeDates = [](GridView* grid) {
        ASSERT_TRUE(grid);
        ASSERT_GE(grid->model()->rowCount(), 1);
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("30.06.2002"));
        // The text room of the cell, as the item views draw it, holds the
        // whole date in the grid's font.
        const QModelIndex date = grid->model()->index(0, 1);
        // The item views leave the focus frame margin plus one pixel on each side of a cell's
        // text; for a cell 80 px wide and a margin of 3 px, a date of up to 74 px fits.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        EXPECT_GE(grid->visualRect(date).width() - 2 * margin,
                  grid->fontMetrics().horizontalAdvance(date.data().toString()));
    };
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    choose("mnuKvarGrdUpravit");
    widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(4);
    wholeDates(widgetOf<GridView>(frmKvarely::kName, "grdUkoly"));

    mainWindow()->findChild<QAction*>(QStringLiteral("mnuUkoly"))->trigger();
    wholeDates(widgetOf<GridView>(frmUkolyGrd::kName, "grdUkoly"));
    // Each label of the task overview is paired with the box it names.
    for (const auto& [label, box] : {std::pair{"lblKvarel", "txtKvarel"}, std::pair{"lblStredisko", "txtStredisko"},
                                     std::pair{"lblCinnost", "txtCinnost"}, std::pair{"lblDopad", "txtDopad"},
                                     std::pair{"lblSplneno", "txtSplneno"}, std::pair{"lblTrideni", "cmbTrideni"}}) {
        SCOPED_TRACE(label);
        auto* l = widgetOf<QLabel>(frmUkolyGrd::kName, label);
        auto* b = widgetOf<QWidget>(frmUkolyGrd::kName, box);
        ASSERT_TRUE(l && b);
        // A label narrower than its size hint would cut its text.
        EXPECT_GE(l->width(), l->sizeHint().width());
        // The label's text must end strictly left of where its box begins, so the two do not
        // touch.
        EXPECT_LT(l->x() + l->sizeHint().width(), b->x());
    }
}

// "Zobrazit" with a desktop that has no program for the document: the
// desktop's opener ends with a failure, and the record window says so.
TEST_F(KvarelViewTest, ShowingADocumentNoProgramTakesSaysSo) {
    QtDesktopOpener desktop;
    // The record window opens its documents through the desktop opener given to the context.
    ctx.setOpener(&desktop);
    test::StandInOpener standIn(3);
    // The documents folder is the temporary directory; opening plan.pdf for writing creates it
    // empty there.
    ctx.st.Dokumenty = dir.root();
    QFile(dir.path(QStringLiteral("plan.pdf"))).open(QIODevice::WriteOnly);
    ctx.st.db->execute(
        QStringLiteral("INSERT INTO kvarely (id, stredisko, cinnost, kvarel, dokumenty, vazba) "
                       "VALUES (1, 'Dílna', 'Údržba strojů', 'Únik oleje', 'plan.pdf#', 0)"));
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    choose("mnuKvarGrdUpravit");
    ASSERT_TRUE(ctx.forms.isLoaded(frmKvarely::kName));
    // Index 6 shows the documents list; its first row is the document stored with the kvarel.
    widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(6);
    auto* list = widgetOf<QListWidget>(frmKvarely::kName, "lstDokumenty");
    ASSERT_TRUE(list);
    list->setCurrentRow(0);
    QString text;
    QString title;
    // The message is read and closed with OK as soon as it shows, so the click below does not
    // block.
    test::whenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        box->accept();
    });
    QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmdZobrazit"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !text.isEmpty(); }, 60000));
    // desktop is a local of this test, so the context lets go of it before it is destroyed at the
    // end of the body.
    ctx.setOpener(nullptr);
    // The message names the failure, under the program's title.
    EXPECT_EQ(text, QStringLiteral("Nelze najít asociovaný program"));
    EXPECT_EQ(title, QStringLiteral("ZRV"));
}

// "Nápověda" of the message on the missing documents folder, with the help
// window closed or already open: the help window shows its page on the
// documents folder over the message, which stays open, and takes input
// meanwhile; after OK it stays open, in front of the main window and active.
struct HelpCase {
    // Shown as the case's name in the test name and in gtest's output.
    const char* name;
    bool openFromTheMenu;  // the help window is open before the message comes
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

// The bench's setup with the help case as parameter.
class HelpFromTheDocumentsMessageTest : public KvarelViewTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(HelpFromTheDocumentsMessageTest, IsUsableAndStaysInFrontAfterOk) {
    // "Nápověda" of a message calls showHelp with the message's topic.
    dialogs.setHelp([this](int topic) { showHelp(ctx, topic); });
    if (GetParam().openFromTheMenu) {
        // In the second case the help window is opened from the menu before the message, and the
        // main window is made active again.
        mainWindow()->findChild<QAction*>(QStringLiteral("mnuKontext"))->trigger();
        ASSERT_TRUE(ctx.forms.isLoaded(HelpWindow::kName));
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    }
    // With no documents folder set, "Přidat" of a new kvarel brings the message whose help is
    // checked.
    ctx.st.Dokumenty.clear();
    ctx.st.KvarAkce = QStringLiteral("novy");
    ctx.forms.show(frmKvarely::kName);
    auto* add = widgetOf<QPushButton>(frmKvarely::kName, "cmdPridat");
    ASSERT_TRUE(add);

    QWidget* help = nullptr;
    QString opened, afterClick;
    bool messageOpen = false;
    // Runs while the message is modal: it presses "Nápověda", records the page the help window
    // shows, whether the message is still the active modal, and the page after a click on "Obsah",
    // and then closes the message with OK.
    test::whenModal<QMessageBox>([&](QMessageBox* box) {
        box->button(QMessageBox::Help)->click();
        help = host.windowOf(ctx.forms.find(HelpWindow::kName));
        auto* browser = widgetOf<QTextBrowser>(HelpWindow::kName, "txtNapoveda");
        // Without the help window or its browser there is nothing to record, so the message is
        // closed at once and the asserts below fail.
        if (!help || !browser) return box->button(QMessageBox::Ok)->click();
        opened = browser->source().toLocalFile();
        messageOpen = box->isVisible() && QApplication::activeModalWidget() == box;
        // A click through the window system on "Obsah" of the help window.
        QPushButton* contents = nullptr;
        for (auto* b : help->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Obsah")) contents = b;
        // The click goes to the help window's native window at the button's position, so it passes
        // through the window system as a user's click, which a modal message could hold back.
        if (contents)
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              contents->mapTo(help, contents->rect().center()));
        afterClick = browser->source().toLocalFile();
        box->button(QMessageBox::Ok)->click();
    });
    // The click returns only after the message has been answered by the handler above.
    QTest::mouseClick(add, Qt::LeftButton);

    ASSERT_TRUE(help);
    EXPECT_EQ(opened.toStdString(), helpPage(kHelpDocuments).toStdString());
    EXPECT_TRUE(messageOpen);
    EXPECT_EQ(afterClick.toStdString(), helpPage(kHelpContents).toStdString());
    EXPECT_TRUE(ctx.forms.isLoaded(HelpWindow::kName));
    EXPECT_TRUE(help->isVisible());
    // After OK the help window is expected to become active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(help, test::kEventWaitMs));
    // Kept in front of the main window by the window system.
    ASSERT_TRUE(help->windowHandle());
    // The help window's native window has the main window as its transient parent, which keeps it
    // in front of the main window.
    EXPECT_EQ(help->windowHandle()->transientParent(), mainWindow()->windowHandle());
}

const HelpCase kHelpCases[] = {{"HelpClosed", false}, {"HelpOpenFromTheMenu", true}};

// Each case is named by its name field in the test names.
INSTANTIATE_TEST_SUITE_P(KvarelViewTest, HelpFromTheDocumentsMessageTest, testing::ValuesIn(kHelpCases),
                         [](const testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zrv
