// The export window: its lists and options, the checks of Export and their
// order, the filter kept for the overview, the selection for each filter and
// sort, and the count messages.
#include "ExportFixture.h"

#include "common/SharedTables.h"

namespace zrv::test {
namespace {

class ExportWindowTest : public ExportTest {
protected:
    // Five kvarely: centres in Czech order cukr, čáp, Hrad, Hrad, Chata.
    void addFive() {
        // Vazba -1 marks kvarely 2 and 4. Only kvarel 2 is fulfilled and has a non-empty Cíl;
        // kvarel 1's empty Cíl counts as none. The Klasifikace values 10, 300, 240, 10 and 5
        // decide the Významnost order.
        addKvarel(1, {{"stredisko", QStringLiteral("Hrad")}, {"vazba", 0}, {"klasifikace", 10.0}, {"cil", QString()}});
        addKvarel(2, {{"stredisko", QStringLiteral("Chata")},
                      {"vazba", -1},
                      {"klasifikace", 300.0},
                      {"splneno", QStringLiteral("2020-01-01")},
                      {"cil", QStringLiteral("snížit")}});
        addKvarel(3, {{"stredisko", QStringLiteral("cukr")}, {"vazba", 0}, {"klasifikace", 240.0}});
        addKvarel(4, {{"stredisko", QStringLiteral("čáp")}, {"vazba", -1}, {"klasifikace", 10.0}});
        addKvarel(5, {{"stredisko", QStringLiteral("Hrad")}, {"vazba", 0}, {"klasifikace", 5.0}});
    }
    QList<int> selectedIds(frmExportXls* w) {
        QList<int> ids;
        // Callers first check that a selection exists. The rows are read in the order the
        // selection keeps them.
        const Rows& rows = *w->selection();
        for (int r = 0; r < rows.count(); ++r)
            ids << rows.value(r, QStringLiteral("id")).toInt();
        return ids;
    }
};

TEST_F(ExportWindowTest, OpensWithDescendingOrderAndEmptyListsRefilledOnEveryActivation) {
    frmExportXls* w = openWindow();
    ASSERT_TRUE(w);
    EXPECT_EQ(QStringLiteral("Export do MS Excel"), w->caption());
    // The descending option is set on opening. The sort list holds 15 fields from Středisko to
    // Splněno, and the filter list holds five entries with Vše first.
    EXPECT_TRUE(w->optSestupne.value());
    EXPECT_FALSE(w->optVzestupne.value());
    EXPECT_EQ(15, w->cmbTrideni.items().size());
    EXPECT_EQ(QStringLiteral("Středisko"), w->cmbTrideni.items().first());
    EXPECT_EQ(QStringLiteral("Splněno"), w->cmbTrideni.items().last());
    EXPECT_EQ((QStringList{QStringLiteral("Vše"), QStringLiteral("Splněné kvarely"), QStringLiteral("Významné kvarely"),
                           QStringLiteral("Programy"), QStringLiteral("Vazba")}),
              w->cmbFiltr.items());
    for (CheckBox* b : w->fieldBoxes())
        EXPECT_FALSE(b->checked());

    // Typed text is emptied at once; a picked entry stays until the window
    // is activated again, while the boxes and options keep their state.
    w->cmbTrideni.userEdit(QStringLiteral("Kvarel"));
    EXPECT_EQ(QString(), w->cmbTrideni.text());
    w->cmbFiltr.userEdit(QStringLiteral("x"));
    EXPECT_EQ(QString(), w->cmbFiltr.text());
    // Entry 3 of the sort list is Kvarel, as the text read back shows.
    w->cmbTrideni.userPick(3);
    w->cmbFiltr.userPick(4);
    w->chkKvarel.userClick();
    w->optVzestupne.userClick();
    w->txtNadpis.userEdit(QStringLiteral("Nadpis"));
    EXPECT_EQ(QStringLiteral("Kvarel"), w->cmbTrideni.text());
    // Activation empties the text of both lists and fills them again, leaving the boxes, the
    // options and the title as they were set.
    w->activate();
    EXPECT_EQ(QString(), w->cmbTrideni.text());
    EXPECT_EQ(QString(), w->cmbFiltr.text());
    EXPECT_EQ(15, w->cmbTrideni.items().size());
    EXPECT_TRUE(w->chkKvarel.checked());
    EXPECT_TRUE(w->optVzestupne.value());
    EXPECT_EQ(QStringLiteral("Nadpis"), w->txtNadpis.text());
}

TEST_F(ExportWindowTest, ChecksComeInOrderRightThenChoice) {
    addFive();
    frmExportXls* w = openWindow();
    const QString nothing = QStringLiteral("Nebyly vybrány exportované položky");
    // Nothing chosen: the message (with its title as the program had it).
    dialogs.expectMessage(nothing);
    w->cmdExport.userClick();
    ASSERT_EQ(1u, dialogs.messages().size());
    EXPECT_EQ(QStringLiteral("Nebyly vybrány exportované položky"), dialogs.messages().back().text);
    EXPECT_EQ(QStringLiteral("Expor do MS Excel"), dialogs.messages().back().title);
    // No selection is made when this check fails.
    EXPECT_FALSE(w->selection().has_value());

    // The task table alone is no choice: blocks need a field.
    w->chkDilci.userClick();
    dialogs.expectMessage(nothing);
    w->cmdExport.userClick();
    EXPECT_EQ(QStringLiteral("Nebyly vybrány exportované položky"), dialogs.messages().back().text);

    // The data sheet of tasks alone is: the count question follows.
    w->chkDilciN.userClick();
    // The count covers all five kvarely, with two spaces before the number as the message has
    // them. No ends the run there.
    dialogs.expectMessage(QStringLiteral("Stanoveným podmínkám vyhovuje  5 záznamů"), Answer::No, true);
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());

    // A user whose group lost the export right is refused before anything.
    db().execute(QStringLiteral("UPDATE uzivatele SET skupina='users' WHERE uzivatel='Administrator'"));
    // The overview filter is set beforehand and stays Vazba. So the refusal comes before the
    // selection, which would store a new filter even if declined.
    ctx.st.PrehledFiltr = KvarelFilter{KvarelFilter::Choice::Vazba};
    dialogs.expectMessage(QStringLiteral("Nemáte oprávnění k exportu do MS Excel !"));
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(QStringLiteral("Nemáte oprávnění k exportu do MS Excel !"), dialogs.messages().back().text);
    EXPECT_EQ(KvarelFilter::Choice::Vazba, ctx.st.PrehledFiltr.choice);
}

TEST_F(ExportWindowTest, CountMessagesVerbatim) {
    struct Case {
        int kvarely;
        QString text, title;
        Icon icon;
    } cases[] = {
        {0, QStringLiteral("Stanoveným podmínkám nevyhovuje žádný záznam."), QStringLiteral("0 záznamů k exportu"),
         Icon::Exclamation},
        {1, QStringLiteral("Stanoveným podmínkám vyhovuje 1 záznam. Chcete pokračovat v exportu ?"),
         QStringLiteral("počet záznamů exportu"), Icon::Question},
        {2, QStringLiteral("Stanoveným podmínkám vyhovuje  2 záznamů. Chcete pokračovat v exportu ? "),
         QStringLiteral("počet záznamů exportu"), Icon::Question},
    };
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    // Kvarely are added between runs, so the count goes 0, 1, 2 with ids 1 and 2. The texts keep
    // the program's spacing: two spaces before 2 and a trailing space.
    int added = 0;
    for (const Case& c : cases) {
        while (added < c.kvarely)
            addKvarel(++added);
        // With no records the message has only Ok and needs no answer. With some it asks Yes or
        // No, and No ends the run before the save dialog.
        if (c.kvarely > 0)
            dialogs.expectMessage(c.text, Answer::No);
        else
            dialogs.expectMessage(c.text);
        w->cmdExport.userClick();
        ASSERT_FALSE(dialogs.messages().empty());
        const Message& m = dialogs.messages().back();
        EXPECT_EQ(c.text, m.text);
        EXPECT_EQ(c.title, m.title);
        EXPECT_EQ(c.icon, m.icon);
        EXPECT_EQ(c.kvarely > 0 ? Buttons::YesNo : Buttons::Ok, m.buttons);
    }
    EXPECT_TRUE(dialogs.done());
}

TEST_F(ExportWindowTest, SelectionFollowsFilterAndOrderAndKeepsTheFilter) {
    addFive();
    struct Case {
        const char* filter;
        const char* sort;
        bool ascending;
        int16_t hranice;
        QList<int> ids;
        KvarelFilter::Choice kept;
    } cases[] = {
        // No sort field: stored order whatever the option says.
        {"", "", false, 0, {1, 2, 3, 4, 5}, KvarelFilter::Choice::Vse},
        {"Vše", "", true, 0, {1, 2, 3, 4, 5}, KvarelFilter::Choice::Vse},
        // Czech order ("ch" after "h", "č" after "c"); ties in stored order.
        {"", "Středisko", true, 0, {3, 4, 1, 5, 2}, KvarelFilter::Choice::Vse},
        {"", "Středisko", false, 0, {2, 1, 5, 4, 3}, KvarelFilter::Choice::Vse},
        // Yes before no when ascending, as the register stores them.
        {"", "Vazba", true, 0, {2, 4, 1, 3, 5}, KvarelFilter::Choice::Vse},
        {"", "Významnost", false, 0, {2, 3, 1, 4, 5}, KvarelFilter::Choice::Vse},
        {"Splněné kvarely", "", false, 0, {2}, KvarelFilter::Choice::Splnene},
        {"Významné kvarely", "", false, 240, {2, 3, 4}, KvarelFilter::Choice::Vyznamne},
        {"Významné kvarely", "Významnost", true, 0, {5, 1, 4, 3, 2}, KvarelFilter::Choice::Vyznamne},
        {"Programy", "", false, 0, {2}, KvarelFilter::Choice::Programy},
        {"Vazba", "Středisko", false, 0, {2, 4}, KvarelFilter::Choice::Vazba},
    };
    // Only the data sheet is chosen, which is enough for the export to select and count.
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " / " + c.sort);
        // Hranice is set before activation. Activation empties both lists, so each case picks its
        // filter and sort anew. The order option, which activation keeps, is clicked each time.
        ctx.st.Hranice = c.hranice;
        w->activate();
        if (*c.filter) w->cmbFiltr.userPick(int(w->cmbFiltr.items().indexOf(QString::fromUtf8(c.filter))));
        if (*c.sort) w->cmbTrideni.userPick(int(w->cmbTrideni.items().indexOf(QString::fromUtf8(c.sort))));
        (c.ascending ? w->optVzestupne : w->optSestupne).userClick();
        // Declining still leaves the filter for the overview.
        dialogs.expectMessage(QStringLiteral("Stanoveným podmínkám vyhovuje"), Answer::No, true);
        w->cmdExport.userClick();
        ASSERT_TRUE(w->selection().has_value());
        // Středisko ascending gives cukr (3), čáp (4), Hrad (1), Hrad (5), Chata (2); descending
        // reverses the names but keeps 1 before 5. Významné with Hranice 240 keeps 2 (300), 3
        // (exactly 240) and also 4 (10). With Hranice 0 all five pass.
        EXPECT_EQ(c.ids, selectedIds(w));
        // An empty filter is kept as Vše.
        EXPECT_EQ(c.kept, ctx.st.PrehledFiltr.choice);
        if (c.kept == KvarelFilter::Choice::Vyznamne) {
            // For Významné the threshold is kept along with the filter.
            EXPECT_EQ(c.hranice, ctx.st.PrehledFiltr.hranice);
        }
    }
    EXPECT_TRUE(dialogs.done());
}

TEST_F(ExportWindowTest, AnEmptySelectionStillKeepsTheFilter) {
    // One kvarel with Splněno not set.
    addKvarel(1);
    frmExportXls* w = openWindow();
    w->chkKvarel.userClick();
    w->cmbFiltr.userPick(1);  // "Splněné kvarely": none is fulfilled
    dialogs.expectMessage(QStringLiteral("Stanoveným podmínkám nevyhovuje žádný záznam."));
    w->cmdExport.userClick();
    // The filter is stored even though no record passes, and the selection exists with no rows.
    EXPECT_EQ(KvarelFilter::Choice::Splnene, ctx.st.PrehledFiltr.choice);
    EXPECT_EQ(0, w->selection()->count());
}

TEST_F(ExportWindowTest, AFailedReadEndsBeforeItsMessageAndTheNextExportRuns) {
    addKvarel(1);
    frmExportXls* w = openWindow();
    w->chkKvarelyN.userClick();
    w->chkDilciN.userClick();
    // The tasks that the second sheet shows are read beside the kvarely, in
    // the same read.
    db().execute(QStringLiteral("ALTER TABLE ukoly RENAME TO ukoly_stare"));
    // The database's own error text is shown.
    dialogs.expectMessage(QStringLiteral("no such table: ukoly"), Answer::Ok, true);
    w->cmdExport.userClick();
    // The failed read leaves no transaction open, so the next export can read again.
    EXPECT_FALSE(db().inTransaction());

    db().execute(QStringLiteral("ALTER TABLE ukoly_stare RENAME TO ukoly"));
    // Once the table is back, the same window counts as usual.
    dialogs.expectMessage(QStringLiteral("Stanoveným podmínkám vyhovuje 1 záznam."), Answer::No, true);
    w->cmdExport.userClick();
    EXPECT_TRUE(dialogs.done());
}

TEST_F(ExportWindowTest, TheExportReadsOnlyWhatTheChosenSheetsShow) {
    // Each table beside kvarely is taken away in turn: an export that reads
    // it fails, one that does not is written whole.
    addKvarel(1, {{"kvarel", QStringLiteral("K1")}});
    // One task and one entry for kvarel 1, so the task and regulation sheets each have a row.
    db().execute(QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, ukol) VALUES (1, '2030-01-01', 'T')"));
    db().execute(QStringLiteral("INSERT INTO legislativa (id_kvarelu, predpis) VALUES (1, 'Zákon')"));
    const QString types = QStringLiteral("hodnoceni"), tasks = QStringLiteral("ukoly"),
                  entries = QStringLiteral("legislativa");
    struct Case {
        QStringList boxes, reads, sheets;
    } cases[] = {
        {{"chkKvarelyN"}, {types}, {"data_kvarely"}},
        {{"chkDilciN"}, {tasks}, {"data_dílčí úkoly"}},
        {{"chkLegislativaN"}, {entries}, {"data_legislativa"}},
        {{"chkKvarel"}, {}, {"kvarely"}},
        {{"chkKvarel", "chkDilci"}, {tasks}, {"kvarely"}},
        // Without a field box there are no blocks to put a task table under.
        {{"chkDilci", "chkLegislativaN"}, {entries}, {"data_legislativa"}},
        {{"chkHodnoceni"}, {types}, {"kvarely"}},
        {{"chkPredpis"}, {entries}, {"kvarely"}},
        {{"chkParagraf"}, {entries}, {"kvarely"}},
        {{"chkOdstavec"}, {entries}, {"kvarely"}},
        {{"chkPozadavek"}, {entries}, {"kvarely"}},
        {{"chkKvarel", "chkHodnoceni", "chkPozadavek", "chkDilci", "chkKvarelyN", "chkDilciN", "chkLegislativaN"},
         {types, tasks, entries},
         {"data_legislativa", "data_dílčí úkoly", "data_kvarely", "kvarely"}},
    };
    // Twelve cases times three tables make 36 runs, each with its own file c1..c36.
    int k = 0;
    for (const Case& c : cases)
        for (const QString& table : {types, tasks, entries}) {
            SCOPED_TRACE((c.boxes.join(QLatin1Char(' ')) + QStringLiteral(" without ") + table).toStdString());
            frmExportXls* w = openWindow();
            // Every direct child box is set from the case's list, which also clears boxes left
            // from the previous run.
            for (CheckBox* box : w->findChildren<CheckBox*>(Qt::FindDirectChildrenOnly))
                box->setChecked(c.boxes.contains(box->objectName()));
            // The table is hidden under another name, so any read of it fails with the "no such
            // table" text.
            db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO odlozena").arg(table));
            const QString path = out(QStringLiteral("c%1.xlsx").arg(++k));
            if (c.reads.contains(table)) {
                dialogs.expectMessage(QStringLiteral("no such table: ") + table, Answer::Ok, true);
            } else {
                dialogs.expectMessage(QStringLiteral("Stanoveným podmínkám vyhovuje 1 záznam."), Answer::Yes, true);
                dialogs.expectFile(path);
                dialogs.expectMessage(QStringLiteral("Přejete si prohlédnout vytvořený export nyní?"), Answer::No);
            }
            w->cmdExport.userClick();
            EXPECT_TRUE(dialogs.done());
            // The table is restored after every run, failed or not, so the next run finds all
            // three tables.
            db().execute(QStringLiteral("ALTER TABLE odlozena RENAME TO %1").arg(table));
            if (!c.reads.contains(table)) {
                EXPECT_EQ(c.sheets, readWorkbook(path).sheets);
            }
        }
}

}  // namespace
}  // namespace zrv::test
