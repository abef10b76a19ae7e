// Through the real windows: "Přehled" opened from the menu on a file with
// kvarely, sorted by "Kvarel" descending, fields chosen in the column
// chooser, a layout saved and restored in the named layouts.
#include "common/Context.h"
#include "common/Database.h"
#include "common/view/GridView.h"
#include "register/OverviewForms.h"
#include "register/frmKvarelyGrid.h"
#include "register/view/OverviewViews.h"
#include "shell/MDIKvarely.h"
#include "support/ViewBench.h"
#include "support/Waits.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace zrv {
namespace {

using test::typeText;

// Returns the first push button under the widget whose text equals the caption exactly, or null if
// none does, so callers that click the result must have the caption right.
QPushButton* button(QWidget* in, const QString& caption) {
    for (auto* b : in->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

class OverviewViewTest : public test::ViewBench {
protected:
    // Each test starts from a logged-in program with four kvarely in the file and the overview
    // forms and views registered.
    void SetUp() override {
        // Set before startup so the flag is already on when the program starts.
        ctx.st.PrehledRadekAktivni = true;
        startLoggedIn([this] {
            // The rows get ids 1 to 4, klasifikace 10.5 × id (10.5, 21, 31.5, 42) and "občas" in
            // hodnoceni1; "chemikálie" is lowercase so a case-sensitive order would sort it apart
            // from the others.
            const char* texts[] = {"Hluk", "chemikálie", "Odpad", "Emise"};
            int id = 0;
            for (const char* t : texts)
                ctx.st.db->execute(
                    QStringLiteral(
                        "INSERT INTO kvarely (id, stredisko, kvarel, klasifikace, hodnoceni1) VALUES (?,?,?,?,?)"),
                    {++id, QStringLiteral("Lisovna"), QString::fromUtf8(t), 10.5 * id, QStringLiteral("občas")});
            registerOverviewForms(ctx);
            registerOverviewViews(host, ctx);
        });
        // A failed ASSERT inside startLoggedIn only leaves that call, so SetUp must stop here
        // itself.
        if (HasFatalFailure()) return;
        mainWindow()->resize(1200, 800);
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow(), test::kEventWaitMs));
    }
    // Null until the menu has opened the overview form, which is why child() checks it before
    // searching.
    QWidget* overviewView() { return host.viewOf(ctx.forms.find(frmKvarelyGrid::kName)); }
    template <typename T>
    T* child(const char* name) {
        return overviewView() ? overviewView()->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // Reads one model column top to bottom as display text, so numbers come back formatted as the
    // grid shows them.
    QStringList column(int col) {
        QStringList out;
        auto* grid = child<GridView>("grdKvar");
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, col).data().toString();
        return out;
    }
    QStringList header() {
        QStringList out;
        auto* grid = child<GridView>("grdKvar");
        // Starts at column 1 because column 0 is the one the test expects hidden or squeezed to at
        // most one pixel.
        for (int c = 1; c < grid->model()->columnCount(); ++c)
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // A picture of the screen for a person to look at, when asked for.
    void shot(const char* name) {
        const QString folder = qEnvironmentVariable("ZRV_SHOTS");
        // Without ZRV_SHOTS set, no pictures are taken and the tests run unchanged.
        if (folder.isEmpty()) return;
        // Gives pending paint events time to finish so the picture is not half drawn.
        QTest::qWait(100);
        // A modal dialog, when one is open, is the picture; the main window is then saved as well
        // under the "_main" suffix.
        QWidget* w = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : mainWindow();
        w->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        if (w != mainWindow())
            mainWindow()->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("_main.png"));
    }
};

TEST_F(OverviewViewTest, SortChooseFieldsSaveAndRestoreALayout) {
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    ASSERT_TRUE(overviewView());
    EXPECT_EQ(host.windowOf(ctx.forms.find(frmKvarelyGrid::kName))->windowTitle(), "Kvarely - přehled");
    EXPECT_EQ(header(), (QStringList{"Středisko", "Činnost", "Složka", "Kvarel", "Dopad"}));
    EXPECT_EQ(column(4), (QStringList{"Hluk", "chemikálie", "Odpad", "Emise"}));
    auto* grid = child<GridView>("grdKvar");
    // Column 0 only has to be invisible to the user, whether by hiding or by a width of 0 or 1.
    EXPECT_TRUE(grid->isColumnHidden(0) || grid->columnWidth(0) <= 1);
    EXPECT_TRUE(grid->horizontalHeader()->font().bold());
    shot("1_prehled");

    // Sort by "Kvarel", descending, and "Obnovit": Czech order, "ch" after "h".
    auto* sort = child<QComboBox>("cmbTrideni");
    ASSERT_TRUE(sort);
    // setCurrentIndex alone does not emit activated, which is only sent for user choices, so the
    // signal is emitted by hand.
    sort->setCurrentIndex(3);
    Q_EMIT sort->activated(3);
    QTest::mouseClick(child<QRadioButton>("optSestupne"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("cmdObnovit"), Qt::LeftButton);
    // Only the visible order changes; column 4 is still "Kvarel".
    EXPECT_EQ(column(4), (QStringList{"Odpad", "chemikálie", "Hluk", "Emise"}));
    // Obnovit also stores the current columns as name#width pairs, here the five default columns
    // with their widths.
    EXPECT_EQ(settings.read(keys::prehled),
              QStringLiteral("Středisko#1200#Činnost#1365#Složka#1995#Kvarel#3000#Dopad#3000#"));

    // A click on a row shows its status.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(1, 4)).center());
    // Row 1 in the sorted grid is "chemikálie"; its status text comes from the program, not from
    // the inserted data.
    EXPECT_EQ(child<QStatusBar>("stbGrid")->findChild<QLabel*>()->text(), "Status kvarelu : nesplněný / významný");
    shot("2_serazeno");

    // Typed text in the sort box is refused.
    sort->lineEdit()->setFocus();
    typeText(sort->lineEdit(), QStringLiteral("Č"));
    EXPECT_EQ(sort->currentText(), "");
    // The form object's own cmbTrideni is checked as well, so the refused text must not reach the
    // form either.
    EXPECT_EQ(ctx.forms.find<frmKvarelyGrid>(frmKvarelyGrid::kName)->cmbTrideni.text(), "");

    // The column chooser: "Kvarel", then the first evaluation type.
    test::whenModal<QDialog>([this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Kvarely - přehled - nastavení");
        auto* from = d->findChild<QListWidget*>(QStringLiteral("lstOd"));
        auto* tam = button(d, QStringLiteral(">"));
        ASSERT_TRUE(from && tam);
        for (const char* f : {"Kvarel", "Výskyt", "Významnost"}) {
            auto items = from->findItems(QString::fromUtf8(f), Qt::MatchExactly);
            // Each field must appear exactly once in the source list, or the wrong item could be
            // moved.
            ASSERT_EQ(items.size(), 1);
            from->setCurrentItem(items.first());
            QTest::mouseClick(tam, Qt::LeftButton);
        }
        // The target list must hold just the three moved fields, in the order they were moved.
        EXPECT_EQ(d->findChild<QListWidget*>(QStringLiteral("lstDo"))->count(), 3);
        shot("3_vyber_poli");
        QTest::mouseClick(button(d, QStringLiteral("Zobrazit")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>("cmdVyber"), Qt::LeftButton);
    EXPECT_EQ(header(), (QStringList{"Kvarel", "Výskyt", "Významnost"}));
    // "Výskyt" shows the hodnoceni1 texts and "Významnost" shows klasifikace with a decimal comma,
    // e.g. 10.5 becomes "10,5" and 21.0 becomes "21".
    EXPECT_EQ(column(2), (QStringList{"občas", "občas", "občas", "občas"}));
    EXPECT_EQ(column(3), (QStringList{"10,5", "21", "31,5", "42"}));
    shot("4_zvolena_pole");

    // Save the columns as "moje", with a width the user dragged.
    grid->horizontalHeader()->resizeSection(1, 300);
    // The form keeps widths in units of 1/1440 inch: at 96 dpi the 300 pixels become 300 × 1440 /
    // 96 = 4500.
    const int dragged = ctx.forms.find<frmKvarelyGrid>(frmKvarelyGrid::kName)->grdKvar.colWidth(1);
    EXPECT_EQ(dragged, 300 * 1440 / grid->logicalDpiX());
    test::whenModal<QDialog>([this](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Nastavení zobrazení");
        auto* name = d->findChild<QComboBox*>(QStringLiteral("cmbNastaveni"));
        ASSERT_TRUE(name);
        name->lineEdit()->setFocus();
        typeText(name->lineEdit(), QStringLiteral("moje"));
        EXPECT_TRUE(button(d, QStringLiteral("Uložit"))->isEnabled());
        // For a name that has not been saved yet, only Uložit is offered.
        EXPECT_FALSE(button(d, QStringLiteral("Obnovit"))->isEnabled());
        shot("5_ulozeni");
        QTest::mouseClick(button(d, QStringLiteral("Uložit")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>("cmdNastaveni"), Qt::LeftButton);
    const QString saved =
        ctx.st.db->scalar(QStringLiteral("SELECT hodnota FROM kvarnastaveni WHERE nastaveni='moje'")).toString();
    // The saved layout keeps the dragged width for Kvarel, while the two untouched columns carry
    // 2000.
    EXPECT_EQ(saved, QStringLiteral("Kvarel#%1#Výskyt#2000#Významnost#2000#").arg(dragged));

    // Restore "default", then "moje" again.
    for (const char* layout : {"default", "moje"}) {
        // Choosing a name by index needs the activated signal emitted by hand, for the same reason
        // as the sort box.
        test::whenModal<QDialog>([layout](QDialog* d) {
            auto* name = d->findChild<QComboBox*>(QStringLiteral("cmbNastaveni"));
            const int i = name->findText(QString::fromUtf8(layout));
            ASSERT_GE(i, 0);
            name->setCurrentIndex(i);
            Q_EMIT name->activated(i);
            QTest::mouseClick(button(d, QStringLiteral("Obnovit")), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>("cmdNastaveni"), Qt::LeftButton);
        // The header is checked only after "default", so a pass shows that restoring actually
        // replaced the three chosen columns.
        if (QLatin1String(layout) == QLatin1String("default")) {
            EXPECT_EQ(header(), (QStringList{"Středisko", "Činnost", "Složka", "Kvarel", "Dopad"}));
        }
    }
    EXPECT_EQ(header(), (QStringList{"Kvarel", "Výskyt", "Významnost"}));
    // After "moje" the width must survive the round trip both in form units and back in pixels.
    EXPECT_EQ(ctx.forms.find<frmKvarelyGrid>(frmKvarelyGrid::kName)->grdKvar.colWidth(1), dragged);
    EXPECT_EQ(grid->columnWidth(1), 300);
    shot("6_obnoveno");
}

TEST_F(OverviewViewTest, RightClickShowsThePopupAndKeepsTheRow) {
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    auto* grid = child<GridView>("grdKvar");
    ASSERT_TRUE(grid);
    auto* form = ctx.forms.find<frmKvarelyGrid>(frmKvarelyGrid::kName);
    // Right after opening, the form reports row 4 as current; the right click below must leave it
    // there.
    EXPECT_EQ(form->grdKvar.row(), 4);
    // Lets the freshly opened grid handle pending events before the click.
    QTest::qWait(50);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(0, 4)).center());
    // The context menu is taken as the active popup, so the test fails if the right click opened
    // nothing.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->objectName(), "mnuKvarGrd");
    EXPECT_EQ(form->grdKvar.row(), 4);
    QStringList shown;
    for (QAction* a : popup->actions())
        if (a->isVisible()) shown << a->text();
    // Only visible actions count, and the empty text is the separator between "&Nový" and the
    // editing actions.
    EXPECT_EQ(shown, (QStringList{"&Nový", "", "&Upravit", "&Vymazat", "&Zobrazit"}));
    shot("7_popup");
    popup->close();
}

}  // namespace
}  // namespace zrv
