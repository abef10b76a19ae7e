// The algorithm editor: its composing rules, its loading, the save's checks
// in their order and the save itself with the recalculation.
#include "evaluation/AlgorithmCheck.h"
#include "evaluation/AlgorithmComposer.h"

#include "WindowFixture.h"

using namespace zrv;
using namespace zrv::test;

namespace {

// The combo item for the type Působení with abbreviation PUS, as the editor lists it; the Insert
// cases pass it as the picked item, and the abbreviation at its end is what gets inserted.
const QString kPusItem = composer::comboItem(QStringLiteral("Působení"), QStringLiteral("PUS"));

}  // namespace

// Each case feeds the text before one button press to that button's composer function and compares
// the result. Together the cases pin these rules: a single blank counts as empty for Insert and
// the operators, an abbreviation is refused right after another one ("VYS" stays "VYS"), and
// Delete takes off a whole abbreviation ("VYS+PUS" gives "VYS+") but leaves a lone blank as it is.
TEST(AlgorithmComposerTest, ComposingRules) {
    // One value per button of the editor; the switch below maps each to the composer call the
    // button makes.
    enum class Button { Insert, Plus, Minus, Times, Divide, Open, Close, Delete };
    struct Case {
        const char* before;
        Button button;
        const char* after;
        // The picked combo item; left empty, nothing is picked, and Insert then returns the text
        // unchanged, as the case "VYS+" with no item shows.
        QString combo = QString();
    };
    const Case cases[] = {
        {"VYS", Button::Insert, "VYS", kPusItem},
        {"VYS+", Button::Insert, "VYS+PUS", kPusItem},
        {"VYS+", Button::Insert, "VYS+"},
        {"", Button::Insert, "PUS", kPusItem},
        {"(", Button::Insert, "(PUS", kPusItem},
        {")", Button::Insert, ")PUS", kPusItem},
        {" ", Button::Insert, "PUS", kPusItem},
        {"+(", Button::Insert, "+(PUS", kPusItem},
        {"", Button::Plus, "+"},
        {"+", Button::Minus, "+"},
        {"VYS+(", Button::Times, "VYS+("},
        {"VYS-)", Button::Divide, "VYS-)"},
        {"((", Button::Times, "((*"},
        {"(", Button::Plus, "(+"},
        {" ", Button::Plus, "+"},
        {"VYS", Button::Divide, "VYS/"},
        {"VYS)", Button::Minus, "VYS)-"},
        {"VYS", Button::Open, "VYS("},
        {"", Button::Close, ")"},
        {" ", Button::Open, "("},
        {"VYS+PUS", Button::Delete, "VYS+"},
        {"VYS+", Button::Delete, "VYS"},
        {"VYS", Button::Delete, ""},
        {"(", Button::Delete, ""},
        {" ", Button::Delete, " "},
        {"", Button::Delete, ""},
        {"(VYS)", Button::Delete, "(VYS"},
    };
    for (const Case& c : cases) {
        const QString before = QString::fromUtf8(c.before);
        QString after;
        switch (c.button) {
            case Button::Insert:
                after = composer::insertAbbreviation(before, c.combo);
                break;
            case Button::Plus:
                after = composer::appendOperator(before, u'+');
                break;
            case Button::Minus:
                after = composer::appendOperator(before, u'-');
                break;
            case Button::Times:
                after = composer::appendOperator(before, u'*');
                break;
            case Button::Divide:
                after = composer::appendOperator(before, u'/');
                break;
            case Button::Open:
                after = composer::appendParenthesis(before, u'(');
                break;
            case Button::Close:
                after = composer::appendParenthesis(before, u')');
                break;
            case Button::Delete:
                after = composer::deleteLast(before);
                break;
        }
        // Several cases share a before text, so the message also prints the button as its enum
        // index.
        EXPECT_EQ(after, QString::fromUtf8(c.after)) << c.before << " / " << int(c.button);
    }
    // comboItem pads the name with blanks to 20 characters before the abbreviation: "Výskyt" has 6
    // characters, so 14 blanks follow it, and a name of exactly 20 gets none.
    EXPECT_EQ(composer::comboItem(QStringLiteral("Výskyt"), QStringLiteral("VYS")), "Výskyt              VYS");
    EXPECT_EQ(composer::comboItem(QStringLiteral("Dvacet znaků přesně!"), QStringLiteral("ABC")),
              "Dvacet znaků přesně!ABC");
}

// checkAlgorithm takes one slot's text and the list of evaluation types and returns the first
// fault it finds, or nullopt when the text passes.
TEST(AlgorithmCheckTest, FirstFaultOfOneSlot) {
    // Only VYS and PUS are in the list, so ZAV counts as a Content fault here, just as a lowercase
    // abbreviation or a digit typed in does.
    const QVector<EvaluationType> list = {{QStringLiteral("Výskyt"), QStringLiteral("VYS"), 0},
                                          {QStringLiteral("Působení"), QStringLiteral("PUS"), 0}};
    struct Case {
        const char* text;
        std::optional<AlgorithmFault> fault;
    };
    const Case cases[] = {
        {"VYS+PUS", std::nullopt},
        {"VYS/(PUS-PUS)", std::nullopt},  // only parsed: 5/(5-5) passes
        {" ", std::nullopt},
        {"", std::nullopt},
        {"VYS)+(PUS", std::nullopt},  // evaluated between parentheses
        {"(VYS+PUS", AlgorithmFault::Parentheses},
        {")VYS(", AlgorithmFault::Trial},
        {"VYS(PUS)", AlgorithmFault::Trial},
        {"VYSPUS", std::nullopt},  // 55 is a number, as 50150 will be
        {"VYS+", AlgorithmFault::Trial},
        {"+", AlgorithmFault::Trial},
        {"VYS+ZAV", AlgorithmFault::Content},
        {"vys", AlgorithmFault::Content},
        {"VYS+5", AlgorithmFault::Content},
        {"(ZAV", AlgorithmFault::Parentheses},  // parentheses are counted first
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkAlgorithm(QString::fromUtf8(c.text), list), c.fault) << c.text;
    // The column holds 70 characters; a longer text is refused after the
    // three checks, a faulty one is reported as such first.
    const QString seventy = QStringLiteral("VYS+PUS+").repeated(8) + QStringLiteral("(VYS) ");
    // Eight copies of "VYS+PUS+" make 64 characters and "(VYS) " adds 6, so the text is balanced,
    // well formed and exactly at the limit.
    ASSERT_EQ(seventy.size(), 70);
    // Exactly 70 characters still passes, so the limit is inclusive.
    EXPECT_EQ(checkAlgorithm(seventy, list), std::nullopt);
    EXPECT_EQ(checkAlgorithm(seventy + u' ', list), AlgorithmFault::TooLong);
    EXPECT_EQ(checkAlgorithm(seventy + u'(', list), AlgorithmFault::Parentheses);
    // The slot number is appended after "č." in each fault text.
    EXPECT_EQ(algorithmFaultText(AlgorithmFault::Parentheses, 3), "Nesouhlasí počet závorek v algoritmu č.3");
    EXPECT_EQ(algorithmFaultText(AlgorithmFault::Content, 2), "Nesoulad vzorce a hodnocení pro aloritmus č.2");
    EXPECT_EQ(algorithmFaultText(AlgorithmFault::Trial, 5), "Chyba v algoritmu č.5");
}

// The stored user name is given blanks on both sides, and the status panel shows it with them
// kept, before the date in day.month.year form.
TEST(AlgorithmEditorTest, LoadsTheStoredSlots) {
    WindowBench b;
    b.database().execute(
        QStringLiteral("UPDATE vypocet SET muzivatel = ' jana ', mdatum = '2002-12-31' WHERE cr = '1'"));
    frmHodnoceniV* w = b.editor();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Výpočet");
    EXPECT_EQ(w->width(), 8250);
    EXPECT_EQ(w->height(), 5685);
    // Slot 1 comes selected from the stored data; once every slot is stored inactive, as in the
    // next test, no slot is selected.
    EXPECT_EQ(w->selectedSlot(), 1);
    EXPECT_EQ(w->txtVypocet(1).text(), "VYS+PUS+ZAV");
    // Unused slots hold a single blank, not an empty text.
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(w->txtVypocet(k).text(), " ") << k;
    // vzorec always mirrors the text of the selected slot.
    EXPECT_EQ(w->vzorec(), "VYS+PUS+ZAV");
    EXPECT_EQ(w->cmbHodnoceni.items(),
              QStringList({"Výskyt              VYS", "Působení            PUS", "Závažnost           ZAV"}));
    // At load the combo box shows the three types, but none is picked.
    EXPECT_EQ(w->cmbHodnoceni.listIndex(), -1);
    EXPECT_EQ(w->stbVypocet.panelText(1), "Poslední úprava:   jana  31.12.2002");
    EXPECT_EQ(w->stbVypocet.panelText(2), "Poslední úprava :");
}

TEST(AlgorithmEditorTest, ComposingThroughTheButtons) {
    WindowBench b;
    b.database().execute(QStringLiteral("UPDATE vypocet SET actual = 'F'"));
    frmHodnoceniV* w = b.editor();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->selectedSlot(), 0);
    w->cmdPlus.userClick();  // no slot selected: nothing to show
    for (int k = 1; k <= 5; ++k)
        EXPECT_NE(w->txtVypocet(k).text(), "+");

    // Selecting slot 2 copies its blank text into vzorec.
    w->optVypocet(2).userClick();
    EXPECT_EQ(w->vzorec(), " ");
    w->cmbHodnoceni.userPick(0);
    w->cmdVlozit.userClick();
    w->cmdVlozit.userClick();  // an abbreviation cannot follow one
    w->cmdDeleno.userClick();
    w->cmdLZav.userClick();
    w->cmbHodnoceni.userPick(1);
    w->cmdVlozit.userClick();
    w->cmdPZav.userClick();
    // Traced: VYS goes in, the second Insert is refused, then "/" and "(" are added, then PUS,
    // then ")".
    EXPECT_EQ(w->txtVypocet(2).text(), "VYS/(PUS)");
    w->cmdDel.userClick();
    w->cmdDel.userClick();
    // The first Delete removes ")" and the second removes the whole PUS, not just one letter.
    EXPECT_EQ(w->txtVypocet(2).text(), "VYS/(");
    // Composing in slot 2 leaves slot 1 untouched.
    EXPECT_EQ(w->txtVypocet(1).text(), "VYS+PUS+ZAV");

    // Typing into the combo box clears it; choosing keeps the item.
    w->cmbHodnoceni.userEdit(QStringLiteral("ABC"));
    EXPECT_EQ(w->cmbHodnoceni.text(), "");
    w->cmbHodnoceni.userPick(2);
    EXPECT_EQ(w->cmbHodnoceni.text(), "Závažnost           ZAV");

    // Selecting another slot takes its text; the edits of slot 2 stay shown.
    w->optVypocet(1).userClick();
    EXPECT_EQ(w->vzorec(), "VYS+PUS+ZAV");
    EXPECT_EQ(w->txtVypocet(2).text(), "VYS/(");
    // A click into a slot's text leaves the selection where it was.
    w->txtVypocet(3).userGotFocus();
    EXPECT_EQ(w->selectedSlot(), 1);
    // Focus goes back to the option button of the selected slot, not to the clicked text.
    EXPECT_EQ(w->focused(), &w->optVypocet(1));
}

// Each case runs on a fresh bench. Slots are checked in order from 1 to 5, so the lowest faulty
// slot is reported whatever its kind of fault. Selection then moves to that slot, the window stays
// open, and nothing is written or recalculated.
TEST(AlgorithmEditorTest, SaveReportsTheFirstFaultySlotAndWritesNothing) {
    struct Case {
        const char* name;
        QStringList texts;  // slots 1..5
        int selected;
        QString message;
        QString title;
        int reportedSlot;  // selected afterwards; 0: the selection stays
    };
    const QString fault = QStringLiteral("Chybný vzorec");
    const Case cases[] = {
        {"unbalanced slot 3",
         {"VYS", " ", "(VYS+PUS", " ", " "},
         1,
         "Nesouhlasí počet závorek v algoritmu č.3",
         fault,
         3},
        {"trial of slot 1 before parentheses of slot 2",
         {")VYS(", "(", " ", " ", " "},
         2,
         "Chyba v algoritmu č.1",
         fault,
         1},
        {"type no longer in use, slot not selected",
         {"VYS", " ", " ", " ", "ABC"},
         1,
         "Nesoulad vzorce a hodnocení pro aloritmus č.5",
         fault,
         5},
        {"parenthesis after an abbreviation", {"VYS(PUS)", " ", " ", " ", " "}, 1, "Chyba v algoritmu č.1", fault, 1},
        {"longer than the column",
         {"VYS", " ", QString("VYS+").repeated(18) + "VYS", " ", " "},
         1,
         "Algoritmus č.3 je delší než 70 znaků !",
         fault,
         3},
        {"selected slot blank", {"VYS", " ", " ", " ", " "}, 4, "Není zvolen algoritmus výpočtu !!!", "Algorimus", 4},
        {"selected slot empty", {"VYS", "", " ", " ", " "}, 2, "Není zvolen algoritmus výpočtu !!!", "Algorimus", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowBench b;
        b.addExample(1);
        // The stored slots are kept so the comparison below can prove that the refused save wrote
        // nothing.
        const auto before = b.slots();
        frmHodnoceniV* w = b.editor();
        ASSERT_TRUE(w);
        for (int k = 1; k <= 5; ++k)
            w->txtVypocet(k).setText(c.texts.at(k - 1));
        w->optVypocet(c.selected).userClick();
        b.dialogs.expectMessage(c.message);
        w->cmdUlozit.userClick();
        // Exactly one message is shown: checking stops at the first faulty slot.
        ASSERT_EQ(b.dialogs.messages().size(), 1u);
        EXPECT_EQ(b.dialogs.messages().back().title, c.title);
        EXPECT_EQ(w->selectedSlot(), c.reportedSlot);
        // The text of the reported slot becomes vzorec, just as a click on its option button would
        // make it.
        EXPECT_EQ(w->vzorec(), w->txtVypocet(c.reportedSlot).text());
        EXPECT_TRUE(b.ctx.forms.isLoaded(frmHodnoceniV::kName));
        const auto after = b.slots();
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(after[k].algoritmus, before[k].algoritmus);
            EXPECT_EQ(after[k].actual, before[k].actual);
        }
        // No recalculation ran: klasifikace is still Null and the setting is unchanged.
        EXPECT_TRUE(b.result(1).klasifikace.isNull());
        EXPECT_EQ(b.ctx.st.NastHod, "doporučené");
    }
}

TEST(AlgorithmEditorTest, SaveWritesTheSlotsAndRecalculates) {
    WindowBench b;
    b.addExample(1);
    frmHodnoceniV* w = b.editor();
    ASSERT_TRUE(w);
    w->optVypocet(3).userClick();
    w->cmbHodnoceni.userPick(0);
    w->cmdVlozit.userClick();
    w->cmdDeleno.userClick();
    w->cmdLZav.userClick();
    w->cmbHodnoceni.userPick(1);
    w->cmdVlozit.userClick();
    w->cmdMinus.userClick();
    w->cmbHodnoceni.userPick(2);
    w->cmdVlozit.userClick();
    w->cmdPZav.userClick();
    // Traced: VYS, "/", "(", PUS, "-", ZAV and ")".
    EXPECT_EQ(w->txtVypocet(3).text(), "VYS/(PUS-ZAV)");
    w->cmdUlozit.userClick();
    EXPECT_TRUE(b.dialogs.messages().empty());
    EXPECT_FALSE(b.ctx.forms.isLoaded(frmHodnoceniV::kName));

    const auto s = b.slots();
    const QStringList actual = {s[0].actual, s[1].actual, s[2].actual, s[3].actual, s[4].actual};
    // Only the selected slot is stored active.
    EXPECT_EQ(actual, QStringList({"F", "F", "T", "F", "F"}));
    EXPECT_EQ(s[0].algoritmus, "VYS+PUS+ZAV");
    EXPECT_EQ(s[1].algoritmus, " ");  // an unselected blank slot is written back as it is
    EXPECT_EQ(s[2].algoritmus, "VYS/(PUS-ZAV)");
    for (const auto& slot : s) {
        // Every slot gets the user and today's date, not only the slot that changed.
        EXPECT_EQ(slot.muzivatel, "Administrator");
        EXPECT_EQ(slot.mdatum.toString(), QDate::currentDate().toString(Qt::ISODate));
    }
    // 50 / (150 - 40)
    EXPECT_EQ(b.result(1).status, "1");
    // klasifikace is stored in single precision, so the expected value is rounded through float
    // before it is compared.
    EXPECT_EQ(b.result(1).klasifikace.toDouble(), double(float(50.0 / 110.0)));
    // After a save the setting becomes "nedefinované" in the state, in the stored settings and in
    // the main window's status panel, while NastCis keeps its value.
    EXPECT_EQ(b.ctx.st.NastHod, "nedefinované");
    EXPECT_EQ(b.ctx.st.NastCis, "moje");
    EXPECT_EQ(b.settings.read(keys::nasthod), "nedefinované");
    EXPECT_TRUE(b.ctx.forms.find<MDIKvarely>(MDIKvarely::kName)->stbMdi.panelText(2).endsWith("nedefinované/moje"));
}

// An algorithm the check accepts because it is evaluated between parentheses
// counts the same way in the recalculation that ends the save.
TEST(AlgorithmEditorTest, AnAlgorithmCompletedByTheOuterParenthesesIsCounted) {
    WindowBench b;
    b.addExample(1);
    frmHodnoceniV* w = b.editor();
    ASSERT_TRUE(w);
    w->optVypocet(2).userClick();
    w->txtVypocet(2).setText(QStringLiteral("VYS)+(PUS"));
    w->cmdUlozit.userClick();
    EXPECT_TRUE(b.dialogs.messages().empty());
    EXPECT_FALSE(b.ctx.forms.isLoaded(frmHodnoceniV::kName));
    // Slot 2 is stored active with the text kept as typed.
    EXPECT_EQ(b.slots()[1].actual, "T");
    EXPECT_EQ(b.slots()[1].algoritmus, "VYS)+(PUS");
    // 50 + 150
    EXPECT_EQ(b.result(1).status, "1");
    EXPECT_EQ(b.result(1).klasifikace.toDouble(), 200.0);
}

TEST(AlgorithmEditorTest, SaveWithoutASelectedSlotWritesNoActiveSlot) {
    WindowBench b;
    b.addExample(1);
    b.database().execute(QStringLiteral("UPDATE vypocet SET actual = 'F'"));
    frmHodnoceniV* w = b.editor();
    ASSERT_TRUE(w);
    // With no slot selected, the save raises no message and closes the window.
    w->cmdUlozit.userClick();
    EXPECT_FALSE(b.ctx.forms.isLoaded(frmHodnoceniV::kName));
    for (const auto& slot : b.slots())
        EXPECT_EQ(slot.actual, "F");
    // With no active slot the recalculation gives the kvarel status "0".
    EXPECT_EQ(b.result(1).status, "0");
}

TEST(AlgorithmEditorTest, FailedRecalculationRollsTheSaveBack) {
    WindowBench b;
    b.addExample(1);
    frmHodnoceniV* w = b.editor();
    ASSERT_TRUE(w);
    w->optVypocet(2).userClick();
    w->txtVypocet(2).setText(QStringLiteral("VYS"));
    // Another copy of the program damages the scales meanwhile.
    b.database().execute(QStringLiteral("DELETE FROM hodnoceni WHERE cr = 97"));
    b.dialogs.expectMessage(QStringLiteral("Algoritmy nebyly uloženy"), Answer::Ok, true);
    w->cmdUlozit.userClick();
    // The window stays open after the failed save.
    EXPECT_TRUE(b.ctx.forms.isLoaded(frmHodnoceniV::kName));
    const auto s = b.slots();
    // Everything stays as before the save: slot 1 is still active, slot 2 is still blank, the user
    // is unchanged, klasifikace is still Null and the setting is untouched.
    EXPECT_EQ(s[0].actual, "T");
    EXPECT_EQ(s[1].algoritmus, " ");
    EXPECT_EQ(s[0].muzivatel, "Administrator");
    EXPECT_TRUE(b.result(1).klasifikace.isNull());
    EXPECT_EQ(b.ctx.st.NastHod, "doporučené");
}

TEST(AlgorithmEditorTest, SaveChecksTheRightAgain) {
    WindowBench b;
    // Position 26 refused (position 1 not administrator).
    b.setRights(QString(64, u'1').replace(0, 1, u'0').replace(25, 1, u'0'));
    // The editor still opens; the refusal comes only when the save checks the right.
    frmHodnoceniV* w = b.editor();
    ASSERT_TRUE(w);
    w->optVypocet(2).userClick();
    w->txtVypocet(2).setText(QStringLiteral("VYS"));
    b.dialogs.expectMessage(QStringLiteral("Nemáte oprávnění měnit algoritmy výpočtu !"));
    w->cmdUlozit.userClick();
    // Slot 2 keeps its blank text: nothing was written.
    EXPECT_EQ(b.slots()[1].algoritmus, " ");
    EXPECT_TRUE(b.ctx.forms.isLoaded(frmHodnoceniV::kName));
}
