// The generic binders with real widgets, offscreen: typing reaches the
// model, the model reaches the widget, a right click keeps the current row.
#include "common/Controls.h"
#include "common/Form.h"
#include "common/view/Binders.h"
#include "common/view/GridView.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace zrv;

namespace {

// Sends each character as a separate key click that carries only its text and no key code, one
// event per character.
void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

TEST(BindersTest, TextBoxFollowsTheModelAndReportsTyping) {
    Form form(QStringLiteral("frmTest"));
    TextBox box(&form, QStringLiteral("txtNazev"));
    int changes = 0;
    box.onChange = [&] { ++changes; };
    // With a limit of 4, the fifth typed character is refused, so "Čáp " is kept and onChange
    // counts 4, one per kept character.
    box.setMaxLength(4);
    QLineEdit edit;
    bind(box, &edit);
    typeText(&edit, QStringLiteral("Čáp ř"));
    EXPECT_EQ(box.text(), "Čáp ");  // typing stops at the limit
    EXPECT_EQ(changes, 4);
    box.setText(QStringLiteral("dlouhý načtený text"));  // a loaded text is shown whole
    EXPECT_EQ(edit.text(), "dlouhý načtený text");
    // Text set from the model does not raise onChange, so the count stays at 4.
    EXPECT_EQ(changes, 4);
    // Locking and hiding the model reach the widget as read-only and hidden.
    box.setLocked(true);
    EXPECT_TRUE(edit.isReadOnly());
    box.setVisible(false);
    EXPECT_TRUE(edit.isHidden());
}

TEST(BindersTest, RightClickOnAGridKeepsTheCurrentRowAndReportsButton2) {
    Form form(QStringLiteral("frmTest"));
    Grid grid(&form, QStringLiteral("grdTest"));
    grid.setCells({{"", "Název"}, {"1", "první"}, {"2", "druhý"}, {"3", "třetí"}}, 2);
    grid.setCurrent(1, 1);
    int button = 0;
    grid.onMouseUp = [&](int b, int, int) { button = b; };
    GridView view;
    bind(grid, &view);
    view.resize(400, 300);
    view.show();
    // Grid rows count the header row first, so grid row equals view row plus 1. Grid row 1
    // therefore shows as view row 0, and a left click on view row 2 gives grid row 3.
    const QRect third = view.visualRect(view.model()->index(2, 1));
    // The right click must report button 2 to onMouseUp without moving the current row in either
    // the grid or the view.
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, third.center());
    EXPECT_EQ(button, 2);
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(view.currentIndex().row(), 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.currentText(), "třetí");
    // The grid's first row of cells becomes the view's header.
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Název");
}

// A label with a click handler takes the left button as a click; another
// button, a press dragged off it or a disabled label does nothing.
TEST(BindersTest, ALabelWithAClickHandlerTakesLeftClicks) {
    Form form(QStringLiteral("frmTest"));
    Label clickable(&form, QStringLiteral("lblTermin"));
    int clicks = 0;
    clickable.onClick = [&] { ++clicks; };
    Label plain(&form, QStringLiteral("lblNazev"));
    QLabel clickableWidget, plainWidget;
    bind(clickable, &clickableWidget);
    bind(plain, &plainWidget);
    clickableWidget.resize(100, 20);
    // Only the label that has a click handler shows the pointing-hand cursor.
    EXPECT_EQ(clickableWidget.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(plainWidget.cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(&clickableWidget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&clickableWidget, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseClick(&clickableWidget, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    // Pressing on the label and releasing at x 300, past its width of 100, cancels the click.
    QTest::mousePress(&clickableWidget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(&clickableWidget, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    EXPECT_EQ(clicks, 1);
    // A disabled label ignores the left button too.
    clickable.setEnabled(false);
    QTest::mouseClick(&clickableWidget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
}

TEST(BindersTest, MenusAndStatusBarFollowTheirModels) {
    Form form(QStringLiteral("frmTest"), Form::Kind::Frame);
    MenuItem menu(&form, QStringLiteral("mnuSoubor"), QStringLiteral("Soubor"));
    MenuItem item(&form, QStringLiteral("mnuKonec"), QStringLiteral("Konec"), &menu);
    int clicks = 0;
    item.onClick = [&] { ++clicks; };
    QMenuBar bar;
    addMenu(menu, &bar);
    // addMenu builds a QMenu named after the menu item, and its first action is the Konec item.
    auto* action = bar.findChild<QMenu*>(QStringLiteral("mnuSoubor"))->actions().first();
    // Triggering the enabled item counts the one click checked below.
    action->trigger();
    item.setEnabled(false);
    EXPECT_FALSE(action->isEnabled());
    action->trigger();  // a disabled item does nothing even when triggered
    EXPECT_EQ(clicks, 1);
    // Hiding the top menu hides its action in the bar.
    menu.setVisible(false);
    EXPECT_FALSE(bar.actions().first()->isVisible());

    // Panels are numbered from 1, and the label for panel 2 is found by the name the binder gives
    // it.
    StatusBar stb(&form, QStringLiteral("stbTest"), 2);
    QStatusBar qsb;
    bind(stb, &qsb);
    stb.setPanelText(2, QStringLiteral("Aktuální nastavení"));
    EXPECT_EQ(qsb.findChild<QLabel*>(QStringLiteral("stbTest_panel2"))->text(), "Aktuální nastavení");
}

// The panel width is given in twips and converted for the bar's screen. The panel never becomes
// narrower than that width, and it grows past it only when its text plus both frame edges would
// not fit.
TEST(BindersTest, StatusPanelKeepsItsWidthAndGrowsToShowItsWholeText) {
    Form form(QStringLiteral("frmTest"));
    StatusBar stb(&form, QStringLiteral("stbTest"), 1);
    stb.setPanelWidth(1, 2500);
    QStatusBar qsb;
    bind(stb, &qsb);
    auto* panel = qsb.findChild<QLabel*>(QStringLiteral("stbTest_panel1"));
    // This least width is 2500 twips converted to pixels for the bar's device.
    const int documented = twipsToPixels(2500, &qsb);
    for (const char* text :
         {"Založil :", "Založil:   administrator  14.12.2026", "Poslední úprava:   velmi_dlouhe_jmeno  01.01.2001"}) {
        stb.setPanelText(1, QString::fromUtf8(text));
        const int needed = panel->fontMetrics().horizontalAdvance(panel->text());
        EXPECT_GE(panel->minimumWidth(), documented) << text;
        // The panel is always strictly wider than the bare text, so no letter is cut off.
        EXPECT_GT(panel->minimumWidth(), needed) << text;
        EXPECT_EQ(panel->minimumWidth() > documented, needed + 2 * panel->frameWidth() > documented) << text;
    }
}

TEST(BindersTest, AShownWindowGrowsWhenItsStatusPanelsNeedMoreRoom) {
    Form form(QStringLiteral("frmTest"));
    StatusBar stb(&form, QStringLiteral("stbTest"), 2);
    stb.setPanelWidth(1, 1500);
    stb.setPanelWidth(2, 1500);
    // A child window of a work area: unlike a window of its own, it does
    // not follow its content's least size by itself.
    QMdiArea area;
    area.resize(800, 400);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* qsb = new QStatusBar;
    layout->addWidget(qsb);
    bind(stb, qsb);
    QMdiSubWindow* window = area.addSubWindow(content);
    // The window starts about as wide as the two 1500-twip panels, which is too narrow for the
    // long text set next.
    window->resize(twipsToPixels(3200, window), 80);
    area.show();
    stb.setPanelText(2, QStringLiteral("Poslední úprava:   administrator  15.12.2026"));
    auto* panel = qsb->findChild<QLabel*>(QStringLiteral("stbTest_panel2"));
    ASSERT_TRUE(panel);
    // panelWhole checks that the label is at least as wide as its text. panelInside checks that it
    // lies wholly within the sub-window, so a panel that grows past the window's edge fails.
    const auto panelWhole = [panel] { return panel->width() >= panel->fontMetrics().horizontalAdvance(panel->text()); };
    const auto panelInside = [panel, window] {
        return window->rect().contains(QRect(panel->mapTo(window, QPoint(0, 0)), panel->size()));
    };
    // The growth happens through later layout events, so the test waits for both conditions before
    // asserting them.
    test::waitUntil([&] { return panelWhole() && panelInside(); });
    EXPECT_TRUE(panelWhole());
    EXPECT_TRUE(panelInside());
}

TEST(BindersTest, PasswordBoxShowsEveryCharacterAsAStar) {
    Form form(QStringLiteral("frmTest"));
    TextBox box(&form, QStringLiteral("txtPassword"));
    QLineEdit edit;
    bind(box, &edit);
    // Password mode set after binding still reaches the widget: the model keeps the real text
    // while the widget shows one star per character, and clearing the mode shows the text again.
    box.setPassword(true);
    typeText(&edit, QStringLiteral("heslo1"));
    EXPECT_EQ(box.text(), "heslo1");
    EXPECT_EQ(edit.displayText(), "******");
    box.setPassword(false);
    EXPECT_EQ(edit.displayText(), "heslo1");
}

}  // namespace

namespace {

TEST(BindersTest, LostFocusIsReportedOnlyForAMoveWithinTheWindow) {
    Form form(QStringLiteral("frmTest"));
    TextBox box(&form, QStringLiteral("txtDatum"));
    int lost = 0;
    box.onLostFocus = [&] { ++lost; };
    QLineEdit edit;
    bind(box, &edit);
    // Focus leaving because another window became active or a popup opened is not reported, so
    // these three focus-out events give exactly 1 onLostFocus, from the Tab move.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::TabFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&edit, &out);
    }
    EXPECT_EQ(lost, 1);
}

}  // namespace

namespace {

// Typed letters that begin an entry, and a text that matches none, reach
// each kind of box as typed: its own rule keeps them, empties them or puts
// its fixed choice back; nothing completes or picks an entry meanwhile. The
// arrow keys still pick.
TEST(BindersTest, TypingNeverPicksOrCompletesAnEntry) {
    // Each case holds a label, whether the box takes only list entries, its onChange reaction, and
    // the text expected after typing S and after typing xyz then Return.
    struct Case {
        const char* kind;
        bool listOnly;
        std::function<void(ComboBox&)> rule;  // the box's own reaction to typing
        QString afterLetter;
        QString afterText;
    };
    // The second case falls back to the first entry. The third has no rule and keeps what was
    // typed. The list-only box ends with no text.
    const Case cases[] = {
        {"refuses typing", false, [](ComboBox& b) { b.setText(QString()); }, "", ""},
        {"falls back to its first choice", false, [](ComboBox& b) { b.setText(QStringLiteral("termín")); }, "termín",
         "termín"},
        {"keeps typed text", false, nullptr, "S", "Sxyz"},
        {"takes no typing", true, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Form form(QStringLiteral("frmTest"));
        ComboBox box(&form, QStringLiteral("cmbTest"));
        box.setListOnly(c.listOnly);
        box.setItems({QStringLiteral("termín"), QStringLiteral("Sklad"), QStringLiteral("Středisko")});
        // The rule runs from onChange, so it sees each typed character and may overwrite the text.
        if (c.rule) box.onChange = [&box, rule = c.rule] { rule(box); };
        int picks = 0;
        box.onClick = [&] { ++picks; };
        QComboBox combo;
        bind(box, &combo);
        combo.show();
        combo.activateWindow();
        combo.setFocus();
        // Key events reach the focus widget only in an active window, so the test waits for
        // activation before typing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&combo));
        typeText(&combo, QStringLiteral("S"));
        EXPECT_EQ(box.text(), c.afterLetter);
        EXPECT_EQ(combo.currentText(), c.afterLetter);
        typeText(&combo, QStringLiteral("xyz"));
        QTest::keyClick(&combo, Qt::Key_Return);
        EXPECT_EQ(box.text(), c.afterText);
        EXPECT_EQ(combo.currentText(), c.afterText);
        // The count staying at 3 shows that Return added no entry, and picks staying at 0 shows
        // that nothing was chosen.
        EXPECT_EQ(combo.count(), 3);
        EXPECT_EQ(picks, 0);
        // From index 0, Down moves to index 1, Sklad. Unlike typing, this pick is reported through
        // onClick once.
        box.setListIndex(0);
        QTest::keyClick(&combo, Qt::Key_Down);
        EXPECT_EQ(box.text(), "Sklad");
        EXPECT_EQ(picks, 1);
    }
}

}  // namespace

namespace {

// A rebuilt grid whose current cell stands in a far column shows its first
// columns again; the current cell stays where it was put.
TEST(BindersTest, RebuiltGridShowsItsFirstColumns) {
    Form form(QStringLiteral("frmTest"));
    Grid grid(&form, QStringLiteral("grdTest"));
    const QVector<QStringList> cells{{"", "Středisko", "Činnost", "Kvarel", "Poznámky"},
                                     {"", "Dílna", "Údržba", "Únik oleje", "čtvrtletně"}};
    grid.setCells(cells, 5);
    // Four 3000-twip columns far outgrow the 300-pixel view, so column 4 is visible only after
    // scrolling right.
    for (int c = 1; c < 5; ++c)
        grid.setColWidth(c, 3000);
    GridView view;
    bind(grid, &view);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(view.model()->index(0, 4));  // as the user moves
    ASSERT_EQ(grid.col(), 4);
    ASSERT_GT(view.horizontalScrollBar()->value(), 0);  // the far column is in view
    // Setting the same cells again is a rebuild: the scroll returns to the left edge, while the
    // cell set current next, column 3, stays current.
    grid.setCells(cells, 5);
    grid.setCurrent(1, 3);
    // Lets the view apply the rebuild before its scroll position is checked.
    QApplication::processEvents();
    EXPECT_EQ(view.currentIndex().column(), 3);
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
}

// A box that takes no typing picks nothing by any typed character that
// begins an entry: regulation names begin with digits, others with signs.
TEST(BindersTest, NoTypedCharacterPicksAnEntry) {
    Form form(QStringLiteral("frmTest"));
    ComboBox box(&form, QStringLiteral("cmbPredpis"));
    box.setListOnly(true);
    box.setItems({QStringLiteral("Sklad"), QStringLiteral("100/2001 Sb."), QStringLiteral("§ 5"),
                  QStringLiteral("(EU) 2018/848")});
    int picks = 0;
    box.onClick = [&] { ++picks; };
    QComboBox combo;
    bind(box, &combo);
    combo.show();
    combo.activateWindow();
    combo.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&combo));
    // A digit, a section sign and a parenthesis each begin one entry, so a type-ahead pick would
    // change the text. The text must stay empty and onClick silent.
    for (const QString& typed : {QStringLiteral("1"), QStringLiteral("§"), QStringLiteral("(")}) {
        SCOPED_TRACE(typed.toStdString());
        typeText(&combo, typed);
        EXPECT_EQ(box.text(), QString());
        EXPECT_EQ(picks, 0);
    }
}

}  // namespace
