// The regulation entries tab: appending, removing, browsing and keeping
// edits, in memory until the save.
#include "KvarelFixture.h"

namespace zrv::test {
namespace {

class RegulationTest : public KvarelTest {
protected:
    // An existing kvarel with entries "Zákon 1" … "Zákon n".
    frmKvarely* withEntries(int n) {
        addFullKvarel(1);
        for (int i = 1; i <= n; ++i)
            addEntry(1, QStringLiteral("Zákon %1").arg(i));
        return open(QStringLiteral("upravit"), 1);
    }
    static void type(TextBox& box, const QString& text) {
        box.userGotFocus();
        box.userEdit(text);
        box.userLostFocus();
    }
    struct State {
        QString label;
        bool prev, next, remove, fields;
        QString predpis;
    };
    static void expectState(frmKvarely& w, const State& s, const char* step) {
        EXPECT_EQ(w.lblPocet.caption(), s.label) << step;
        EXPECT_EQ(w.cmbPrev.enabled(), s.prev) << step;
        EXPECT_EQ(w.cmbNext.enabled(), s.next) << step;
        EXPECT_EQ(w.cmbVymazat.enabled(), s.remove) << step;
        EXPECT_EQ(w.txtParagraf.enabled(), s.fields) << step;
        EXPECT_EQ(w.cmbPredpis.text(), s.predpis) << step;
    }
};

TEST_F(RegulationTest, RemovingShowsTheFollowingOrPreviousEntry) {
    frmKvarely* w = withEntries(3);
    ASSERT_TRUE(w);
    w->cmbNext.userClick();
    expectState(*w, {"2/3", true, true, true, true, "Zákon 2"}, "entry 2 shown");
    w->cmbVymazat.userClick();
    expectState(*w, {"2/2", true, false, true, true, "Zákon 3"}, "entry 2 removed");
    w->cmbVymazat.userClick();
    expectState(*w, {"1/1", false, false, true, true, "Zákon 1"}, "last entry removed");
    w->cmbVymazat.userClick();
    expectState(*w, {"0/0", false, false, false, false, ""}, "only entry removed");
    EXPECT_EQ(w->entries, RegulationEntries{});
    w->cmbNovy.userClick();
    expectState(*w, {"1/1", false, false, true, true, ""}, "new entry after none");
}

TEST_F(RegulationTest, NewEntryIsAppendedOnlyAfterOneWithText) {
    frmKvarely* w = withEntries(3);
    ASSERT_TRUE(w);
    w->cmbNovy.userClick();
    expectState(*w, {"4/4", true, false, true, true, ""}, "appended after a shown entry with text");
    EXPECT_EQ(w->entries.predpis[3], QStringLiteral("Zákon 3"));
    w->cmbNovy.userClick();  // the new entry shows nothing yet
    EXPECT_EQ(w->lblPocet.caption(), QStringLiteral("4/4"));
    type(w->txtOdstavec, QStringLiteral(" "));  // blanks count as text here, stored empty
    w->cmbNovy.userClick();
    EXPECT_EQ(w->lblPocet.caption(), QStringLiteral("5/5"));
    EXPECT_EQ(w->entries.odstavec[4], QString());
}

TEST_F(RegulationTest, TenEntriesAreTheLimit) {
    frmKvarely* w = withEntries(10);
    ASSERT_TRUE(w);
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(w->cmbPrev.enabled(), n > 1) << n;
        EXPECT_EQ(w->cmbNext.enabled(), n < 10) << n;
        if (n == 4) {
            dialogs.expectMessage(QStringLiteral("K jednomu kvarelu lze přiřadit nejvýše 10 předpisů !!!"));
            w->cmbNovy.userClick();
            EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("ZRV"));
            EXPECT_EQ(dialogs.messages().back().icon, Icon::Critical);
            EXPECT_EQ(w->lblPocet.caption(), QStringLiteral("4/10"));
        }
        if (n < 10) w->cmbNext.userClick();
    }
}

TEST_F(RegulationTest, AnEditStaysInTheEntryWhereItWasTypedAndIsSaved) {
    frmKvarely* w = withEntries(2);
    ASSERT_TRUE(w);
    type(w->txtParagraf, QStringLiteral("  §5  "));
    w->cmbNext.userClick();
    EXPECT_EQ(w->txtParagraf.text(), QStringLiteral("1 "));  // entry 2 as stored
    w->cmbPrev.userClick();
    EXPECT_EQ(w->txtParagraf.text(), QStringLiteral("§5"));
    w->cmbPredpis.userEdit(QStringLiteral("napsáno"));  // typed text is refused
    EXPECT_EQ(w->cmbPredpis.text(), QString());
    w->cmdUlozit.userClick();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT paragraf FROM legislativa WHERE predpis = 'Zákon 1'")).toString(),
              QStringLiteral("§5 "));
}

}  // namespace
}  // namespace zrv::test
