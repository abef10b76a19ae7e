// Through the real windows, offscreen: a new kvarel from the overview's popup
// with Czech text, picked items and grades, calculated and saved; the
// overview shows it again; then it is edited and deleted from the popup.
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "common/view/FormHost.h"
#include "common/view/GridView.h"
#include "common/view/QtDialogs.h"
#include "register/KvarelForms.h"
#include "register/OverviewForms.h"
#include "register/frmKvarely.h"
#include "register/view/KvarelViews.h"
#include "register/view/OverviewViews.h"
#include "schema/NewDatabaseFile.h"
#include "security/UplatniPrava.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/view/ShellViews.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace zrv {
namespace {

void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class KvarelViewTest : public testing::Test {
protected:
    void SetUp() override {
        const QString file = dir.path(QStringLiteral("zrv.mdb"));
        NewDatabaseFile::create(file, settings.databasePassword());
        ctx.st.db = Database::open(file, settings.databasePassword());
        for (const char* s : {"Sklad", "Dílna"})
            ctx.st.db->execute(QStringLiteral("INSERT INTO strediska (stredisko) VALUES (?)"), {QString::fromUtf8(s)});
        ctx.st.db->execute(QStringLiteral("INSERT INTO cinnosti (cinnost) VALUES ('Údržba strojů')"));
        ctx.st.Prihlasen = true;
        ctx.st.AktUzivatel = QStringLiteral("Administrator");
        dialogs.setHost(&host);
        registerShellForms(ctx);
        registerShellViews(host, ctx);
        registerOverviewForms(ctx);
        registerOverviewViews(host, ctx);
        registerKvarelForms(ctx);
        registerKvarelViews(host, ctx);
        ctx.forms.show(MDIKvarely::kName);
        auto* main = ctx.forms.find<MDIKvarely>(MDIKvarely::kName);
        main->showAfterLogin();
        UplatniPrava(ctx);
        mainWindow()->resize(1280, 900);
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    }
    QMainWindow* mainWindow() { return qobject_cast<QMainWindow*>(host.windowOf(ctx.forms.find(MDIKvarely::kName))); }
    template <typename T>
    T* widgetOf(const QString& form, const char* name) {
        QWidget* view = host.viewOf(ctx.forms.find(form));
        return view ? view->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    GridView* overviewGrid() { return widgetOf<GridView>(QStringLiteral("frmKvarelyGrid"), "grdKvar"); }

    // A right click on the overview's grid and a choice from its popup.
    void choose(const char* item) {
        GridView* grid = overviewGrid();
        ASSERT_TRUE(grid);
        QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(20, grid->viewport()->height() / 2));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup);
        QAction* action = popup->findChild<QAction*>(QLatin1String(item));
        ASSERT_TRUE(action);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->actionGeometry(action).center());
        // The offscreen platform leaves no window active after a popup.
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    }
    // Picks the entry with the keyboard, as a list choice.
    void pickWithKeys(const char* combo, const QString& text) {
        auto* box = widgetOf<QComboBox>(frmKvarely::kName, combo);
        ASSERT_TRUE(box) << combo;
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setFocus();
        box->setCurrentIndex(-1);
        for (int i = 0; i <= index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(box->currentText(), text);
    }
    void shot(const QString& name) {
        if (qEnvironmentVariableIsSet("ZRV_SCREENSHOTS"))
            mainWindow()->grab().save(qEnvironmentVariable("ZRV_SCREENSHOTS") + QLatin1Char('/') + name + ".png");
    }

    test::TempDir dir;
    MemorySettingsStore settings;
    QtDialogs dialogs;
    Context ctx{settings, dialogs};
    FormHost host{ctx.forms};
};

TEST_F(KvarelViewTest, NewKvarelFromThePopupIsSavedEditedAndDeleted) {
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    ASSERT_TRUE(overviewGrid());
    choose("mnuKvarGrdNovy");
    auto* record = ctx.forms.find<frmKvarely>(frmKvarely::kName);
    ASSERT_TRUE(record);
    EXPECT_EQ(host.windowOf(record)->windowTitle(), QStringLiteral("Kvarely (Nový záznam)"));

    pickWithKeys("cmbStredisko", QStringLiteral("Dílna"));
    pickWithKeys("cmbCinnost", QStringLiteral("Údržba strojů"));
    auto* kvarel = widgetOf<QPlainTextEdit>(frmKvarely::kName, "txtKvarel");
    ASSERT_TRUE(kvarel);
    kvarel->setFocus();
    typeText(kvarel, QStringLiteral("Únik řezné kapaliny"));
    EXPECT_EQ(record->txtKvarel.text(), QStringLiteral("Únik řezné kapaliny"));
    shot(QStringLiteral("kvarel-polozka"));

    widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(1);
    EXPECT_TRUE(record->fraHodnoceni.visible());
    pickWithKeys("cmbHodnoceni1", QStringLiteral("často"));
    pickWithKeys("cmbHodnoceni2", QStringLiteral("budoucnost"));
    pickWithKeys("cmbHodnoceni3", QStringLiteral("závažná"));
    QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmdVypocitat"), Qt::LeftButton);
    EXPECT_EQ(widgetOf<QLineEdit>(frmKvarely::kName, "txtKlasifikace")->text(), QStringLiteral("240"));
    shot(QStringLiteral("kvarel-hodnoceni"));
    if (qEnvironmentVariableIsSet("ZRV_SCREENSHOTS")) {
        for (int tab = 2; tab < 7; ++tab) {
            widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(tab);
            shot(QStringLiteral("kvarel-tab%1").arg(tab + 1));
        }
    }

    QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmdUlozit"), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_FALSE(ctx.forms.isLoaded(frmKvarely::kName));
    EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT klasifikace FROM kvarely WHERE id = 1")).toDouble(), 240.0);
    // The overview, active again, shows the new kvarel.
    GridView* grid = overviewGrid();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    bool shown = false;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        shown = shown || grid->model()->index(0, c).data().toString() == QStringLiteral("Únik řezné kapaliny");
    EXPECT_TRUE(shown);

    choose("mnuKvarGrdUpravit");
    record = ctx.forms.find<frmKvarely>(frmKvarely::kName);
    ASSERT_TRUE(record);
    EXPECT_EQ(host.windowOf(record)->windowTitle(), QStringLiteral("Kvarely (Upravit záznam)"));
    EXPECT_EQ(widgetOf<QComboBox>(frmKvarely::kName, "cmbStredisko")->currentText(), QStringLiteral("Dílna"));
    auto* notes = widgetOf<QPlainTextEdit>(frmKvarely::kName, "txtPoznamky");
    widgetOf<QTabBar>(frmKvarely::kName, "tbsHodnoceni")->setCurrentIndex(5);
    notes->setFocus();
    typeText(notes, QStringLiteral("Kontrola čtvrtletně"));
    QTest::mouseClick(widgetOf<QPushButton>(frmKvarely::kName, "cmdUlozit"), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_FALSE(ctx.forms.isLoaded(frmKvarely::kName));
    EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT poznamky FROM kvarely WHERE id = 1")).toString(),
              QStringLiteral("Kontrola čtvrtletně"));

    choose("mnuKvarGrdVymazat");
    record = ctx.forms.find<frmKvarely>(frmKvarely::kName);
    ASSERT_TRUE(record);
    auto* confirm = widgetOf<QPushButton>(frmKvarely::kName, "cmdUlozit");
    EXPECT_EQ(confirm->text(), QStringLiteral("Vymazat"));
    EXPECT_TRUE(widgetOf<QPlainTextEdit>(frmKvarely::kName, "txtKvarel")->isReadOnly());
    shot(QStringLiteral("kvarel-vymazat"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_FALSE(ctx.forms.isLoaded(frmKvarely::kName));
    EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT count(*) FROM kvarely")).toInt(), 0);
    EXPECT_EQ(overviewGrid()->model()->rowCount(), 0);
}

}  // namespace
}  // namespace zrv
