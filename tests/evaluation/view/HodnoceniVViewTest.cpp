// Through the real windows, offscreen: an algorithm composed with the
// editor's buttons and saved, and a threshold typed and saved with Enter.
#include "evaluation/HodnoceniVForms.h"
#include "evaluation/frmHranice.h"
#include "evaluation/view/HodnoceniVViews.h"
#include "support/ViewBench.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace zrv {
namespace {

// Logs in and registers the algorithm forms and their Qt views, so menu actions open real widgets.
class HodnoceniVViewTest : public test::ViewBench {
protected:
    void SetUp() override {
        startLoggedIn([this] {
            registerHodnoceniVForms(ctx);
            registerHodnoceniVViews(host, ctx);
        });
    }
    // The ASSERT only leaves this helper; the button name goes into the failure message.
    void click(const QString& form, const char* name) {
        auto* b = widgetOf<QAbstractButton>(form, name);
        ASSERT_TRUE(b) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(HodnoceniVViewTest, AlgorithmComposedWithTheButtonsIsSaved) {
    // One kvarel with three grades, so the save has something to recalculate (checked below).
    ctx.st.db->execute(
        QStringLiteral("INSERT INTO kvarely (id, hodnoceni1, hodnoceni2, hodnoceni3) "
                       "VALUES (1, 'často', 'budoucnost', 'závažná')"));
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuHodnoceniVypocet"))->trigger();
    const QString form = QStringLiteral("frmHodnoceniV");
    ASSERT_TRUE(ctx.forms.isLoaded(form));
    auto* slot1 = widgetOf<QLineEdit>(form, "txtVypocet(1)");
    auto* slot2 = widgetOf<QLineEdit>(form, "txtVypocet(2)");
    ASSERT_TRUE(slot1 && slot2);
    // Slot 1 holds the active algorithm on load; the other slots are read-only and change only
    // through the buttons.
    EXPECT_EQ(slot1->text(), "VYS+PUS+ZAV");
    EXPECT_TRUE(slot2->isReadOnly());
    EXPECT_TRUE(widgetOf<QRadioButton>(form, "optVypocet(1)")->isChecked());
    auto* combo = widgetOf<QComboBox>(form, "cmbHodnoceni");
    ASSERT_TRUE(combo);
    ASSERT_EQ(combo->count(), 3);
    // The item shows the type name padded before its abbreviation.
    EXPECT_EQ(combo->itemText(1), "Působení            PUS");

    click(form, "optVypocet(2)");
    EXPECT_TRUE(widgetOf<QRadioButton>(form, "optVypocet(2)")->isChecked());
    EXPECT_FALSE(widgetOf<QRadioButton>(form, "optVypocet(1)")->isChecked());
    // setCurrentIndex alone does not emit activated, which the form reacts to, so the signal is
    // emitted by hand.
    combo->setCurrentIndex(2);
    Q_EMIT combo->activated(2);
    // Builds slot 2 piece by piece: ZAV, then cmdKrat adds "*", cmdLZav adds "(", VYS is inserted,
    // and cmdPZav closes with ")", giving "ZAV*(VYS)".
    click(form, "cmdVlozit");
    click(form, "cmdKrat");
    click(form, "cmdLZav");
    combo->setCurrentIndex(0);
    Q_EMIT combo->activated(0);
    click(form, "cmdVlozit");
    click(form, "cmdPZav");
    EXPECT_EQ(slot2->text(), "ZAV*(VYS)");
    // Editing slot 2 leaves slot 1's text untouched.
    EXPECT_EQ(slot1->text(), "VYS+PUS+ZAV");

    // A click into a slot's text leaves the focus on the selected slot, and
    // Tab goes on from slot to slot.
    QTest::mouseClick(widgetOf<QLineEdit>(form, "txtVypocet(4)"), Qt::LeftButton);
    // Clicking a slot's text does not take focus; it stays on the radio button of the selected
    // slot, here slot 2.
    EXPECT_EQ(QApplication::focusWidget(), widgetOf<QRadioButton>(form, "optVypocet(2)"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), widgetOf<QRadioButton>(form, "optVypocet(3)"));
    // Tab only moves focus; slot 2 stays the selected one.
    EXPECT_TRUE(widgetOf<QRadioButton>(form, "optVypocet(2)")->isChecked());

    click(form, "cmdUlozit");
    EXPECT_FALSE(ctx.forms.isLoaded(form));
    // The saved algorithm is the one from the selected slot, now marked actual = 'T'.
    EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT algoritmus FROM vypocet WHERE actual = 'T'")).toString(),
              "ZAV*(VYS)");
    // A product rather than slot 1's sum shows the newly saved algorithm was applied to the kvarel
    // on save.
    EXPECT_EQ(ctx.st.db->scalar(QStringLiteral("SELECT klasifikace FROM kvarely")).toDouble(), 40.0 * 50.0);
}

TEST_F(HodnoceniVViewTest, ThresholdTypedAndSavedWithEnter) {
    mainWindow()->findChild<QAction*>(QStringLiteral("mnuHranice"))->trigger();
    auto* w = ctx.forms.find<frmHranice>(frmHranice::kName);
    ASSERT_TRUE(w);
    // Set after opening but before typing, so the comma is read as the decimal separator.
    w->setRegionalFormat(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    auto* text = widgetOf<QLineEdit>(frmHranice::kName, "txtHranice");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "0");
    text->setFocus();
    // Selecting the initial "0" makes the typed characters replace it.
    text->selectAll();
    // Each character is sent as key text with Key_unknown, so the comma arrives as typed text
    // whatever the keyboard layout.
    for (QChar ch : QStringLiteral("13,5"))
        QTest::sendKeyEvent(QTest::KeyAction::Click, text, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    // Enter triggers the save just as cmdUlozit does; the window closes and 13,5 rounds to 14.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_FALSE(ctx.forms.isLoaded(frmHranice::kName));
    EXPECT_EQ(ctx.st.Hranice, 14);
    EXPECT_EQ(settings.read(keys::hranice), "14");
}

}  // namespace
}  // namespace zrv
