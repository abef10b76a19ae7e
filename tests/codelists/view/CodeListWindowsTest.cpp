// The code-list windows as a user meets them in the main window: all seven
// lists open and the edit windows still within reach, the list under an edit
// window active again after a save, Enter and Esc in an edit window, and the
// audit texts of the status bar shown whole.
#include "codelists/CodeList.h"
#include "codelists/CodeListGridForm.h"
#include "codelists/view/CodeListViewFixture.h"
#include "common/view/GridView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace zrv {
namespace {

class CodeListWindowsTest : public test::CodeListViewFixture {
protected:
    QMdiArea* area() { return mainWindow()->findChild<QMdiArea*>(); }
    QMdiSubWindow* sub(const QString& form) {
        return qobject_cast<QMdiSubWindow*>(host.windowOf(ctx.forms.find(form)));
    }
    void openList(const CodeList& l) { mainWindow()->findChild<QAction*>(l.menuItem)->trigger(); }
    // What a popup item does: the action, then the edit window.
    void openEdit(const CodeList& l, const char* action) {
        ctx.st.*l.action = QLatin1String(action);
        ctx.forms.show(l.editForm);
    }
    const CodeList& list(const char* editForm) { return *codeListOfForm(QLatin1String(editForm)); }
    int rowsOf(const CodeList& l, const QString& item) {
        return ctx.st.db->query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(l.table, l.field), {item}).count();
    }
    QStringList gridItems(const CodeList& l) {
        auto* grid = host.viewOf(ctx.forms.find(l.listForm))->findChild<GridView*>(l.grid);
        QStringList items;
        for (int row = 0; grid && row < grid->model()->rowCount(); ++row)
            items << grid->model()->index(row, 1).data().toString();
        return items;
    }
};

TEST_F(CodeListWindowsTest, WithAllSevenListsOpenEveryWindowOpensWhollyInsideTheWorkArea) {
    for (const CodeList& l : codeLists())
        openList(l);
    const QRect room = area()->viewport()->rect();
    for (const CodeList& l : codeLists()) {
        ASSERT_TRUE(sub(l.listForm)) << l.listForm.toStdString();
        EXPECT_TRUE(room.contains(sub(l.listForm)->geometry())) << l.listForm.toStdString();
    }
    for (const CodeList& l : codeLists()) {
        openEdit(l, "novy");
        QMdiSubWindow* edit = sub(l.editForm);
        ASSERT_TRUE(edit) << l.editForm.toStdString();
        EXPECT_TRUE(room.contains(edit->geometry())) << l.editForm.toStdString();
        ctx.forms.unload(l.editForm);
    }
}

TEST_F(CodeListWindowsTest, EnterSavesAndTheListUnderTheEditWindowShowsTheNewItemEscClosesWithoutSaving) {
    const CodeList& centres = list("frmStre");
    const CodeList& impacts = list("frmDopady");
    openList(centres);
    openList(impacts);
    openEdit(impacts, "novy");
    auto* text = widgetOf<QLineEdit>("frmDopady", "txtDopad");
    ASSERT_TRUE(text);
    text->setFocus();
    test::typeText(text, QStringLiteral("Znečištění ovzduší"));
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(impacts.editForm); }, test::kEventWaitMs));
    EXPECT_EQ(rowsOf(impacts, QStringLiteral("Znečištění ovzduší")), 1);
    // The list it was opened over, not the first-opened list, is active and
    // has read its table anew.
    EXPECT_EQ(ctx.forms.activeChild(), ctx.forms.find(impacts.listForm));
    EXPECT_EQ(area()->activeSubWindow(), sub(impacts.listForm));
    EXPECT_TRUE(gridItems(impacts).contains(QStringLiteral("Znečištění ovzduší")));

    openEdit(impacts, "novy");
    text = widgetOf<QLineEdit>("frmDopady", "txtDopad");
    text->setFocus();
    test::typeText(text, QStringLiteral("Hluk"));
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(impacts.editForm); }, test::kEventWaitMs));
    EXPECT_EQ(rowsOf(impacts, QStringLiteral("Hluk")), 0);
    EXPECT_EQ(ctx.forms.activeChild(), ctx.forms.find(impacts.listForm));
}

TEST_F(CodeListWindowsTest, StatusBarShowsTheWholeAuditTexts) {
    const CodeList& centres = list("frmStre");
    ctx.st.db->execute(
        QStringLiteral("INSERT INTO strediska (stredisko, nuzivatel, ndatum, muzivatel, mdatum) "
                       "VALUES ('Kotelna', 'administrator', '2026-12-14', 'administrator', "
                       "'2026-12-15')"));
    openList(centres);
    ctx.forms.find<CodeListGridForm>(centres.listForm)->grid.setCurrent(1, 1);
    openEdit(centres, "upravit");
    QMdiSubWindow* edit = sub(centres.editForm);
    ASSERT_TRUE(edit);
    // The status bar lays its panels out after the window shows.
    test::waitUntil([edit] {
        auto* last = edit->findChild<QLabel*>(QStringLiteral("stbStre_panel2"));
        return last && last->width() >= last->fontMetrics().horizontalAdvance(last->text());
    });
    const QStringList expected{QStringLiteral("Založil:   administrator  14.12.2026"),
                               QStringLiteral("Poslední úprava:   administrator  15.12.2026")};
    for (int panel = 1; panel <= 2; ++panel) {
        auto* label = edit->findChild<QLabel*>(QStringLiteral("stbStre_panel%1").arg(panel));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), expected.at(panel - 1));
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << panel;
        // Within the window, not cut off by its edge.
        const QRect shown(label->mapTo(edit, QPoint(0, 0)), label->size());
        EXPECT_TRUE(edit->rect().contains(shown)) << panel;
    }
    EXPECT_TRUE(area()->viewport()->rect().contains(edit->geometry()));
}

}  // namespace
}  // namespace zrv
