// Through the real windows, offscreen: an own setting of the code lists and
// the evaluation saved under a typed name, the tables changed, the setting
// restored by picking its name, and both back with the status bar naming it.
#include "settings/frmNastaveni.h"
#include "settings/view/SettingsViews.h"
#include "support/ViewBench.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace zrv {
namespace {

class SettingsViewTest : public test::ViewBench {
protected:
    void SetUp() override {
        ctx.st.NastCis = ctx.st.NastHod = QStringLiteral("nedefinované");
        startLoggedIn([this] {
            registerSettingsForms(ctx);
            registerSettingsViews(host, ctx);
        });
    }
    QWidget* settingsView() { return host.viewOf(ctx.forms.find(frmNastaveni::kName)); }

    // Opens own settings from the menu and ticks both boxes.
    void openAndTick() {
        mainWindow()->findChild<QAction*>(QStringLiteral("mnuVlastNast"))->trigger();
        ASSERT_TRUE(settingsView());
        for (const char* box : {"chkCiselnikyVse", "chkHodnoceni"}) {
            auto* c = settingsView()->findChild<QCheckBox*>(QLatin1String(box));
            ASSERT_TRUE(c);
            QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(6, c->height() / 2));
        }
    }
    // Acts in the modal dialog as soon as it shows.
    void inModal(std::function<void(QWidget*)> act) { test::whenModal<QWidget>(act); }
    QString statusText() {
        QStringList texts;
        for (QLabel* l : mainWindow()->statusBar()->findChildren<QLabel*>())
            texts << l->text();
        return texts.join(u'|');
    }
};

TEST_F(SettingsViewTest, SaveChangeAndRestoreAnOwnSetting) {
    Database& db = *ctx.st.db;
    db.execute(QStringLiteral("INSERT INTO strediska (stredisko, nuzivatel) VALUES ('Lisovna', 'x')"));

    openAndTick();
    inModal([](QWidget* modal) {
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("txtNazevNastaveni"));
        ASSERT_TRUE(name);
        for (QChar ch : QStringLiteral("Jaro"))
            QTest::sendKeyEvent(QTest::KeyAction::Click, name, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QTest::mouseClick(settingsView()->findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmNastaveni::kName); }, test::kEventWaitMs));
    EXPECT_EQ(ctx.st.NastCis, QStringLiteral("Jaro"));

    db.execute(QStringLiteral("DELETE FROM strediska"));
    db.execute(QStringLiteral("UPDATE hodnoceni SET popis = 'změněno' WHERE cr = 1"));
    ctx.st.NastCis = ctx.st.NastHod = QStringLiteral("nedefinované");

    openAndTick();
    inModal([](QWidget* modal) {
        auto* names = modal->findChild<QComboBox*>(QStringLiteral("cmbNazevNastaveni"));
        ASSERT_TRUE(names);
        ASSERT_EQ(names->count(), 1);
        names->setCurrentIndex(0);
        Q_EMIT names->activated(0);
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QTest::mouseClick(settingsView()->findChild<QPushButton*>(QStringLiteral("cmdObnovit")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmNastaveni::kName); }, test::kEventWaitMs));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT stredisko FROM strediska")).toString(), QStringLiteral("Lisovna"));
    EXPECT_NE(db.scalar(QStringLiteral("SELECT popis FROM hodnoceni WHERE cr = 1")).toString(),
              QStringLiteral("změněno"));
    EXPECT_TRUE(statusText().contains(QStringLiteral("Aktuální nastavení (hodnoceni/číselníky) : Jaro/Jaro")))
        << statusText().toStdString();
}

}  // namespace
}  // namespace zrv
