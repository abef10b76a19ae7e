// The scales window's editing without widgets: loading, tabs, removal with
// its shift, the boxes' focus and typing rules, and the type name dialog.
#include "HodnoceniFixture.h"

#include "common/Text.h"

#include <QVector>
#include <utility>

namespace zrv::test {

namespace {

using M = HodnoceniModel;

// Reads the box texts of type t in row order, using row code M::cr(t, j) for j from 1.
QStringList boxesOf(const HodnoceniModel& m, int t) {
    QStringList out;
    for (int j = 1; j <= M::kRows; ++j)
        out << m.text(M::cr(t, j));
    return out;
}

// Names the dialog hands back when Ok is pressed with that text.
void answerName(ScriptedDialogs& dialogs, const QString& name) {
    // Queues a handler for the next modal name dialog that types the name and presses Ok.
    dialogs.expectModal(frmHodnoceniAdd::kName, [name](Form& f) {
        auto& d = static_cast<frmHodnoceniAdd&>(f);
        d.txtHodnoceni.userEdit(name);
        d.cmdOk.userClick();
    });
}

}  // namespace

TEST_F(HodnoceniTest, NewFileLoadsThreeTypesWithBlankBoxesAndLastChange) {
    HodnoceniModel m(ctx.st);
    m.load(db());
    EXPECT_EQ(m.tabs(), (QStringList{"Výskyt", "Působení", "Závažnost"}));
    // Grades 2 and 4 of type 1 are blank, row 6 holds the coefficient 10 and row 7 the
    // abbreviation; slot 4 is unused and all blank.
    EXPECT_EQ(boxesOf(m, 1), (QStringList{"vůbec", " ", "méně často", " ", "často", "10", "VYS"}));
    EXPECT_EQ(boxesOf(m, 4), QStringList(7, " "));
    EXPECT_EQ(m.status(), "Poslední úprava:   Administrator  10.04.2001");
    // PuvodniPopis is indexed by 0-based type and 1-based grade: [1][3] is grade 3 of type 2, and
    // [0][2] is the blank grade 2 of type 1.
    EXPECT_EQ(ctx.st.PuvodniPopis[1][3], "budoucnost");
    EXPECT_EQ(ctx.st.PuvodniPopis[0][2], " ");
    // The model's selection counts from 1, while the window's tab strip counts from 0.
    EXPECT_EQ(m.selected(), 1);

    // The window shows the first tab's frame under its name.
    frmHodnoceni* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Hodnocení");
    EXPECT_EQ(w->tbsHodnoceni.tabs(), m.tabs());
    EXPECT_TRUE(w->fraHodnoceni[0]->visible());
    EXPECT_FALSE(w->fraHodnoceni[1]->visible());
    EXPECT_EQ(w->fraHodnoceni[0]->caption(), "Výskyt");
    // A hidden frame keeps a placeholder caption until its type is shown, while its boxes already
    // hold the loaded texts.
    EXPECT_EQ(w->fraHodnoceni[1]->caption(), "Hodnocení 2");
    EXPECT_EQ(w->txtPopis(17).text(), "PUS");
    EXPECT_EQ(w->stbHodnoceni.panelText(1), m.status());
}

// Adding takes slot 4 as it stands. Removing type 2 moves every later slot's boxes, original texts
// and caption down by one, while the selection stays on the same number.
TEST_F(HodnoceniTest, AddRenameAndRemoveTheSecondOfFourTwice) {
    HodnoceniModel m(ctx.st);
    m.load(db());
    m.setText(M::cr(4, 1), "čtvrtý");
    ASSERT_TRUE(m.add("Dopad"));
    EXPECT_EQ(m.selected(), 4);
    EXPECT_EQ(m.shownFrame(), 4);
    EXPECT_EQ(m.frameCaption(4), "Dopad");
    EXPECT_EQ(m.text(M::cr(4, 1)), "čtvrtý");  // a new type's boxes keep their texts

    m.select(3);
    ASSERT_TRUE(m.rename(" Vážnost "));
    EXPECT_EQ(m.tabs().at(2), " Vážnost ");
    EXPECT_EQ(m.frameCaption(3), "Hodnocení 3");  // until the type is shown again
    m.showSelected();
    EXPECT_EQ(m.frameCaption(3), " Vážnost ");

    m.select(2);
    m.remove();
    EXPECT_EQ(m.tabs(), (QStringList{"Výskyt", " Vážnost ", "Dopad"}));
    EXPECT_EQ(boxesOf(m, 2), (QStringList{"závažná", " ", "kritická", " ", " ", "40", "ZAV"}));
    EXPECT_EQ(ctx.st.PuvodniPopis[1][1], "závažná");
    EXPECT_EQ(m.frameCaption(2), " Vážnost ");
    EXPECT_EQ(m.selected(), 2);
    EXPECT_EQ(ctx.st.PocetOdebranych, 1);

    m.remove();
    EXPECT_EQ(m.tabs(), (QStringList{"Výskyt", "Dopad"}));
    EXPECT_EQ(m.text(M::cr(2, 1)), "čtvrtý");
    EXPECT_EQ(ctx.st.PocetOdebranych, 2);
    // OdebraneHodnoceni records each removed type by its number at the time of removal, so
    // removing 2 twice gives {2, 2}.
    EXPECT_EQ(ctx.st.OdebraneHodnoceni, (QVector<int16_t>{2, 2}));
    // The last slot keeps its texts; the one before took them.
    EXPECT_EQ(boxesOf(m, 9), boxesOf(m, 10));

    // Removing the last tab selects the one now last.
    m.remove();
    EXPECT_EQ(m.selected(), 1);
    m.remove();
    // With no types left, both the selection and the shown frame are 0.
    EXPECT_EQ(m.selected(), 0);
    EXPECT_EQ(m.shownFrame(), 0);
    EXPECT_EQ(ctx.st.OdebraneHodnoceni, (QVector<int16_t>{2, 2, 2, 1}));
}

// Each round adds a fourth type and removes the first, so the type count stays at 3 while the
// removals pile up.
TEST_F(HodnoceniTest, LimitsOfTheTypeButtons) {
    frmHodnoceni* w = open();
    ASSERT_TRUE(w);
    // More than ten removals in one sitting are all kept.
    for (int round = 0; round < 12; ++round) {
        answerName(dialogs, QStringLiteral("Typ %1").arg(round));
        w->cmdAdd.userClick();
        w->tbsHodnoceni.userSelect(0);
        w->cmdRem.userClick();
    }
    EXPECT_EQ(ctx.st.PocetOdebranych, 12);
    EXPECT_EQ(ctx.st.OdebraneHodnoceni.size(), 12);

    // Adds types from the current count up to ten; at ten the add button is disabled and a click
    // opens nothing.
    for (int t = w->model().typeCount() + 1; t <= 10; ++t) {
        answerName(dialogs, QStringLiteral("Další %1").arg(t));
        w->cmdAdd.userClick();
    }
    EXPECT_EQ(w->model().typeCount(), 10);
    EXPECT_FALSE(w->cmdAdd.enabled());
    w->cmdAdd.userClick();  // no dialog is expected
    EXPECT_EQ(w->model().typeCount(), 10);

    // Ten removals on the selected tab empty every slot; remove and rename then do nothing and
    // show no dialog.
    for (int t = 0; t < 10; ++t)
        w->cmdRem.userClick();
    EXPECT_EQ(w->model().typeCount(), 0);
    EXPECT_TRUE(w->cmdAdd.enabled());
    EXPECT_FALSE(w->fraHodnoceni[0]->visible());
    const int removals = ctx.st.PocetOdebranych;
    w->cmdRem.userClick();     // nothing to remove
    w->cmdRename.userClick();  // no dialog is expected
    EXPECT_EQ(ctx.st.PocetOdebranych, removals);
    EXPECT_TRUE(dialogs.done());
}

// Storno resets the removal counter. Reopening reads the file, where neither the removal nor the
// edit was written.
TEST_F(HodnoceniTest, StornoDropsTheEditsAndTheRemovals) {
    frmHodnoceni* w = open();
    w->tbsHodnoceni.userSelect(1);
    w->cmdRem.userClick();
    w->txtPopis(1).userEdit("jinak");
    EXPECT_EQ(ctx.st.PocetOdebranych, 1);
    w->cmdStorno.userClick();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(ctx.st.PocetOdebranych, 0);

    w = open();
    EXPECT_EQ(w->model().typeCount(), 3);
    EXPECT_EQ(w->txtPopis(1).text(), "vůbec");
    EXPECT_EQ(w->tbsHodnoceni.tabs().at(1), "Působení");
}

// The new type takes the fourth tab, index 3, and is selected and shown. A rename sets ZmenaNazvu
// only while the dialog is open. It changes the tab at once but the frame caption only when the
// tab is selected again.
TEST_F(HodnoceniTest, AddedTypeGetsItsTabAndFrameAndARenameOnlyItsCaption) {
    frmHodnoceni* w = open();
    answerName(dialogs, " Rozsah ");
    w->cmdAdd.userClick();
    EXPECT_EQ(w->tbsHodnoceni.tabs().value(3), " Rozsah ");
    EXPECT_EQ(w->tbsHodnoceni.selected(), 3);
    EXPECT_TRUE(w->fraHodnoceni[3]->visible());
    EXPECT_EQ(w->fraHodnoceni[3]->caption(), " Rozsah ");
    EXPECT_EQ(w->txtPopis(31).text(), " ");

    dialogs.expectModal(frmHodnoceniAdd::kName, [this](Form& f) {
        EXPECT_EQ(f.caption(), "Změna názvu hodnocení");
        EXPECT_TRUE(ctx.st.ZmenaNazvu);
        auto& d = static_cast<frmHodnoceniAdd&>(f);
        d.txtHodnoceni.userEdit("Plocha");
        d.cmdOk.userClick();
    });
    w->cmdRename.userClick();
    EXPECT_FALSE(ctx.st.ZmenaNazvu);
    EXPECT_EQ(w->tbsHodnoceni.tabs().value(3), "Plocha");
    EXPECT_EQ(w->fraHodnoceni[3]->caption(), " Rozsah ");
    w->tbsHodnoceni.userSelect(3);
    EXPECT_EQ(w->fraHodnoceni[3]->caption(), "Plocha");

    // A cancelled dialog changes nothing.
    dialogs.expectModal(frmHodnoceniAdd::kName, [](Form& f) {
        EXPECT_EQ(f.caption(), "Nové hodnocení");
        static_cast<frmHodnoceniAdd&>(f).cmdStorno.userClick();
    });
    w->cmdAdd.userClick();
    EXPECT_EQ(w->model().typeCount(), 4);
}

// caretRequested reports the row code and whether the caret goes to the end.
TEST_F(HodnoceniTest, BlankBoxEmptiesOnFocusAndAbbreviationsTurnUpperCase) {
    frmHodnoceni* w = open();
    QVector<std::pair<int, bool>> caret;
    QObject::connect(w, &frmHodnoceni::caretRequested, [&](int cr, bool atEnd) { caret.append({cr, atEnd}); });
    // A blank box loses its blank on focus, in both the box and the model, with the caret at the
    // start.
    w->txtPopis(2).userGotFocus();
    EXPECT_EQ(w->txtPopis(2).text(), "");
    EXPECT_EQ(w->model().text(2), "");
    ASSERT_EQ(caret.size(), 1);
    EXPECT_EQ(caret.at(0), std::make_pair(2, false));

    w->txtPopis(1).userGotFocus();  // a box with text keeps it
    EXPECT_EQ(w->txtPopis(1).text(), "vůbec");

    // Grade texts keep the letter case typed. Only abbreviation row 7 is turned to upper case, Š
    // too, with the caret moved to the end.
    w->txtPopis(3).userEdit("méně Často");
    EXPECT_EQ(w->model().text(3), "méně Často");

    w->txtPopis(7).userEdit("vyš");
    EXPECT_EQ(w->txtPopis(7).text(), "VYŠ");
    EXPECT_EQ(w->model().text(7), "VYŠ");
    EXPECT_EQ(caret.last(), std::make_pair(7, true));
}

// The check runs on each loss of focus and compares the selected type's abbreviation with the
// others. On a repeat, the focus goes back to that type's row 7.
TEST_F(HodnoceniTest, RepeatedAbbreviationIsReportedWhenABoxLosesTheFocus) {
    frmHodnoceni* w = open();
    w->tbsHodnoceni.userSelect(1);
    w->txtPopis(17).userEdit("vys");
    dialogs.expectMessage("Toto označení již existuje !!!");
    w->tbsHodnoceni.userSelect(0);  // the user clicks another tab, then the box loses the focus
    w->txtPopis(17).userLostFocus();
    EXPECT_EQ(dialogs.messages().back().icon, Icon::Critical);
    EXPECT_EQ(dialogs.messages().back().title, "");
    // Back on the selected type's abbreviation, whose text is selected.
    EXPECT_EQ(w->tbsHodnoceni.selected(), 0);
    EXPECT_EQ(w->focused(), &w->txtPopis(7));
    EXPECT_TRUE(w->txtPopis(7).selectAllRequested());

    // Every loss of focus on that type asks again; a unique one passes.
    dialogs.expectMessage("Toto označení již existuje !!!");
    w->txtPopis(1).userLostFocus();
    // VYT makes type 1's abbreviation unique, so the second loss of focus passes with no third
    // message.
    w->txtPopis(7).userEdit("VYT");
    w->txtPopis(7).userLostFocus();
    EXPECT_EQ(dialogs.messages().size(), 2u);

    // Two types without an abbreviation count as equal.
    w->txtPopis(7).userEdit("");
    w->tbsHodnoceni.userSelect(1);
    // The two blanks in box 17 and the empty box 7 compare equal.
    w->txtPopis(17).userEdit("  ");
    dialogs.expectMessage("Toto označení již existuje !!!");
    w->txtPopis(11).userLostFocus();
    EXPECT_TRUE(dialogs.done());
}

// The dialog upper-cases the first letter typed into its empty box and asks once for the caret at
// the end; later edits keep their text. A name that is already a tab, after trimming and ignoring
// letter case, is refused and the dialog stays loaded. An accepted name is handed back untrimmed
// in NazevHodnoceni.
TEST_F(HodnoceniTest, NameDialogTypingAndHandOver) {
    frmHodnoceni* w = open();
    dialogs.expectModal(frmHodnoceniAdd::kName, [this](Form& f) {
        auto& d = static_cast<frmHodnoceniAdd&>(f);
        EXPECT_EQ(d.fraHodnoceniAdd.caption(), "Nový název");
        EXPECT_EQ(d.txtHodnoceni.text(), "");
        int caret = 0;
        QObject::connect(&d, &frmHodnoceniAdd::caretToEndRequested, [&] { ++caret; });
        d.txtHodnoceni.userEdit("č");
        EXPECT_EQ(d.txtHodnoceni.text(), "Č");
        EXPECT_EQ(caret, 1);
        d.txtHodnoceni.userEdit("Čas");
        d.txtHodnoceni.userEdit("Čas výskytu");
        EXPECT_EQ(d.txtHodnoceni.text(), "Čas výskytu");
        // A taken name keeps the dialog open with the text selected.
        d.txtHodnoceni.userEdit(" výskyt ");
        dialogs.expectMessage("Toto hodnocení již existuje !!!");
        d.cmdOk.userClick();
        EXPECT_FALSE(d.accepted());
        EXPECT_EQ(dialogs.messages().back().title, "Hodnocení");
        EXPECT_TRUE(d.txtHodnoceni.selectAllRequested());
        EXPECT_TRUE(ctx.forms.isLoaded(frmHodnoceniAdd::kName));
        d.txtHodnoceni.userEdit(" Čas ");
        d.cmdOk.userClick();
        EXPECT_TRUE(d.accepted());
    });
    w->cmdAdd.userClick();
    EXPECT_EQ(ctx.st.NazevHodnoceni, " Čas ");
    EXPECT_FALSE(ctx.forms.isLoaded(frmHodnoceniAdd::kName));

    // The close box hands back the empty text set at loading.
    dialogs.expectModal(frmHodnoceniAdd::kName, [](Form& f) {
        static_cast<frmHodnoceniAdd&>(f).txtHodnoceni.userEdit("Nic");
        f.close();
    });
    w->cmdAdd.userClick();
    // The name is empty, so no type is added and the count stays at 4.
    EXPECT_EQ(ctx.st.NazevHodnoceni, "");
    EXPECT_EQ(w->model().typeCount(), 4);
}

// The table fixes which names count as taken for each renamed value, against tabs whose second one
// ends in a blank. With renamed 0, letter case and outer blanks are ignored but accents are not,
// so Vyskyt is free.
TEST(HodnoceniNameTaken, ComparesOtherTabsAsTheEngineCountsTypes) {
    const QStringList tabs{"Výskyt", "Působení ", "Závažnost"};
    struct Case {
        int renamed;
        const char* name;
        bool taken;
    } cases[] = {
        {0, "Výskyt", true},   {0, "  Výskyt  ", true}, {0, "Působení", true},  {0, "výskyt", true},
        {0, "VÝSKYT", true},   {0, "Vyskyt", false},    {0, "Nový", false},     {0, "", false},
        {1, "Výskyt", true},   {1, "VÝSKYT", false},    {1, " výskyt ", false}, {1, "závažnost", true},
        {2, "Působení", true}, {2, "PŮSOBENÍ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmHodnoceniAdd::nameTaken(tabs, c.renamed, QString::fromUtf8(c.name)), c.taken)
            << c.renamed << " " << c.name;
}

}  // namespace zrv::test
