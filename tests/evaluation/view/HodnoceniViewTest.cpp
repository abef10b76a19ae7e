// Through the real windows, offscreen: the scales window opened from the menu
// "Hodnocení", a fourth type added through the name dialog, its coefficient,
// abbreviation and grades typed, and the save with its recalculation.
#include "common/view/GridView.h"
#include "evaluation/HodnoceniForms.h"
#include "evaluation/frmHodnoceni.h"
#include "evaluation/view/HodnoceniViews.h"
#include "register/OverviewForms.h"
#include "register/view/OverviewViews.h"
#include "support/CloseBox.h"
#include "support/ViewBench.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace zrv {
namespace {

class HodnoceniViewTest : public test::ViewBench {
protected:
    void SetUp() override {
        startLoggedIn([this] {
            registerHodnoceniForms(ctx);
            registerHodnoceniViews(host);
            registerOverviewForms(ctx);
            registerOverviewViews(host, ctx);
        });
    }
    template <typename T>
    T* widget(const char* name) {
        return widgetOf<T>(frmHodnoceni::kName, name);
    }
    // Types into a box after a click into it, as the user does.
    void typeInto(const char* name, const QString& text) {
        auto* edit = widget<QLineEdit>(name);
        ASSERT_TRUE(edit) << name;
        QTest::mouseClick(edit, Qt::LeftButton);
        test::typeText(edit, text);
    }
    // From now on every message is answered with OK as it comes; its text
    // goes to `messages`.
    void answerMessages() {
        QObject::connect(&answer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->accept();
            }
        });
        answer.start(10);
    }
    // The window opened from the menu, the second type's abbreviation box
    // (txtPopis17) given "VYS", the first type's abbreviation.
    void repeatFirstAbbreviation() {
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
        mainWindow()->findChild<QAction*>(QStringLiteral("mnuHodnoceniPopis"))->trigger();
        ASSERT_TRUE(ctx.forms.isLoaded(frmHodnoceni::kName));
        widget<QTabBar>("tbsHodnoceni")->setCurrentIndex(1);
        typeInto("txtPopis17", QString());
        auto* abbreviation = widget<QLineEdit>("txtPopis17");
        abbreviation->selectAll();
        test::typeText(abbreviation, QStringLiteral("VYS"));
        ASSERT_EQ(abbreviation->text(), QStringLiteral("VYS"));
    }

    QStringList messages;
    QTimer answer;
};

TEST_F(HodnoceniViewTest, AddedTypeIsSavedFromTheWindow) {
    // Both kvarely computed before; the second has no grade for a fourth type.
    ctx.st.db->execute(
        QStringLiteral("INSERT INTO kvarely (id, hodnoceni1, hodnoceni2, hodnoceni3, hodnoceni4, klasifikace, status) "
                       "VALUES (1, 'často', 'budoucnost', 'závažná', 'velký', 0, '0'), "
                       "(2, 'vůbec', 'budoucnost', 'závažná', NULL, 200, '1')"));
    // The active algorithm uses the abbreviation the new type is given.
    ctx.st.db->execute(QStringLiteral("UPDATE vypocet SET algoritmus = 'VYS+PUS+ZAV+ROZ' WHERE actual = 'T'"));
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuHodnoceniPopis"))->trigger();
    QWidget* window = host.windowOf(ctx.forms.find(frmHodnoceni::kName));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Hodnocení"));
    auto* tabs = widget<QTabBar>("tbsHodnoceni");
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Působení"));
    EXPECT_TRUE(widget<QGroupBox>("fraHodnoceni1")->isVisible());
    EXPECT_FALSE(widget<QGroupBox>("fraHodnoceni2")->isVisible());
    EXPECT_EQ(widget<QLineEdit>("txtPopis5")->text(), QStringLiteral("často"));

    // A blank grade box empties when clicked, the caret at its start.
    typeInto("txtPopis2", QString());
    EXPECT_EQ(widget<QLineEdit>("txtPopis2")->text(), QString());

    // "Přidat": the dialog takes the name, its first letter in upper case.
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialogSeen = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Nové hodnocení"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtHodnoceni"));
        ASSERT_TRUE(name);
        name->setFocus();
        test::typeText(name, QStringLiteral("rozsah"));
        EXPECT_EQ(name->text(), QStringLiteral("Rozsah"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    QTest::mouseClick(widget<QPushButton>("cmdAdd"), Qt::LeftButton);
    ASSERT_TRUE(dialogSeen);
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_TRUE(widget<QGroupBox>("fraHodnoceni4")->isVisible());
    EXPECT_EQ(widget<QGroupBox>("fraHodnoceni4")->title(), QStringLiteral("Rozsah"));

    typeInto("txtPopis31", QStringLiteral("malý"));
    typeInto("txtPopis32", QStringLiteral("velký"));
    typeInto("txtPopis36", QStringLiteral("20"));
    typeInto("txtPopis37", QStringLiteral("roz"));
    EXPECT_EQ(widget<QLineEdit>("txtPopis37")->text(), QStringLiteral("ROZ"));
    EXPECT_EQ(widget<QLineEdit>("txtPopis37")->cursorPosition(), 3);

    QTest::mouseClick(widget<QPushButton>("cmdUlozit"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmHodnoceni::kName); }, test::kEventWaitMs));
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral("nedefinované"));

    // The fourth type names the overview's fourth type column.
    Database& db = *ctx.st.db;
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT typ FROM hodnoceni WHERE cr = 31")).toString(),
              QStringLiteral("Rozsah"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT popis FROM hodnoceni WHERE cr = 37")).toString(), QStringLiteral("ROZ"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT popis FROM hodnoceni WHERE cr = 2")).toString(), QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT hodnoceni4 FROM kvarely WHERE id = 1")).toString(),
              QStringLiteral("velký"));
    // The new significance values: 5*10 + 3*50 + 1*40 + 2*20; the second
    // kvarel lacks the fourth grade.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT klasifikace || '|' || status FROM kvarely WHERE id = 1")).toString(),
              QStringLiteral("280.0|1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT klasifikace || '|' || status FROM kvarely WHERE id = 2")).toString(),
              QStringLiteral("0.0|0"));

    // The overview shows the new type's column and the new values.
    ctx.st.PrehledSloupce = QStringLiteral("Kvarel#2000#Rozsah#1500#Významnost#1200#");
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuKvarPreh"))->trigger();
    auto* grid = widgetOf<GridView>(QStringLiteral("frmKvarelyGrid"), "grdKvar");
    ASSERT_TRUE(grid);
    QStringList headers, first;
    for (int c = 1; c < grid->model()->columnCount(); ++c) {
        headers << grid->model()->headerData(c, Qt::Horizontal).toString();
        first << grid->model()->index(0, c).data().toString();
    }
    EXPECT_EQ(headers, QStringList({QStringLiteral("Kvarel"), QStringLiteral("Rozsah"), QStringLiteral("Významnost")}));
    EXPECT_EQ(first.mid(1), QStringList({QStringLiteral("velký"), QStringLiteral("280")}));
}

// After "Toto označení již existuje !!!" the user leaves by "Storno" or the
// close box: the window closes without saving and without the message again.
TEST_F(HodnoceniViewTest, StornoAndTheCloseBoxLeaveAfterARepeatedAbbreviation) {
    const std::function<void(QMdiSubWindow*)> ways[] = {
        [this](QMdiSubWindow*) { QTest::mouseClick(widget<QPushButton>("cmdStorno"), Qt::LeftButton); },
        [](QMdiSubWindow* sub) { test::clickCloseBox(sub); },
    };
    answerMessages();
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Storno" : "close box");
        messages.clear();
        repeatFirstAbbreviation();
        if (HasFatalFailure()) return;
        auto* sub = qobject_cast<QMdiSubWindow*>(host.windowOf(ctx.forms.find(frmHodnoceni::kName)));
        ASSERT_TRUE(sub);
        auto* abbreviation = widget<QLineEdit>("txtPopis17");
        QTest::mouseClick(widget<QLineEdit>("txtPopis11"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 60000));
        EXPECT_EQ(messages, QStringList{QStringLiteral("Toto označení již existuje !!!")});
        // The offscreen platform leaves no window active after a message.
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
        EXPECT_EQ(QApplication::focusWidget(), abbreviation);

        ways[way](sub);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmHodnoceni::kName); }, 60000));
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT popis FROM hodnoceni WHERE cr = 17")).toString(),
                  QStringLiteral("PUS"));
        EXPECT_EQ(ctx.st.PocetOdebranych, 0);
    }
}

// A repeated abbreviation, left once with the mouse and once with Tab: after
// "Toto označení již existuje !!!" the focus is back in its box with the
// whole text selected, so that the letters typed next replace it.
TEST_F(HodnoceniViewTest, RepeatedAbbreviationIsSelectedForItsCorrection) {
    const std::function<void()> ways[] = {
        [this] { QTest::mouseClick(widget<QLineEdit>("txtPopis11"), Qt::LeftButton); },
        [this] { QTest::keyClick(widget<QLineEdit>("txtPopis17"), Qt::Key_Tab); },
    };
    answerMessages();
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "mouse" : "Tab");
        messages.clear();
        repeatFirstAbbreviation();
        if (HasFatalFailure()) return;
        auto* abbreviation = widget<QLineEdit>("txtPopis17");

        ways[way]();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, test::kEventWaitMs));
        EXPECT_EQ(messages, QStringList{QStringLiteral("Toto označení již existuje !!!")});
        // The offscreen platform leaves no window active after a message.
        mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), abbreviation);
        EXPECT_EQ(abbreviation->selectedText(), QStringLiteral("VYS"));

        test::typeText(abbreviation, QStringLiteral("VYT"));
        EXPECT_EQ(abbreviation->text(), QStringLiteral("VYT"));
        EXPECT_EQ(messages.size(), 1);
        QTest::mouseClick(widget<QPushButton>("cmdStorno"), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ctx.forms.isLoaded(frmHodnoceni::kName); }, test::kEventWaitMs));
    }
}

}  // namespace
}  // namespace zrv
