// The overview window's logic: activation, "Obnovit", the header written
// back, the boxes that refuse typed text, the status text and the popup.
#include "register/OverviewFixture.h"

#include "register/ColumnList.h"

namespace zrv::test {
namespace {

// A stored column list of spaces counts as none. The first activation replaces it with
// kDefaultColumnList, whose five captions head the data columns, and leaves both boxes filled but
// showing no text.
TEST(OverviewWindow, FirstActivationShowsTheDefaultColumnsAndFillsBothBoxes) {
    OverviewBench b;
    b.add(1, QStringLiteral("a"));
    b.add(2, QStringLiteral("b"));
    b.ctx.st.PrehledSloupce = QStringLiteral("   ");
    frmKvarelyGrid* w = b.overview();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "Kvarely - přehled");
    EXPECT_EQ(b.ctx.st.PrehledSloupce, kDefaultColumnList);
    EXPECT_EQ(OverviewBench::header(w->grdKvar), (QStringList{"Středisko", "Činnost", "Složka", "Kvarel", "Dopad"}));
    // There are fifteen sort captions, from "Středisko" to "Splněno". The caption at index 3 is
    // "Kvarel".
    EXPECT_EQ(w->cmbTrideni.items().size(), 15);
    EXPECT_EQ(w->cmbTrideni.items().first(), "Středisko");
    EXPECT_EQ(w->cmbTrideni.items().last(), "Splněno");
    EXPECT_EQ(w->cmbFiltr.items(), (QStringList{"Vše", "Splněné kvarely", "Významné kvarely", "Programy", "Vazba"}));
    EXPECT_EQ(w->cmbFiltr.text(), "");
    EXPECT_EQ(w->cmbTrideni.text(), "");
    EXPECT_TRUE(w->optVzestupne.value());
    // With two kvarely added, the current row ends on the last data row, row 2.
    EXPECT_EQ(w->grdKvar.row(), 2);
}

TEST(OverviewWindow, ActivationSortsByTheChosenCaptionAndDirection) {
    OverviewBench b;
    b.add(1, QStringLiteral("b"));
    b.add(2, QStringLiteral("c"));
    b.add(3, QStringLiteral("a"));
    frmKvarelyGrid* w = b.overview();
    // Choosing takes effect at the next activation, without "Obnovit".
    w->cmbTrideni.userPick(3);
    EXPECT_EQ(b.ctx.st.PrehledTrideni, "Kvarel");
    w->optSestupne.userClick();
    EXPECT_FALSE(b.ctx.st.PrehledVzestupne);
    EXPECT_EQ(OverviewBench::column(w->grdKvar, 0), (QStringList{"1", "2", "3"}));
    w->activate();
    // Sorted descending by text, the rows are "c" (2), "b" (1), "a" (3).
    EXPECT_EQ(OverviewBench::column(w->grdKvar, 0), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(w->cmbTrideni.text(), "Kvarel");
    // Descending clears "Vzestupně" alone; "Sestupně" stays as the user left it.
    EXPECT_FALSE(w->optVzestupne.value());
    EXPECT_TRUE(w->optSestupne.value());
    // Here the stored direction is already descending and "Sestupně" has been cleared by hand.
    // Activation sets neither option, so both read false.
    b.ctx.st.PrehledVzestupne = false;
    w->optSestupne.setValue(false);
    w->activate();
    EXPECT_FALSE(w->optVzestupne.value());
    EXPECT_FALSE(w->optSestupne.value());
}

TEST(OverviewWindow, TypedTextInEitherBoxIsRefused) {
    OverviewBench b;
    frmKvarelyGrid* w = b.overview();
    // Typing into either box is undone: the text goes back to empty and no sort caption is stored.
    for (ComboBox* box : {&w->cmbTrideni, &w->cmbFiltr}) {
        box->userEdit(QStringLiteral("Kvar"));
        EXPECT_EQ(box->text(), "");
    }
    EXPECT_EQ(b.ctx.st.PrehledTrideni, "");
}

TEST(OverviewWindow, ObnovitAppliesTheFilterAndStoresTheHeader) {
    OverviewBench b;
    Kvarel bound;
    bound.id = 1;
    bound.vazba = dbBool(true);
    b.add(bound);
    Kvarel high;
    high.id = 2;
    high.klasifikace = 40.0;
    b.add(high);
    Kvarel low;
    low.id = 3;
    low.klasifikace = 39.0;
    b.add(low);
    // Hranice 40 with "Významné kvarely" (index 2) keeps kvarel 2, exactly at 40. It also keeps
    // kvarel 1, whose vazba is set although its klasifikace is Null. Kvarel 3, at 39, is dropped.
    b.ctx.st.Hranice = 40;
    frmKvarelyGrid* w = b.overview();
    w->cmbFiltr.userPick(2);
    EXPECT_EQ(OverviewBench::column(w->grdKvar, 0).size(), 3);  // not before "Obnovit"
    w->cmdObnovit.userClick();
    // Obnovit stores the filter choice together with the threshold in force. It also writes the
    // grid header both to the settings and to PrehledSloupce.
    EXPECT_EQ(b.ctx.st.PrehledFiltr, (KvarelFilter{KvarelFilter::Choice::Vyznamne, 40}));
    EXPECT_EQ(OverviewBench::column(w->grdKvar, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(b.settings.read(keys::prehled), kDefaultColumnList);
    EXPECT_EQ(b.ctx.st.PrehledSloupce, kDefaultColumnList);
    // The box is empty after the next activation, yet the filter holds;
    // "Obnovit" with the empty box shows every kvarel again.
    w->activate();
    EXPECT_EQ(w->cmbFiltr.text(), "");
    // Two rows remain because activation reapplies the stored filter, not the empty box.
    EXPECT_EQ(OverviewBench::column(w->grdKvar, 0).size(), 2);
    w->cmdObnovit.userClick();
    EXPECT_TRUE(b.ctx.st.PrehledFiltr.isEmpty());
    EXPECT_EQ(OverviewBench::column(w->grdKvar, 0).size(), 3);
}

TEST(OverviewWindow, HeaderWidthsSurviveTheRoundTrip) {
    OverviewBench b;
    // Captions and widths alternate, so grid column 2 holds the second pair, "Středisko". The list
    // comes back from the header unchanged, including the repeated "Kvarel", the width 0 and the
    // caption outside the default list.
    const QString list = QStringLiteral("Kvarel#1#Středisko#32767#Výskyt#1441#Kvarel#0#Dopad#959#");
    b.ctx.st.PrehledSloupce = list;
    frmKvarelyGrid* w = b.overview();
    EXPECT_EQ(w->headerColumnList(), list);
    w->grdKvar.setColWidth(2, 2500);  // a width the user dragged
    w->cmdObnovit.userClick();
    // Only the dragged width changes: 32767 becomes 2500.
    EXPECT_EQ(b.ctx.st.PrehledSloupce, QStringLiteral("Kvarel#1#Středisko#2500#Výskyt#1441#Kvarel#0#Dopad#959#"));
    // Unloading writes the layout to the settings, and a new window rebuilds the same header from
    // it.
    b.ctx.forms.unload(w);
    EXPECT_EQ(b.settings.read(keys::prehled), b.ctx.st.PrehledSloupce);
    EXPECT_EQ(b.overview()->headerColumnList(), b.ctx.st.PrehledSloupce);
}

TEST(OverviewWindow, NoLayoutStoredFallsBackToTheDefaultAfterObnovit) {
    OverviewBench b;
    b.add(1, QStringLiteral("a"));
    // A stored list whose entries have no captions leaves only the fixed column 0.
    b.ctx.st.PrehledSloupce = QStringLiteral("#960#").repeated(29);
    frmKvarelyGrid* w = b.overview();
    EXPECT_EQ(w->grdKvar.cols(), 1);
    w->cmdObnovit.userClick();
    // Obnovit then stores an empty layout. The next activation falls back to the default list: 1
    // fixed plus 5 data columns.
    EXPECT_EQ(b.settings.read(keys::prehled), "");
    w->activate();
    EXPECT_EQ(w->grdKvar.cols(), 6);
}

TEST(OverviewWindow, AFailedRebuildLeavesTheStoredLayoutAlone) {
    OverviewBench b;
    const QString stored = QStringLiteral("Kvarel#3000#Dopad#2000#");
    b.ctx.st.PrehledSloupce = stored;
    b.settings.write(keys::prehled, stored);
    // Renaming the table makes the overview's load fail. After the message the window is still
    // returned, and unloading it changes neither the stored setting nor PrehledSloupce.
    b.db().execute(QStringLiteral("ALTER TABLE kvarely RENAME TO jinak"));
    b.dialogs.expectMessage(QStringLiteral("Přehled kvarelů nelze načíst"), Answer::Ok, true);
    frmKvarelyGrid* w = b.overview();
    ASSERT_TRUE(w);
    b.ctx.forms.unload(w);
    EXPECT_EQ(b.settings.read(keys::prehled), stored);
    EXPECT_EQ(b.ctx.st.PrehledSloupce, stored);
    EXPECT_TRUE(b.dialogs.done());
}

TEST(OverviewWindow, StatusTextTellsTheSelectedKvarel) {
    OverviewBench b;
    b.ctx.st.Hranice = 30;
    struct Case {
        QVariant klasifikace, splneno, vazba, cil;
        QString text;
    };
    // Hranice is 30. Case 1 is above it, and case 3 sits exactly at it with a padded cíl, which
    // makes it a program. A cíl of spaces makes no program. A klasifikace of 0 gives "neurčitelná
    // významnost", yet a set vazba still adds "významný" (case 5).
    const Case cases[] = {
        {50.0, QVariant(), dbBool(true), QVariant(), "nesplněný / významný / vazba"},
        {0.0, QVariant(), dbBool(false), QString(), "neurčitelná významnost / nesplněný"},
        {30.0, QStringLiteral("2001-01-01"), dbBool(false), QStringLiteral("  cíl "), "splněný / významný / program"},
        {QVariant(), QVariant(), QVariant(), QStringLiteral("   "), "nesplněný"},
        {0.0, QVariant(), dbBool(true), QVariant(), "neurčitelná významnost / nesplněný / významný / vazba"},
    };
    // The numbers span the whole 16-bit range.
    const int ids[] = {-32768, -1, 0, 1, 32767};
    int id = 0;
    for (const Case& c : cases) {
        Kvarel k;
        k.id = ids[id++];
        k.klasifikace = c.klasifikace;
        k.splneno = c.splneno;
        k.vazba = c.vazba;
        k.cil = c.cil;
        b.add(k);
    }
    frmKvarelyGrid* w = b.overview();
    // The loop expects grid row r to hold cases[r - 1], that is, the rows in the ascending number
    // order the ids were given in.
    for (int r = 1; r <= id; ++r) {
        w->grdKvar.userSelect(r, 1);
        EXPECT_EQ(w->stbGrid.panelText(1), QStringLiteral("Status kvarelu : ") + cases[r - 1].text) << r;
    }
    // The header row, and any move while the row handling is off, keep it.
    const QString last = w->stbGrid.panelText(1);
    w->grdKvar.userSelect(0, 1);
    EXPECT_EQ(w->stbGrid.panelText(1), last);
    b.ctx.st.PrehledRadekAktivni = false;
    w->grdKvar.userSelect(1, 1);
    EXPECT_EQ(w->stbGrid.panelText(1), last);
}

TEST(OverviewWindow, PopupKeepsTheCurrentRowAndHandsTheKvarelToTheRecordWindow) {
    OverviewBench b;
    b.add(11, QStringLiteral("a"));
    b.add(12, QStringLiteral("b"));
    b.add(13, QStringLiteral("c"));
    frmKvarelyGrid* w = b.overview();
    w->grdKvar.userSelect(2, 3);
    // Button 1 opens no popup. Button 2 opens mnuKvarGrd and leaves row 2 current, so "Upravit"
    // passes "upravit" and column 0 of row 2, "12".
    w->grdKvar.userMouseUp(1, 5, 5);
    EXPECT_EQ(w->lastPopup(), nullptr);
    w->grdKvar.userMouseUp(2, 5, 5);
    MenuItem* popup = w->lastPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->objectName(), "mnuKvarGrd");
    EXPECT_EQ(w->grdKvar.row(), 2);
    popup->item(QStringLiteral("mnuKvarGrdUpravit"))->userClick();
    auto* record = b.ctx.forms.find<RecordStandIn>(QStringLiteral("frmKvarely"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->action, "upravit");
    EXPECT_EQ(record->number, "12");
    // The items in their order, the layouts hidden at the end.
    QStringList names;
    for (MenuItem* m : popup->items())
        names << m->objectName() + (m->visible() ? "" : " (skryto)");
    EXPECT_EQ(names, (QStringList{"mnuKvarGrdNovy", "mnuKvarGrdBar1", "mnuKvarGrdUpravit", "mnuKvarGrdVymazat",
                                  "mnuKvarGrdZobrazit", "mnuKvarGrdBar2 (skryto)", "mnuKvarGrdUlozNastav (skryto)"}));
}

TEST(OverviewWindow, PopupOverAnEmptyGridOffersTheHeaderRow) {
    OverviewBench b;
    frmKvarelyGrid* w = b.overview();
    // An empty grid leaves the header row current, so "Nový" passes the header's empty column 0
    // text as the number.
    w->grdKvar.userMouseUp(2, 1, 1);
    ASSERT_TRUE(w->lastPopup());
    w->lastPopup()->item(QStringLiteral("mnuKvarGrdNovy"))->userClick();
    auto* record = b.ctx.forms.find<RecordStandIn>(QStringLiteral("frmKvarely"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->action, "novy");
    EXPECT_EQ(record->number, "");
}

TEST(OverviewWindow, ResizeRulePlacesTheControls) {
    // placementFor is static, so the rule is checked without a loaded window. A 100 by 2000 window
    // gives zero for both grid sizes.
    const auto p = frmKvarelyGrid::placementFor(9150, 4230);
    EXPECT_EQ(p.gridWidth, 9035);
    EXPECT_EQ(p.gridHeight, 1730);
    EXPECT_EQ(p.frameTop, 1830);
    EXPECT_EQ(p.nastaveniTop, 1930);
    EXPECT_EQ(p.vyberTop, 2480);
    const auto small = frmKvarelyGrid::placementFor(100, 2000);
    EXPECT_EQ(small.gridWidth, 0);
    EXPECT_EQ(small.gridHeight, 0);
}

}  // namespace
}  // namespace zrv::test
