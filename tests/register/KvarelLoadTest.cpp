// Loading and closing the record window for each action, on real files.
#include "KvarelFixture.h"

#include "common/Dates.h"

namespace zrv::test {
namespace {

using LoadTest = KvarelTest;

// Each case empties kvarely, stores the listed ids and opens a new record. The expected number is
// one past the highest stored id: 1 for an empty table, and 8 for ids 1, 2 and 7, not 4, which
// would be the count plus one.
TEST_F(LoadTest, NewKvarelTakesTheNextNumberAndWritesNothing) {
    const struct {
        std::vector<int> stored;
        int expected;
    } cases[] = {{{}, 1}, {{1, 2, 7}, 8}};
    for (const auto& c : cases) {
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        for (int id : c.stored)
            addKvarel(id);
        frmKvarely* w = open(QStringLiteral("novy"));
        ASSERT_TRUE(w);
        EXPECT_EQ(ctx.st.KvarId, c.expected);
        // Opening a new record adds no row: the number appears only in ctx.st.KvarId, and the
        // table keeps exactly the rows the case stored.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), qint64(c.stored.size()));
        EXPECT_EQ(w->caption(), QStringLiteral("Kvarely (Nový záznam)"));
        EXPECT_EQ(w->cmdUlozit.caption(), QStringLiteral("Uložit"));
        EXPECT_TRUE(w->optVazbaN.value());
        EXPECT_FALSE(w->optVazbaA.value());
        EXPECT_EQ(w->lblPocet.caption(), QStringLiteral("0/0"));
        EXPECT_FALSE(w->cmbPredpis.enabled());
        EXPECT_FALSE(w->cmbPrev.enabled() || w->cmbNext.enabled() || w->cmbVymazat.enabled());
        EXPECT_EQ(w->loaded().id, 0);
        EXPECT_EQ(w->stbKvar.panelText(1), QStringLiteral("Založil :"));
        // Storno must close the window before the next case opens a new one.
        w->cmdStorno.userClick();
        EXPECT_FALSE(isOpen());
    }
}

TEST_F(LoadTest, EvaluationLabelsFollowTheTypesInUse) {
    // The rows with cr 1 to 7 get a type padded with blanks on both sides. The window must still
    // show exactly three label and combo pairs with trimmed captions, and hide slots 4 to 10.
    db().execute(QStringLiteral("UPDATE hodnoceni SET typ = ' Výskyt  ' WHERE cr BETWEEN 1 AND 7"));
    frmKvarely* w = open(QStringLiteral("novy"));
    ASSERT_TRUE(w);
    const QStringList names{QStringLiteral("Výskyt"), QStringLiteral("Působení"), QStringLiteral("Závažnost")};
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(w->lblHodnoceni[i]->visible(), i <= 3) << i;
        EXPECT_EQ(w->cmbHodnoceni[i]->visible(), i <= 3) << i;
        if (i <= 3) {
            EXPECT_EQ(w->lblHodnoceni[i]->caption(), names.at(i - 1));
        }
    }
}

// Some values are stored with leading or trailing blanks so the checks below show which fields
// keep them and which are trimmed.
TEST_F(LoadTest, ExistingKvarelFillsControlsAndTheLoadedCopy) {
    addKvarel(4, {{"stredisko", " Dílna "},
                  {"cinnost", "Údržba"},
                  {"kvarel", "Únik  "},
                  {"dopad", "Voda"},
                  {"hodnoceni1", "  často "},
                  {"hodnoceni4", "nepoužito"},
                  {"klasifikace", 0.5},
                  {"cil", "Snížit"},
                  {"termin", "2024-02-29"},
                  {"poznamky", "řádek"},
                  {"nuzivatel", " tvurce "},
                  {"ndatum", "2001-03-05"},
                  {"dokumenty", " a.doc#b.pdf# "}});
    // A stale date is set before opening. The check below proves that loading a kvarel with no
    // splneno clears this date rather than keeping it.
    ctx.st.DatumSplneno = QDate(2020, 1, 1);  // left by an earlier kvarel
    frmKvarely* w = open(QStringLiteral("upravit"), 4);
    ASSERT_TRUE(w);
    EXPECT_EQ(ctx.st.KvarId, 4);
    EXPECT_EQ(w->caption(), QStringLiteral("Kvarely (Upravit záznam)"));
    EXPECT_EQ(w->cmbStredisko.text(), QStringLiteral(" Dílna "));
    EXPECT_EQ(w->txtKvarel.text(), QStringLiteral("Únik  "));
    EXPECT_EQ(w->loaded().kvarel, QStringLiteral("Únik  "));
    EXPECT_EQ(w->cmbMonitoring.text(), QString());
    EXPECT_TRUE(w->optVazbaN.value());  // Null vazba
    // The grade "  často " is trimmed in both the combo and the loaded copy, while stredisko and
    // kvarel keep their blanks.
    EXPECT_EQ(w->cmbHodnoceni[1]->text(), QStringLiteral("často"));
    EXPECT_EQ(w->loaded().hodnoceni[1], QStringLiteral("často"));
    EXPECT_EQ(w->loaded().hodnoceni[4], QString());  // only three types in use
    // The stored value 0.5 is shown without a leading zero, as ".5", in both the text box and the
    // loaded copy.
    EXPECT_EQ(w->txtKlasifikace.text(), QStringLiteral(".5"));
    EXPECT_EQ(w->loaded().klasifikace, QStringLiteral(".5"));
    // The stored date 2024-02-29 is shown as dd.MM.yyyy. The leap day checks that the conversion
    // accepts it.
    EXPECT_EQ(w->medTermin.text(), QStringLiteral("29.02.2024"));
    EXPECT_EQ(w->loaded().termin, QStringLiteral("29.02.2024"));
    EXPECT_EQ(ctx.st.DatumTermin, QDate(2024, 2, 29));
    // With no splneno stored, the mask shows kEmptyDateMask and DatumSplneno becomes invalid,
    // replacing the 2020 value set above.
    EXPECT_EQ(w->medSplneno.text(), kEmptyDateMask);
    EXPECT_EQ(w->loaded().splneno, kEmptyDateMask);
    EXPECT_FALSE(ctx.st.DatumSplneno.isValid());
    // The text " a.doc#b.pdf# " is trimmed in the loaded copy, and the list gets one name for each
    // '#'-terminated piece.
    EXPECT_EQ(w->loaded().dokumenty, QStringLiteral("a.doc#b.pdf#"));
    EXPECT_EQ(w->lstDokumenty.items(), (QStringList{"a.doc", "b.pdf"}));
    // Panel 1 joins the creator exactly as stored, blanks included, with the creation date in
    // dd.MM.yyyy. Panel 2 shows only blanks where the missing modifier and date would go.
    EXPECT_EQ(w->stbKvar.panelText(1), QStringLiteral("Založil:   tvurce  05.03.2001"));
    EXPECT_EQ(w->stbKvar.panelText(2), QStringLiteral("Poslední úprava:     "));
    EXPECT_EQ(w->stbKvar.panelWidth(1), 4200);
    EXPECT_FALSE(w->txtKvarel.locked());
    EXPECT_TRUE(w->fraPolozka.visible());
    EXPECT_FALSE(w->fraHodnoceni.visible());
    EXPECT_EQ(w->grdUkoly.text(0, 3), QStringLiteral("Úkol"));
    EXPECT_EQ(w->grdUkoly.colWidth(2), 2000);
}

// Only text that ends in '#' becomes a name. "a.doc#b.pdf" gives just a.doc, a leading '#' gives
// an empty first name, and empty or null text gives no names. In the last case, 41 copies of
// "n.doc#" take 246 characters, so the cut at 250 leaves "x.do" unterminated and dropped, which
// gives 41 names.
TEST_F(LoadTest, DocumentsTextParsesIntoNames) {
    const struct {
        QVariant stored;
        QStringList names;
    } cases[] = {
        {QStringLiteral("a.doc#b.pdf#"), {"a.doc", "b.pdf"}},
        {QStringLiteral("a.doc#b.pdf"), {"a.doc"}},
        {QStringLiteral("#a.doc#"), {"", "a.doc"}},
        {QStringLiteral(""), {}},
        {QVariant(), {}},
        {QString(QStringLiteral("n.doc#").repeated(41) + QStringLiteral("x.doc")).left(250), QStringList(41, "n.doc")},
    };
    for (const auto& c : cases) {
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        addKvarel(1, {{"dokumenty", c.stored}});
        frmKvarely* w = open(QStringLiteral("zobrazit"), 1);
        ASSERT_TRUE(w);
        // On a failure, the message shows which stored text the case used.
        EXPECT_EQ(w->lstDokumenty.items(), c.names) << c.stored.toString().toStdString();
        w->cmdStorno.userClick();
    }
}

// upravit, vymazat and zobrazit are opened in turn on one kvarel. vymazat relabels the save button
// and zobrazit hides it; both lock the fields.
TEST_F(LoadTest, ReadOnlyActionsLockTheFields) {
    addFullKvarel(1);
    const struct {
        const char* action;
        const char* caption;
        const char* button;
        bool buttonShown;
        bool readOnly;
    } cases[] = {
        {"upravit", "Kvarely (Upravit záznam)", "Uložit", true, false},
        {"vymazat", "Kvarely (Vymazat záznam)", "Vymazat", true, true},
        {"zobrazit", "Kvarely (Zobrazit záznam)", "Uložit", false, true},
    };
    for (const auto& c : cases) {
        frmKvarely* w = open(QString::fromLatin1(c.action), 1);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->cmdUlozit.caption(), QString::fromUtf8(c.button));
        EXPECT_EQ(w->cmdUlozit.visible(), c.buttonShown);
        // loadedAction maps back to the action text the window was opened with.
        ASSERT_TRUE(w->loadedAction());
        EXPECT_EQ(actionText(*w->loadedAction()), QString::fromLatin1(c.action));
        // After the activation's rights, still read-only in those actions.
        for (Control* box : std::initializer_list<Control*>{&w->cmbStredisko, &w->txtKvarel, w->cmbHodnoceni[1],
                                                            &w->txtCil, &w->txtPoznamky, &w->cmbZdroje})
            EXPECT_EQ(qobject_cast<TextBox*>(box) ? qobject_cast<TextBox*>(box)->locked()
                                                  : qobject_cast<ComboBox*>(box)->locked(),
                      c.readOnly)
                << c.action << " " << box->objectName().toStdString();
        EXPECT_EQ(w->optVazbaA.enabled(), !c.readOnly);
        EXPECT_EQ(w->medTermin.enabled(), !c.readOnly);
        EXPECT_EQ(w->cmdPridat.enabled(), !c.readOnly);
        // Klasifikace stays locked in every action, upravit included.
        EXPECT_TRUE(w->txtKlasifikace.locked());
        // Storno and Zobrazit stay enabled even in the read-only actions.
        EXPECT_TRUE(w->cmdStorno.enabled());
        EXPECT_TRUE(w->cmdZobrazit.enabled());
        w->cmdStorno.userClick();
    }
}

// The label reads "shown/held", and no more than ten entries are held. With 11 stored rows the
// label reads "1/10", and a message mentioning "záznamů legislativy" is expected.
TEST_F(LoadTest, RegulationEntriesShowTheFirstAndNeverMoreThanTen) {
    const struct {
        int rows;
        QString label;
        bool next;
        bool truncatedMessage;
    } cases[] = {{0, "0/0", false, false},
                 {1, "1/1", false, false},
                 {3, "1/3", true, false},
                 {10, "1/10", true, false},
                 {11, "1/10", true, true}};
    for (const auto& c : cases) {
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        db().execute(QStringLiteral("DELETE FROM legislativa"));
        addFullKvarel(2);
        for (int n = 1; n <= c.rows; ++n)
            addEntry(2, QStringLiteral("Zákon %1").arg(n), QStringLiteral("§%1 ").arg(n));
        // The message is expected only for 11 rows. dialogs.done() below fails if it is missing,
        // or if a message appears in any other case.
        if (c.truncatedMessage) dialogs.expectMessage(QStringLiteral("záznamů legislativy"), Answer::Ok, true);
        frmKvarely* w = open(QStringLiteral("upravit"), 2);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->lblPocet.caption(), c.label) << c.rows;
        // pocetZaznamu holds min(rows, 10), so 11 rows give 10.
        EXPECT_EQ(w->pocetZaznamu, qMin(c.rows, 10));
        EXPECT_EQ(w->cmbNext.enabled(), c.next);
        EXPECT_FALSE(w->cmbPrev.enabled());
        EXPECT_EQ(w->cmbVymazat.enabled(), c.rows > 0);
        EXPECT_EQ(w->cmbPredpis.enabled(), c.rows > 0);
        EXPECT_EQ(w->entriesTruncated(), c.truncatedMessage);
        if (c.rows > 0) {
            EXPECT_EQ(w->cmbPredpis.text(), QStringLiteral("Zákon 1"));
            EXPECT_EQ(w->txtParagraf.text(), QStringLiteral("§1 "));  // as stored
            // Entries are indexed from 1. For 11 rows, predpis[10] must be "Zákon 10", which shows
            // that the rows past the tenth are the ones dropped.
            EXPECT_EQ(w->entries.predpis[qMin(c.rows, 10)], QStringLiteral("Zákon %1").arg(qMin(c.rows, 10)));
        }
        EXPECT_TRUE(dialogs.done());
        w->cmdStorno.userClick();
    }
}

TEST_F(LoadTest, NoKvarelToOpenKeepsTheWindowClosed) {
    addFullKvarel(3);
    // KvarId is preset to 3 so the checks below prove that a failed open leaves it untouched.
    ctx.st.KvarId = 3;
    const struct {
        QString cell;
        QString message;
    } cases[] = {{QStringLiteral("  "), QStringLiteral("V přehledu není vybrán žádný kvarel !")},
                 {QStringLiteral("9"), QStringLiteral("Vybraný kvarel již v databázi neexistuje !")}};
    for (const auto& c : cases) {
        // One case points the overview at a blank cell; the other points it at id 9, which has no
        // row. Each case must show its own message.
        pointOverviewAt(c.cell);
        dialogs.expectMessage(c.message);
        ctx.st.KvarAkce = QStringLiteral("upravit");
        // show returns nullptr, and the flags are left with KvarOtevren false and both combo flags
        // true.
        EXPECT_EQ(ctx.forms.show(frmKvarely::kName), nullptr);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(ctx.st.KvarId, 3);
        EXPECT_FALSE(ctx.st.KvarOtevren);
        EXPECT_TRUE(ctx.st.KvarCombaAktivni);
        EXPECT_TRUE(ctx.st.HodnComboAktivni);
        EXPECT_TRUE(dialogs.done());
    }
}

// A second show, with another action and id, returns the same window and reloads nothing.
TEST_F(LoadTest, ASecondShowKeepsTheKvarelAndActionItWasLoadedWith) {
    addFullKvarel(1, QStringLiteral("první"));
    addFullKvarel(2, QStringLiteral("druhý"));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(open(QStringLiteral("vymazat"), 2), w);
    EXPECT_EQ(w->txtKvarel.text(), QStringLiteral("první"));
    EXPECT_EQ(w->caption(), QStringLiteral("Kvarely (Upravit záznam)"));
    EXPECT_EQ(w->loadedAction(), WindowAction::Upravit);
    EXPECT_EQ(ctx.st.KvarId, 1);
}

// The tasks are told apart by who added them, not by the reserved number alone. The task added
// through the window is removed on Storno, while a task filed directly under the same number
// stays.
TEST_F(LoadTest, ClosingAnUnsavedNewKvarelRemovesOnlyItsOwnTasks) {
    frmKvarely* w = open(QStringLiteral("novy"));
    ASSERT_TRUE(w);
    const int reserved = ctx.st.KvarId;
    addTaskThroughWindow(QStringLiteral("můj úkol"));
    addTask(reserved, QStringLiteral("úkol jiné kopie"));  // another copy reserved the same number
    w->cmdStorno.userClick();
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(ctx.st.KvarOtevren);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ukoly WHERE ukol = 'můj úkol'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ukoly WHERE ukol = 'úkol jiné kopie'")), 1);
    // After closing, KvarId still holds the number that was reserved.
    EXPECT_EQ(ctx.st.KvarId, reserved);
}

}  // namespace
}  // namespace zrv::test
