// The regulation entries tab: appending, removing, browsing and keeping
// edits, in memory until the save.
#include "KvarelFixture.h"

#include "security/UplatniPravaKvarel.h"

namespace zrv::test {
namespace {

class RegulationTest : public KvarelTest {
protected:
    // The only kvarel, with entries "Zákon 1" … "Zákon n", open in the action.
    frmKvarely* withEntries(int n, const QString& action = QStringLiteral("upravit")) {
        // Both tables are emptied, so repeated calls inside a loop always start from a single
        // kvarel 1.
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        db().execute(QStringLiteral("DELETE FROM legislativa"));
        addFullKvarel(1);
        for (int i = 1; i <= n; ++i)
            addEntry(1, QStringLiteral("Zákon %1").arg(i));
        return open(action, 1);
    }
    // The full focus, edit and lost-focus sequence lets the window store the text into the shown
    // entry, as a user leaving the field would.
    static void type(TextBox& box, const QString& text) {
        box.userGotFocus();
        box.userEdit(text);
        box.userLostFocus();
    }
    // txtParagraf stands for all the entry fields, and predpis is the text the combo shows.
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

// Removing entry 2 of 3 shows the following entry, "Zákon 3", at 2/2. Removing that last entry
// falls back to "Zákon 1" at 1/1. Removing the only entry leaves 0/0 with the fields disabled and
// the entries equal to the default.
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

// Nový appends at 4/4 and leaves predpis[3] intact. A second Nový on the still-empty entry does
// nothing. A single blank in txtOdstavec is enough to allow 5/5, yet odstavec[4] holds an empty
// string.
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

// The ten entries are browsed in order. At entry 4, Nový is refused with a critical "ZRV" message,
// and the position stays at 4/10.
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
    // "Zákon 1" is added to predpisy so that pick can select it; typed text in the combo is
    // refused.
    addItems(QStringLiteral("predpisy"), QStringLiteral("predpis"), {QStringLiteral("Zákon 1")});
    frmKvarely* w = withEntries(2);
    ASSERT_TRUE(w);
    type(w->txtParagraf, QStringLiteral("  §5  "));
    w->cmbNext.userClick();
    // "  §5  " typed into entry 1 is shown trimmed on return. Entry 2 meanwhile shows its own
    // stored text, so the edit did not leak into it.
    EXPECT_EQ(w->txtParagraf.text(), QStringLiteral("1 "));  // entry 2 as stored
    w->cmbPrev.userClick();
    EXPECT_EQ(w->txtParagraf.text(), QStringLiteral("§5"));
    w->cmbPredpis.userEdit(QStringLiteral("napsáno"));  // typed text is refused
    EXPECT_EQ(w->cmbPredpis.text(), QString());
    pick(w->cmbPredpis, QStringLiteral("Zákon 1"));  // what the box shows is what the save keeps
    w->cmdUlozit.userClick();
    EXPECT_FALSE(isOpen());
    // The save writes the paragraph with one trailing blank, although the window shows it trimmed.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT paragraf FROM legislativa WHERE predpis = 'Zákon 1'")).toString(),
              QStringLiteral("§5 "));
}

// Typed text reaches the shown entry although no field lost the focus: at
// the start of each entry operation and of the save.
TEST_F(RegulationTest, TypedTextIsKeptByEveryOperationWithoutLeavingTheField) {
    // Each handler is called directly through a member pointer while the field still has focus.
    // typedInto names the entry that held the text, and " §9 " must arrive there trimmed as "§9".
    const struct {
        const char* operation;
        void (frmKvarely::*click)();
        int typedInto;
    } cases[] = {{"Nový", &frmKvarely::cmbNovy_Click, 2},
                 {">", &frmKvarely::cmbNext_Click, 1},
                 {"<", &frmKvarely::cmbPrev_Click, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        frmKvarely* w = withEntries(2);
        ASSERT_TRUE(w);
        // For Nový and "<" the text is typed into entry 2. "<" must therefore store the text
        // before it moves back to entry 1.
        if (c.typedInto == 2) w->cmbNext.userClick();
        w->txtParagraf.userGotFocus();
        w->txtParagraf.userEdit(QStringLiteral(" §9 "));
        (w->*c.click)();
        EXPECT_EQ(w->entries.paragraf[c.typedInto], QStringLiteral("§9"));
        w->cmdStorno.userClick();
    }

    // The save also takes the text from the focused field, and writes it with a trailing blank.
    frmKvarely* w = withEntries(1);
    ASSERT_TRUE(w);
    w->txtPozadavek.userGotFocus();
    w->txtPozadavek.userEdit(QStringLiteral("Roční hlášení"));
    w->cmdUlozit.userClick();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT pozadavek FROM legislativa WHERE id_kvarelu = 1")).toString(),
              QStringLiteral("Roční hlášení "));
}

// "Nový" and "Vymazat" only where entries may be changed; called anyway they
// change nothing. Browsing and the calculation stay as they were.
TEST_F(RegulationTest, EntryButtonsFollowTheActionAndTheRight) {
    // Entries can be changed only in upravit and only with PravoModPozadavek.
    const struct {
        const char* action;
        bool right;
        bool editable;
    } cases[] = {
        {"upravit", true, true}, {"upravit", false, false}, {"zobrazit", true, false}, {"vymazat", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.right ? " with the right" : " without the right"));
        // The right is set before opening, because the window reads it while loading.
        ctx.st.PravoModPozadavek = c.right;
        frmKvarely* w = withEntries(2, QString::fromLatin1(c.action));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->cmbNovy.enabled(), c.editable);
        EXPECT_EQ(w->cmbVymazat.enabled(), c.editable);
        EXPECT_TRUE(w->cmbNext.enabled());
        EXPECT_TRUE(w->cmdVypocitat.enabled());
        if (!c.editable) {
            // Calling the handlers directly bypasses the disabled buttons. The entries must still
            // read 1/2, with "Zákon 1" and a count of 2.
            w->cmbVymazat_Click();
            w->cmbNovy_Click();
            EXPECT_EQ(w->lblPocet.caption(), QStringLiteral("1/2"));
            EXPECT_EQ(w->entries.predpis[1], QStringLiteral("Zákon 1"));
            EXPECT_EQ(w->pocetZaznamu, 2);
        }
        w->cmbNext.userClick();
        EXPECT_EQ(w->lblPocet.caption(), QStringLiteral("2/2"));
        EXPECT_TRUE(w->cmbPrev.enabled());
        EXPECT_EQ(w->cmbVymazat.enabled(), c.editable);

        // The right granted at a later reading: the buttons follow in an
        // editing window only.
        ctx.st.PravoModPozadavek = true;
        // After the right is granted and UplatniPravaKvarel runs again, Nový is enabled only in
        // the upravit window.
        UplatniPravaKvarel(ctx);
        EXPECT_EQ(w->cmbNovy.enabled(), QLatin1String(c.action) == QLatin1String("upravit"));
        w->cmdStorno.userClick();
        // Storno writes nothing, so both stored entries remain in every case.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa")), 2);
    }
}

}  // namespace
}  // namespace zrv::test
