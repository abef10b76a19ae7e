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
    // Both boxes ticked, saved under the name typed into the name dialog.
    void saveOwnSetting(const QString& text) {
        openAndTick();
        inModal([text](QWidget* modal) {
            auto* name = modal->findChild<QLineEdit*>(QStringLiteral("txtNazevNastaveni"));
            ASSERT_TRUE(name);
            test::typeText(name, text);
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        QTest::mouseClick(settingsView()->findChild<QPushButton*>(QStringLiteral("cmdUlozit")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmNastaveni::kName); }, test::kEventWaitMs));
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

    saveOwnSetting(QStringLiteral("Jaro"));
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

struct ChoiceCase {
    const char* name;
    const char* button;  // of the settings window, opening the choice dialog
    Qt::Key key;         // pressed on the focused "OK"
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceDialogTest : public SettingsViewTest, public testing::WithParamInterface<ChoiceCase> {
protected:
    void SetUp() override {
        SettingsViewTest::SetUp();
        test::closeStuckModals(watchdog, test::kEventWaitMs);
    }
    // In the open choice dialog: the keys up to "OK", pressed with `okKey`.
    void chooseWithKeys(QWidget* modal, Qt::Key okKey);
    QTimer watchdog;
};

// "Výběr nastavení" opens with the focus on "OK". Esc does nothing, nor does
// Enter in the list of names; Tab takes the focus to "OK", where Enter or
// Space presses it and the picked name is taken.
TEST_P(ChoiceDialogTest, OpensWithTheFocusOnOk) {
    const ChoiceCase& c = GetParam();
    Database& db = *ctx.st.db;
    db.execute(QStringLiteral("INSERT INTO strediska (stredisko, nuzivatel) VALUES ('Lisovna', 'x')"));
    saveOwnSetting(QStringLiteral("Jaro"));
    ASSERT_FALSE(ctx.forms.isLoaded(frmNastaveni::kName));
    ctx.st.NastCis = ctx.st.NastHod = QStringLiteral("nedefinované");

    openAndTick();
    bool seen = false;
    inModal([&](QWidget* modal) {
        seen = true;
        chooseWithKeys(modal, c.key);
        // A failed step leaves the dialog open.
        if (modal->isVisible()) modal->close();
    });
    QTest::mouseClick(settingsView()->findChild<QPushButton*>(QLatin1String(c.button)), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(ctx.forms.isLoaded(QStringLiteral("frmNastaveniVyber")));
    EXPECT_EQ(ctx.st.NazevNastaveni, QStringLiteral("Jaro"));
    // The caller went on with the name picked.
    const int left = db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM nastavenic WHERE nazev = 'Jaro') + "
                                              "(SELECT count(*) FROM nastavenih WHERE nazev = 'Jaro')"))
                         .toInt();
    if (qstrcmp(c.button, "cmdVymaz") == 0) {
        EXPECT_EQ(left, 0);
    } else {
        EXPECT_GT(left, 0);
        EXPECT_EQ(ctx.st.NastCis, QStringLiteral("Jaro"));
        EXPECT_EQ(ctx.st.NastHod, QStringLiteral("Jaro"));
    }
}

void ChoiceDialogTest::chooseWithKeys(QWidget* modal, Qt::Key okKey) {
    EXPECT_EQ(modal->windowTitle(), QStringLiteral("Výběr nastavení"));
    auto* ok = modal->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    auto* names = modal->findChild<QComboBox*>(QStringLiteral("cmbNazevNastaveni"));
    ASSERT_TRUE(ok && names);
    // The dialog has become active: the focus it opens with has been given.
    QCoreApplication::processEvents();
    ASSERT_TRUE(ok->hasFocus()) << (QApplication::focusWidget()
                                        ? QApplication::focusWidget()->objectName().toStdString()
                                        : "none");

    QTest::keyClick(ok, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), modal);
    EXPECT_TRUE(ok->hasFocus());

    names->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([names] { return names->hasFocus(); }, test::kEventWaitMs));
    QTest::keyClick(names, Qt::Key_Down);
    ASSERT_EQ(names->currentText(), QStringLiteral("Jaro"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), modal);
        EXPECT_TRUE(names->hasFocus());
        EXPECT_EQ(names->count(), 1);
        EXPECT_EQ(names->currentText(), QStringLiteral("Jaro"));
    }
    EXPECT_EQ(ctx.st.NazevNastaveni, QString());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(ok->hasFocus());
    QTest::keyClick(ok, okKey);
}

const ChoiceCase kChoiceCases[] = {
    {"RestoreWithEnter", "cmdObnovit", Qt::Key_Return},
    {"RestoreWithSpace", "cmdObnovit", Qt::Key_Space},
    {"DeleteWithEnter", "cmdVymaz", Qt::Key_Return},
};

INSTANTIATE_TEST_SUITE_P(BothCallers, ChoiceDialogTest, testing::ValuesIn(kChoiceCases),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zrv
