// The date boxes of the programme tab: the check on leaving a box and the
// calendar opened from the labels.
#include "KvarelFixture.h"

#include "common/Dates.h"
#include "security/UplatniPravaKvarel.h"
#include "shell/frmKalendar.h"

namespace zrv::test {
namespace {

using DatesTest = KvarelTest;

TEST_F(DatesTest, LeavingABoxChecksTheDate) {
    const struct {
        QString typed;
        bool refused;
        QDate date;
    } cases[] = {
        {"15.07.2002", false, QDate(2002, 7, 15)},
        {"31.02.2002", true, QDate()},
        {"15.13.2002", true, QDate()},
        {"__.__.____", false, QDate()},
        {"15.__.____", true, QDate()},
    };
    frmKvarely* w = open(QStringLiteral("novy"));
    ASSERT_TRUE(w);
    for (MaskedDateBox* box : {&w->medTermin, &w->medSplneno}) {
        QDate AppState::*variable = box == &w->medTermin ? &AppState::DatumTermin : &AppState::DatumSplneno;
        for (const auto& c : cases) {
            ctx.st.*variable = QDate(1999, 1, 1);
            box->userGotFocus();
            box->userEdit(c.typed);
            w->setFocused(nullptr);
            if (c.refused) dialogs.expectMessage(QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"));
            box->userLostFocus();
            EXPECT_TRUE(dialogs.done()) << c.typed.toStdString();
            if (c.refused) {
                EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Datum"));
                EXPECT_EQ(dialogs.messages().back().icon, Icon::Exclamation);
                EXPECT_EQ(w->focused(), box);
                EXPECT_EQ(box->text(), c.typed);  // kept for correction
                EXPECT_EQ(ctx.st.*variable, QDate(1999, 1, 1));
                EXPECT_FALSE(ctx.forms.isLoaded(frmKalendar::kName));
            } else {
                EXPECT_EQ(ctx.st.*variable, c.date) << c.typed.toStdString();
            }
        }
    }
}

TEST_F(DatesTest, LabelsOpenTheCalendarAtTheBoxDateOrToday) {
    frmKvarely* w = open(QStringLiteral("novy"));
    ASSERT_TRUE(w);
    w->medTermin.setText(QStringLiteral("15.07.2002"));
    w->lblTermin.userClick();
    auto* calendar = ctx.forms.find<frmKalendar>(frmKalendar::kName);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(ctx.st.KalendarCil, QStringLiteral("termin"));
    EXPECT_EQ(calendar->cldDatum.value(), QDate(2002, 7, 15));
    w->lblSplneno.userClick();
    EXPECT_EQ(ctx.st.KalendarCil, QStringLiteral("splneno"));
    EXPECT_EQ(calendar->cldDatum.value(), QDate::currentDate());
    // A pick writes the fulfilment box and its date, which the save stores.
    calendar->cldDatum.userPick(QDate(2024, 3, 9));
    EXPECT_EQ(w->medSplneno.text(), QStringLiteral("09.03.2024"));
    EXPECT_EQ(ctx.st.DatumSplneno, QDate(2024, 3, 9));
}

// A box that cannot be changed gets no date from the calendar: its label
// opens none, and a pick made after the box was disabled writes nothing.
TEST_F(DatesTest, ADisabledBoxTakesNoDateFromTheCalendar) {
    addKvarel(1, {{"kvarel", "k"}, {"termin", "2002-07-15"}});
    frmKvarely* w = open(QStringLiteral("zobrazit"), 1);
    ASSERT_TRUE(w);
    for (Label* label : {&w->lblTermin, &w->lblSplneno}) {
        label->userClick();
        EXPECT_FALSE(ctx.forms.isLoaded(frmKalendar::kName));
    }
    w->cmdStorno.userClick();

    w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->lblTermin.userClick();
    auto* calendar = ctx.forms.find<frmKalendar>(frmKalendar::kName);
    ASSERT_TRUE(calendar);
    // The programme's right refused at the next reading.
    ctx.st.PravoModProgram = false;
    UplatniPravaKvarel(ctx);
    ASSERT_FALSE(w->medTermin.enabled());
    calendar->cldDatum.userPick(QDate(2024, 3, 9));
    EXPECT_EQ(w->medTermin.text(), QStringLiteral("15.07.2002"));
    EXPECT_EQ(ctx.st.DatumTermin, QDate(2002, 7, 15));
}

}  // namespace
}  // namespace zrv::test
