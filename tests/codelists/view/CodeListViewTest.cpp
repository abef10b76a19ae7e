// Through the real windows, offscreen: the list of centres opened from its
// menu, the popup on a right click that leaves the current row, a new item
// typed and saved in the edit window, and the list showing it again.
#include "codelists/CodeListForms.h"
#include "codelists/CodeListGridForm.h"
#include "codelists/view/CodeListViewFixture.h"
#include "codelists/view/CodeListViews.h"
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "common/view/FormHost.h"
#include "common/view/GridView.h"
#include "common/view/QtDialogs.h"
#include "schema/NewDatabaseFile.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/view/ShellViews.h"
#include "support/TempDir.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace zrv {
namespace {

class CodeListViewTest : public test::CodeListViewFixture {};

using test::typeText;

TEST_F(CodeListViewTest, NewCentreFromThePopupShowsInTheListAgain) {
    for (const char* name : {"Sklad", "Dílna"})
        ctx.st.db->execute(QStringLiteral("INSERT INTO strediska (stredisko, nuzivatel) VALUES (?, 'x')"),
                           {QString::fromUtf8(name)});

    mainWindow()->findChild<QAction*>(QStringLiteral("mnuStrediska"))->trigger();
    auto* list = ctx.forms.find<CodeListGridForm>(QStringLiteral("frmStreGrid"));
    ASSERT_TRUE(list);
    auto* grid = widgetOf<GridView>("frmStreGrid", "grdStre");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("Sklad"));
    EXPECT_EQ(list->grid.row(), 1);
    // The names show from their first letter, though the column is wider
    // than the window.
    EXPECT_EQ(grid->visualRect(grid->model()->index(0, 1)).left(), 0);

    // A right click on the second item: the popup, and the first row stays.
    QTest::qWait(50);
    const QRect second = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, second.center());
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->objectName(), QStringLiteral("mnuStreGrd"));
    EXPECT_EQ(list->grid.row(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    QAction* novy = popup->findChild<QAction*>(QStringLiteral("mnuStreGrdNovy"));
    ASSERT_TRUE(novy);
    EXPECT_EQ(novy->text(), QStringLiteral("&Nový"));
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(novy).center());

    // The edit window for a new item, its text box focused.
    QWidget* editWindow = host.windowOf(ctx.forms.find(QStringLiteral("frmStre")));
    ASSERT_TRUE(editWindow);
    EXPECT_EQ(editWindow->windowTitle(), QStringLiteral("Střediska (Nový záznam)"));
    auto* text = widgetOf<QLineEdit>("frmStre", "txtStre");
    ASSERT_TRUE(text);
    // The offscreen platform leaves no window active after a popup.
    mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    EXPECT_TRUE(text->hasFocus());
    typeText(text, QStringLiteral("Účtárna"));
    QTest::mouseClick(widgetOf<QPushButton>("frmStre", "cmdUlozit"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(QStringLiteral("frmStre")); }, test::kEventWaitMs));
    EXPECT_EQ(ctx.st.NastCis, QStringLiteral("nedefinované"));
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), QStringLiteral("Účtárna"));
    EXPECT_EQ(grid->currentIndex().row(), 0);

    // The menu key offers the same popup to a keyboard user.
    QTest::keyClick(grid, Qt::Key_Menu);
    auto* again = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->objectName(), QStringLiteral("mnuStreGrd"));
    again->close();
}

}  // namespace
}  // namespace zrv
