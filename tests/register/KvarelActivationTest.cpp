// Activation of the record window: lists rebuilt, shown texts kept, typed
// text refused in the guarded boxes, the task grid and the tabs.
#include "KvarelFixture.h"
#include "security/UplatniPravaKvarel.h"

namespace zrv::test {
namespace {

using ActivationTest = KvarelTest;

TEST_F(ActivationTest, ListsFollowTheTablesAndKeepTheShownText) {
    // The fixture reverses selects that have no ORDER BY, so these expected orders, equal to the
    // insertion order, would not hold if the lists were read unordered.
    addItems(QStringLiteral("strediska"), QStringLiteral("stredisko"), {"Sklad", " ", "Dílna"});
    addItems(QStringLiteral("predpisy"), QStringLiteral("predpis"), {"Zákon B", " ", "Zákon A"});
    addItems(QStringLiteral("zdroje"), QStringLiteral("zdroj"), {"Rozpočet"});
    addFullKvarel(1);  // its centre "Dílna"
    // The centre is renamed to one missing from the list, yet the combo still shows it.
    db().execute(QStringLiteral("UPDATE kvarely SET stredisko = 'Zrušené'"));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    // A second activation rebuilds the lists instead of appending to them, so no entry appears
    // twice.
    w->activate();  // a second activation adds nothing twice
    EXPECT_EQ(w->cmbStredisko.items(), (QStringList{"Sklad", " ", "Dílna"}));
    EXPECT_EQ(w->cmbStredisko.text(), QStringLiteral("Zrušené"));
    // Unlike the centres, the regulation list drops the blank entry.
    EXPECT_EQ(w->cmbPredpis.items(), (QStringList{"Zákon B", "Zákon A"}));
    EXPECT_EQ(w->cmbZdroje.items(), QStringList{"Rozpočet"});
    EXPECT_TRUE(w->cmbCinnost.items().isEmpty());
    EXPECT_EQ(w->cmbCinnost.text(), QStringLiteral("Údržba"));  // an empty list keeps the text
    // The evaluation combos are filled with the grades of each type in the copied file.
    EXPECT_EQ(w->cmbHodnoceni[1]->items(), (QStringList{"vůbec", "méně často", "často"}));
    EXPECT_EQ(w->cmbHodnoceni[2]->items(), (QStringList{"současnost", "budoucnost"}));
    EXPECT_EQ(w->cmbHodnoceni[1]->text(), QStringLiteral("často"));
    // The copied file has only three types, so the fourth combo stays empty.
    EXPECT_TRUE(w->cmbHodnoceni[4]->items().isEmpty());
    // Both guard flags end up set again once activation has finished.
    EXPECT_TRUE(ctx.st.KvarCombaAktivni);
    EXPECT_TRUE(ctx.st.HodnComboAktivni);
}

TEST_F(ActivationTest, GuardedBoxesRefuseTypedTextOthersKeepIt) {
    addItems(QStringLiteral("strediska"), QStringLiteral("stredisko"), {"Dílna"});
    frmKvarely* w = open(QStringLiteral("novy"));
    ASSERT_TRUE(w);
    for (ComboBox* box :
         {&w->cmbStredisko, &w->cmbCinnost, &w->cmbSlozka, &w->cmbMonitoring, &w->cmbPredpis, w->cmbHodnoceni[1]}) {
        // Typing into a guarded box is undone, leaving it empty.
        box->userEdit(QStringLiteral("Ř"));
        EXPECT_EQ(box->text(), QString()) << box->objectName().toStdString();
    }
    for (ComboBox* box : {&w->cmbDopad, &w->cmbZdroje}) {
        box->userEdit(QStringLiteral("vlastní text"));
        // Activating between the edit and the check shows that rebuilding the lists keeps text
        // typed into unguarded boxes.
        w->activate();
        EXPECT_EQ(box->text(), QStringLiteral("vlastní text")) << box->objectName().toStdString();
    }
    // Picking an entry from the list passes the guard.
    pick(w->cmbStredisko, QStringLiteral("Dílna"));
    EXPECT_EQ(w->cmbStredisko.text(), QStringLiteral("Dílna"));
    pick(*w->cmbHodnoceni[3], QStringLiteral("kritická"));
    EXPECT_EQ(w->cmbHodnoceni[3]->text(), QStringLiteral("kritická"));
}

TEST_F(ActivationTest, GuardsAreRestoredWhenActivationFails) {
    frmKvarely* w = open(QStringLiteral("novy"));
    ASSERT_TRUE(w);
    // Dropping a code-list table makes list loading fail part way through activation.
    db().execute(QStringLiteral("DROP TABLE slozky"));
    dialogs.expectMessage(QStringLiteral("Seznamy okna nelze načíst"), Answer::Ok, true);
    w->activate();
    EXPECT_TRUE(dialogs.done());
    // The flags are restored despite the failure, and the edit below confirms the guard still
    // works.
    EXPECT_TRUE(ctx.st.KvarCombaAktivni);
    EXPECT_TRUE(ctx.st.HodnComboAktivni);
    w->cmbStredisko.userEdit(QStringLiteral("x"));
    EXPECT_EQ(w->cmbStredisko.text(), QString());
}

TEST_F(ActivationTest, TasksFillTheGridOnActivationAndOnTabFive) {
    addFullKvarel(1);
    addTask(1, QStringLiteral(" první "));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    // Two rows: the grid's first row plus the one task.
    ASSERT_EQ(w->grdUkoly.rows(), 2);
    EXPECT_EQ(w->grdUkoly.text(1, 1), QStringLiteral("02.01.2030"));
    EXPECT_EQ(w->grdUkoly.text(1, 2), QStringLiteral("Novák"));
    // The task text is shown trimmed and the deadline in DD.MM.YYYY form.
    EXPECT_EQ(w->grdUkoly.text(1, 3), QStringLiteral("první"));
    EXPECT_EQ(w->grdUkoly.row(), 1);
    addTask(1, QStringLiteral("druhý"));
    // Tabs are counted from zero; a tab other than the fifth does not reread the tasks, so the
    // task added above is not yet shown.
    w->tbsHodnoceni.userSelect(1);  // another tab reads nothing
    EXPECT_EQ(w->grdUkoly.rows(), 2);
    EXPECT_TRUE(w->fraHodnoceni.visible());
    // Selecting the fifth tab rereads the tasks and swaps the evaluation frame for the task frame.
    w->tbsHodnoceni.userSelect(4);
    EXPECT_EQ(w->grdUkoly.rows(), 3);
    EXPECT_TRUE(w->fraUkoly.visible());
    EXPECT_FALSE(w->fraHodnoceni.visible());
}

TEST_F(ActivationTest, RightsApplyToTheWindowAfterActivation) {
    // Taking these two rights locks the notes and the evaluation boxes and disables the calculate
    // button, while the kvarel text stays editable.
    ctx.st.PravoModPoznamky = false;
    ctx.st.PravoModHodnoceni = false;
    frmKvarely* w = open(QStringLiteral("novy"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->txtPoznamky.locked());
    EXPECT_TRUE(w->cmbHodnoceni[2]->locked());
    EXPECT_FALSE(w->cmdVypocitat.enabled());
    EXPECT_FALSE(w->txtKvarel.locked());
}

// The rights find the controls by name; a misspelt one would be skipped
// silently.
TEST_F(ActivationTest, EveryControlTheRightsLookUpIsOnTheWindow) {
    frmKvarely* w = open(QStringLiteral("novy"));
    ASSERT_TRUE(w);
    // The names come from the rights code itself; an empty list would make the loop below prove
    // nothing.
    const QStringList names = recordWindowControlNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names)
        EXPECT_TRUE(w->control(name)) << name.toStdString();
}

}  // namespace
}  // namespace zrv::test
