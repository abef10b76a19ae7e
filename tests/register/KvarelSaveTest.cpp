// The record window's save for each action, on real files.
#include "KvarelFixture.h"

#include "common/Dates.h"

namespace zrv::test {
namespace {

// Default text that newKvarel types into txtKvarel; the duplicate and task-renumbering tests
// compare stored rows against this same value.
const QString kKvarelText = QStringLiteral("Únik oleje");

// Adds two helpers to KvarelTest: one opens the record window for a new kvarel with the fields
// filled, and one presses save. Every test then checks the window state, the dialogs shown and the
// rows in the database file.
class SaveTest : public KvarelTest {
protected:
    // A new kvarel with the required fields filled.
    frmKvarely* newKvarel(const QString& text = kKvarelText) {
        // open() can return nullptr when the window refuses the action, as
        // FullRegisterRefusesNewKvarelAndCopy expects for a full register; the helper passes that
        // null on, and callers stop on ASSERT_TRUE.
        frmKvarely* w = open(QStringLiteral("novy"));
        if (!w) return nullptr;
        // setText fills the boxes directly rather than by user typing, so a new kvarel starts with
        // these values in place.
        w->txtKvarel.setText(text);
        w->cmbCinnost.setText(QStringLiteral("Údržba"));
        w->cmbStredisko.setText(QStringLiteral("Dílna"));
        w->cmbDopad.setText(QStringLiteral("Znečištění"));
        return w;
    }
    // Clicking cmdUlozit is the one path these tests use to run the save, whatever action the
    // window was opened with.
    void save(frmKvarely* w) { w->cmdUlozit.userClick(); }
};

// Runs twice, once with no dates and once with termin and splneno stored. This checks that dates
// reloaded into the date boxes, and an entry stored with a trailing blank, still count as
// unchanged.
TEST_F(SaveTest, UnchangedKvarelClosesWithoutWriting) {
    for (const Fields& dates : {Fields{}, Fields{{"termin", "2024-05-01"}, {"splneno", "2024-06-01"}}}) {
        // Clearing the table first lets addFullKvarel(1) create id 1 again on the second pass.
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        addFullKvarel(1);
        for (const auto& [name, value] : dates)
            db().execute(QStringLiteral("UPDATE kvarely SET %1 = ?").arg(name), {value});
        // The paragraph is stored as "5 " with a trailing blank; the window must not treat that
        // stored padding as an edit.
        addEntry(1, QStringLiteral("Zákon"), QStringLiteral("5 "));
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        save(w);
        EXPECT_FALSE(isOpen());
        // Null modification stamps show that no UPDATE reached the row, because a write would fill
        // mdatum and muzivatel.
        EXPECT_TRUE(field(1, "mdatum").isNull());
        EXPECT_TRUE(field(1, "muzivatel").isNull());
    }
}

// The stored row would fail the required-field checks (empty kvarel text), yet no message is
// expected: an unchanged kvarel closes before those checks could refuse it.
TEST_F(SaveTest, UnchangedKvarelWithEmptyRequiredFieldClosesSilently) {
    addKvarel(1, {{"kvarel", ""}, {"klasifikace", 0.0}});
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    save(w);
    EXPECT_FALSE(isOpen());
}

// Only a regulation entry changes, and that alone must be enough to write and stamp the row.
TEST_F(SaveTest, RegulationOnlyEditIsSaved) {
    addFullKvarel(1);
    addEntry(1, QStringLiteral("Zákon"), QStringLiteral("5 "));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    // userEdit, unlike setText, simulates typing, so the window's change tracking sees the new
    // paragraph.
    w->txtParagraf.userEdit(QStringLiteral("7"));
    save(w);
    EXPECT_FALSE(isOpen());
    // The typed "7" comes back as "7 ", padded with one blank like the entries in
    // NewKvarelIsWrittenWithItsEntries.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT paragraf FROM legislativa WHERE id_kvarelu = 1")).toString(),
              QStringLiteral("7 "));
    EXPECT_EQ(field(1, "muzivatel").toString(), QStringLiteral("Administrator"));
}

// The entry is stored with blanks around its values. Giving focus to the regulation and
// requirement boxes and taking it away without typing must not make the save see a change.
TEST_F(SaveTest, EntriesDifferingOnlyInSurroundingBlanksAreUnchanged) {
    addFullKvarel(1);
    addEntry(1, QStringLiteral("Zákon "), QStringLiteral("5 "), QStringLiteral(" "), QStringLiteral("požadavek "));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->selectTab(3);
    // A focus round trip on each box is what could rewrite a box's text, for example by trimming
    // it; the save must still compare equal.
    for (Control* box : std::initializer_list<Control*>{&w->cmbPredpis, &w->txtPozadavek}) {
        box->userGotFocus();
        box->userLostFocus();
    }
    save(w);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(field(1, "mdatum").isNull());
    EXPECT_TRUE(field(1, "muzivatel").isNull());
}

// Each case types into a date box, leaves it, may change the notes, then saves. A refused date is
// reported both when focus leaves the box and again at save. The window stays open and the stored
// date keeps its value. A valid date is written in ISO form.
TEST_F(SaveTest, ATypedDateIsSavedOrRefusedNeverDropped) {
    const struct {
        const char* name;
        const char* box;  // the date box typed into
        QString typed;
        bool notesToo;    // the notes changed as well
        QVariant stored;  // what the date's column holds after the save; refused: unchanged
        bool refused;
    } cases[] = {
        {"no such day", "medSplneno", QStringLiteral("31.02.2002"), false, QVariant(), true},
        {"no such day, notes changed", "medSplneno", QStringLiteral("31.02.2002"), true, QVariant(), true},
        {"a day alone", "medTermin", QStringLiteral("15.__.____"), true, QVariant(), true},
        {"a valid deadline", "medTermin", QStringLiteral("15.07.2002"), false, QStringLiteral("2002-07-15"), false},
        {"a valid fulfilment", "medSplneno", QStringLiteral("05.01.2024"), false, QStringLiteral("2024-01-05"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        addFullKvarel(1);
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        // The box is looked up by its object name; the ASSERT stops the case if the name or the
        // type does not match.
        auto* box = qobject_cast<MaskedDateBox*>(w->control(QString::fromLatin1(c.box)));
        ASSERT_TRUE(box);
        // Typed, and the focus left the box: a refused date leaves the date as it was.
        box->setText(c.typed);
        // The first warning is expected when focus leaves the box, before any save.
        if (c.refused) dialogs.expectMessage(QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"));
        box->userLostFocus();
        // Moving to another tab first lets the test check that a refused save switches back to the
        // date's tab (selected() == 3 below).
        w->selectTab(6);
        if (c.notesToo) w->txtPoznamky.setText(QStringLiteral("změna"));
        // A valid fulfilment date makes the save offer an unfulfilled copy; answering No keeps the
        // row count at one.
        if (c.refused)
            dialogs.expectMessage(QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"));
        else if (QLatin1String(c.box) == QLatin1String("medSplneno"))
            dialogs.expectMessage(QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"), Answer::No);
        save(w);
        EXPECT_EQ(isOpen(), c.refused);
        // The column follows from the box name: medTermin maps to termin, and any other box in the
        // table maps to splneno.
        const QString column = QLatin1String(c.box) == QLatin1String("medTermin") ? "termin" : "splneno";
        // For refused cases stored is a null QVariant, matching the date left by addFullKvarel, so
        // "unchanged" and "null" are the same check here.
        EXPECT_EQ(field(1, column), c.stored);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 1);
        // The dialog, tab, focus and stamp checks below apply only to refused cases, where the
        // window is still open.
        if (!c.refused) continue;
        const Message& m = dialogs.messages().back();
        EXPECT_EQ(m.title, QStringLiteral("Datum"));
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(w->tbsHodnoceni.selected(), 3);
        EXPECT_TRUE(w->fraProgram.visible());
        EXPECT_EQ(w->focused(), box);
        EXPECT_TRUE(field(1, "muzivatel").isNull());
        // Cancelling closes the open window before the next case deletes and recreates kvarel 1.
        w->cmdStorno.userClick();
    }
}

// Another writer changes several columns while the window is open. The save must write only the
// fields changed in the window and keep the other writer's values elsewhere.
TEST_F(SaveTest, WhatAnotherCopyStoredMeanwhileStaysOnTheFieldsLeftAlone) {
    addFullKvarel(1);
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    // Another copy edits the kvarel while the window is open (and stamps it).
    db().execute(
        QStringLiteral("UPDATE kvarely SET stredisko = 'Sklad', kvarel = 'cizí text', poznamky = 'cizí', "
                       "termin = '2031-01-01', hodnoceni1 = 'vůbec', muzivatel = 'kolega', mdatum = '2031-01-01' "
                       "WHERE id = 1"));
    // Only the kvarel text and the fulfilment date change in the window; the fulfilment leads to
    // the copy question, answered Yes.
    w->txtKvarel.setText(QStringLiteral("můj text"));
    w->medSplneno.setText(QStringLiteral("10.06.2025"));
    dialogs.expectMessage(QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"), Answer::Yes);
    save(w);
    ASSERT_FALSE(isOpen());
    const std::pair<const char*, QVariant> expected[] = {
        {"kvarel", "můj text"},     // changed in the window
        {"splneno", "2025-06-10"},  // changed in the window
        {"stredisko", "Sklad"},     // left alone: the other copy's value
        {"poznamky", "cizí"},       //
        {"termin", "2031-01-01"},   //
        {"hodnoceni1", "vůbec"},    //
        {"klasifikace", 200.0},     // from the grades as written
        {"muzivatel", "Administrator"},
    };
    // The column name is streamed into each failure so a mismatch shows which field differs.
    for (const auto& [column, value] : expected)
        EXPECT_EQ(field(1, QLatin1String(column)), value) << column;
    // The unfulfilled copy takes the values as written.
    EXPECT_EQ(field(2, "stredisko").toString(), QStringLiteral("Sklad"));
    // Row 2 is the unfulfilled copy; it holds the centre written by the other copy and the text
    // from the window.
    EXPECT_EQ(field(2, "kvarel").toString(), QStringLiteral("můj text"));
}

// Each case leaves one more required field blank, in the order kvarel, činnost, středisko. Only
// the first blank field is reported. Example: "   " in txtKvarel counts as blank, so case 1 names
// Kvarel even though the later fields are empty too.
TEST_F(SaveTest, RequiredFieldsAreTestedInOrder) {
    const struct {
        QString kvarel, cinnost, stredisko;
        QString message, title, focus;
    } cases[] = {
        {"   ", "", "", "Pole Kvarel musi být vyplněno!", "Kvarel", "txtKvarel"},
        {"text", "", "", "Pole Činnost musi být vyplněno!", "Činnost", "cmbCinnost"},
        {"text", "Údržba", " ", "Pole Středisko musi být vyplněno!", "Středisko", "cmbStredisko"},
    };
    for (const auto& c : cases) {
        frmKvarely* w = open(QStringLiteral("novy"));
        ASSERT_TRUE(w);
        // Starting on tab 4 checks that the save switches back to tab 0, where the reported field
        // is, and gives it the focus.
        w->selectTab(4);
        w->txtKvarel.setText(c.kvarel);
        w->cmbCinnost.setText(c.cinnost);
        w->cmbStredisko.setText(c.stredisko);
        dialogs.expectMessage(c.message);
        save(w);
        ASSERT_TRUE(isOpen());
        const Message& m = dialogs.messages().back();
        EXPECT_EQ(m.title, c.title);
        EXPECT_EQ(m.icon, Icon::Critical);
        EXPECT_EQ(w->tbsHodnoceni.selected(), 0);
        EXPECT_TRUE(w->fraPolozka.visible());
        EXPECT_FALSE(w->fraProgram.visible());
        // Asserted first so that objectName() below never dereferences a null focus.
        ASSERT_TRUE(w->focused());
        EXPECT_EQ(w->focused()->objectName(), c.focus);
        // A refused new kvarel must write no row at all.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 0);
        w->cmdStorno.userClick();
    }
}

// Sets a positive bond to a regulation on a new kvarel that has no regulation entry. The save asks
// whether to store it anyway: No keeps the window open and writes nothing, Yes stores the row with
// vazba -1.
TEST_F(SaveTest, BoundKvarelWithoutRegulationAsksFirst) {
    for (Answer answer : {Answer::No, Answer::Yes}) {
        frmKvarely* w = newKvarel();
        ASSERT_TRUE(w);
        w->optVazbaA.userClick();
        dialogs.expectMessage(
            QStringLiteral("Není zvolen předpis při kladné vazbě na předpis! Přejete si přesto kvarel uložit?"),
            answer);
        save(w);
        const Message& m = dialogs.messages().back();
        EXPECT_EQ(m.title, QStringLiteral("Vazba"));
        EXPECT_EQ(m.icon, Icon::None);
        EXPECT_EQ(m.buttons, Buttons::YesNo);
        EXPECT_EQ(isOpen(), answer == Answer::No);
        // The bool compares as 0 or 1 against the count, so a Yes answer expects exactly one bound
        // row.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely WHERE vazba = -1")), answer == Answer::Yes);
        if (isOpen()) w->cmdStorno.userClick();
    }
}

// The duplicate check compares kvarel, činnost, středisko, dopad and splneno. The cases show that
// letter case and a trailing blank are ignored ("ÚNIK OLEJE " and "dílna" still match), that
// slozka is not compared, and that a stored fulfilled kvarel differs from a new unfulfilled one.
TEST_F(SaveTest, DuplicateTestIgnoresCaseAndComparesFulfilment) {
    const QString duplicate = QStringLiteral(
        "Tento kvarel již existuje ! Nastala shoda v položkách kvarel, činnost, středisko, dopad a splněno");
    const struct {
        const char* name;
        QString storedText;
        QVariant storedSplneno;
        QString typedSplneno;  // the fulfilment box of the new kvarel
        bool refused;
    } cases[] = {
        {"same, other letter case", QStringLiteral("ÚNIK OLEJE "), QVariant(), kEmptyDateMask, true},
        {"stored one fulfilled", kKvarelText, QStringLiteral("2024-01-05"), kEmptyDateMask, false},
        {"same fulfilment date", kKvarelText, QStringLiteral("2024-01-05"), QStringLiteral("05.01.2024"), true},
        {"other text", QStringLiteral("Únik vody"), QVariant(), kEmptyDateMask, false},
    };
    for (const auto& c : cases) {
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        // The stored centre "dílna" differs from the typed "Dílna" only in letter case, and slozka
        // "jiná" differs outright, yet the "same" cases expect a refusal.
        addKvarel(1, {{"kvarel", c.storedText},
                      {"stredisko", "dílna"},
                      {"cinnost", "Údržba"},
                      {"dopad", "Znečištění"},
                      {"slozka", "jiná"},
                      {"splneno", c.storedSplneno}});
        frmKvarely* w = newKvarel();
        ASSERT_TRUE(w);
        // The fulfilment box and the shared DatumSplneno are both set from the same typed text, so
        // the save sees one fulfilment value.
        w->medSplneno.setText(c.typedSplneno);
        ctx.st.DatumSplneno = parseDate(c.typedSplneno);
        if (c.refused) dialogs.expectMessage(duplicate);
        save(w);
        EXPECT_EQ(isOpen(), c.refused) << c.name;
        // A refusal leaves only the stored row (1); an accepted save adds the new one (2).
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), c.refused ? 1 : 2) << c.name;
        if (c.refused) {
            EXPECT_EQ(dialogs.messages().back().icon, Icon::Critical);
            EXPECT_EQ(w->focused(), &w->txtKvarel);
            // After a refusal the kvarel text is focused and fully selected, ready to be retyped.
            EXPECT_TRUE(w->txtKvarel.selectAllRequested());
            w->cmdStorno.userClick();
        }
    }
}

// Changing only the letter case of kvarel 1 must not report kvarel 1 as its own duplicate,
// although the check ignores case.
TEST_F(SaveTest, EditedKvarelIsNotItsOwnDuplicate) {
    addFullKvarel(1);
    addFullKvarel(2, QStringLiteral("Jiný"));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->txtKvarel.setText(QStringLiteral("ÚNIK OLEJE"));  // only its letter case changes
    save(w);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(field(1, "kvarel").toString(), QStringLiteral("ÚNIK OLEJE"));

    // Changing only the notes never runs the test, though a duplicate is stored.
    addFullKvarel(3, QStringLiteral("Jiný"));
    w = open(QStringLiteral("upravit"), 2);
    ASSERT_TRUE(w);
    w->txtPoznamky.setText(QStringLiteral("poznámka"));
    save(w);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(field(2, "poznamky").toString(), QStringLiteral("poznámka"));
}

// Sets a fulfilment date on a stored kvarel for both answers to the copy question. Either way the
// original gets the date. On Yes, row 2 copies the identifying fields and the bond, blanks or
// nulls the rest, and gets no regulation entries.
TEST_F(SaveTest, FulfilmentAsksForTheUnfulfilledCopy) {
    for (Answer answer : {Answer::Yes, Answer::No}) {
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        addFullKvarel(1);
        // Giving the source a bond, notes and a document makes visible which columns the copy
        // carries over and which it clears.
        db().execute(QStringLiteral("UPDATE kvarely SET vazba = -1, poznamky = 'p', dokumenty = 'a.doc#'"));
        // The regulation entry means the bound kvarel does not raise the bond question, so the
        // copy question is the only dialog expected.
        addEntry(1, QStringLiteral("Zákon"));
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        w->medSplneno.setText(QStringLiteral("10.06.2025"));
        ctx.st.DatumSplneno = QDate(2025, 6, 10);
        dialogs.expectMessage(QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"), answer);
        save(w);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Splnění kvarelu"));
        EXPECT_EQ(dialogs.messages().back().icon, Icon::Question);
        EXPECT_EQ(field(1, "splneno").toString(), QStringLiteral("2025-06-10"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), answer == Answer::Yes ? 2 : 1);
        if (answer != Answer::Yes) continue;
        const Rows copy = db().query(QStringLiteral("SELECT * FROM kvarely WHERE id = 2"));
        ASSERT_EQ(copy.count(), 1);
        for (const char* f : {"stredisko", "cinnost", "slozka", "kvarel"})
            EXPECT_EQ(copy.text(0, f), field(1, f).toString()) << f;
        EXPECT_EQ(copy.value(0, "vazba").toInt(), -1);
        // These text columns of the copy hold empty strings, not NULL; the next loop checks the
        // columns that must be NULL.
        for (const char* f : {"dopad", "monitoring", "hodnoceni1", "cil", "poznamky", "nuzivatel", "dokumenty"})
            EXPECT_EQ(copy.value(0, f), QVariant(QString())) << f;
        for (const char* f : {"klasifikace", "termin", "splneno", "ndatum", "status"})
            EXPECT_TRUE(copy.value(0, f).isNull()) << f;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 2")), 0);
    }
}

// Writes a new kvarel with three regulation entries. Slozka is trimmed, documents are joined with
// a '#' after each name, the deadline is stored in ISO form, and the creation user and date are
// stamped. Each entry value is trimmed and padded, as the slots table shows.
TEST_F(SaveTest, NewKvarelIsWrittenWithItsEntries) {
    frmKvarely* w = newKvarel();
    ASSERT_TRUE(w);
    w->cmbSlozka.setText(QStringLiteral(" Voda "));
    w->txtZodpovida.setText(QStringLiteral("Novák"));
    w->lstDokumenty.addItem(QStringLiteral("a.doc"));
    w->lstDokumenty.addItem(QStringLiteral("b.pdf"));
    w->medTermin.setText(QStringLiteral("31.01.2030"));
    // pocetZaznamu tells the save how many entry slots to read; the entry arrays are filled from
    // index 1 to 3, not from 0.
    w->pocetZaznamu = 3;
    const QString tenChars = QStringLiteral("0123456789");
    // The stored values show the rule: "ab" becomes "ab ", " 9 " becomes "9 ", and an empty value
    // becomes " ", while the ten-character paragraph stays as it is.
    const struct {
        QString predpis, paragraf, odstavec, pozadavek;
        QString storedParagraf, storedOdstavec, storedPozadavek;
    } slots[] = {{"Zákon A", "ab", "", "text", "ab ", " ", "text "},
                 {"Zákon B", tenChars, " 9 ", "", tenChars, "9 ", " "},
                 {"Zákon C", "", "", "", " ", " ", " "}};
    for (int n = 1; n <= 3; ++n) {
        w->entries.predpis[n] = slots[n - 1].predpis;
        w->entries.paragraf[n] = slots[n - 1].paragraf;
        w->entries.odstavec[n] = slots[n - 1].odstavec;
        w->entries.pozadavek[n] = slots[n - 1].pozadavek;
    }
    save(w);
    ASSERT_FALSE(isOpen());
    EXPECT_EQ(field(1, "slozka").toString(), QStringLiteral("Voda"));
    EXPECT_EQ(field(1, "dokumenty").toString(), QStringLiteral("a.doc#b.pdf#"));
    EXPECT_EQ(field(1, "termin").toString(), QStringLiteral("2030-01-31"));
    EXPECT_TRUE(field(1, "splneno").isNull());
    EXPECT_EQ(field(1, "nuzivatel").toString(), QStringLiteral("Administrator"));
    // The creation date is today's date in ISO form, the same format used for termin.
    EXPECT_EQ(field(1, "ndatum").toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(field(1, "status").isNull());
    const Rows rows =
        db().query(QStringLiteral("SELECT predpis, paragraf, odstavec, pozadavek FROM legislativa WHERE id_kvarelu = 1 "
                                  "ORDER BY rowid"));
    ASSERT_EQ(rows.count(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rows.text(r, "predpis"), slots[r].predpis);
        EXPECT_EQ(rows.text(r, "paragraf"), slots[r].storedParagraf);
        EXPECT_EQ(rows.text(r, "odstavec"), slots[r].storedOdstavec);
        EXPECT_EQ(rows.text(r, "pozadavek"), slots[r].storedPozadavek);
    }
}

// With kvarel 5 stored, the new kvarel is read back as number 6. A blank significance is stored as
// 0.0, not as NULL.
TEST_F(SaveTest, NewKvarelWithBlankSignificanceStoresZero) {
    addKvarel(5);
    frmKvarely* w = newKvarel();
    ASSERT_TRUE(w);
    w->txtKlasifikace.setText(QStringLiteral(" "));
    save(w);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(field(6, "klasifikace").toDouble(), 0.0);
    EXPECT_FALSE(field(6, "klasifikace").isNull());
}

// Each case makes one input invalid on an otherwise valid new kvarel. The save must show the
// message, select the tab where the field is, and write nothing. The tab numbers in the table are
// one-based, hence tab - 1 below.
TEST_F(SaveTest, RefusedInputWritesNothing) {
    const struct {
        const char* name;
        std::function<void(frmKvarely&)> edit;
        QString message;
        int tab;
    } cases[] = {
        {"kvarel text longer than its column", [](frmKvarely& w) { w.txtKvarel.setText(QString(251, 'k')); },
         QStringLiteral("Pole Kvarel může mít nejvýše 250 znaků"), 1},
        {"owner longer than its column", [](frmKvarely& w) { w.txtZodpovida.setText(QString(21, 'z')); },
         QStringLiteral("Pole Zodpovídá může mít nejvýše 20 znaků"), 4},
        {"section longer than its column",
         [](frmKvarely& w) {
             // One entry whose paragraph has 11 characters, one more than the 10 the message
             // allows.
             w.pocetZaznamu = 1;
             w.entries.predpis[1] = QStringLiteral("Zákon");
             w.entries.paragraf[1] = QString(11, '1');
         },
         QStringLiteral("Pole Paragraf (záznam legislativy 1) může mít nejvýše 10 znaků"), 3},
        {"entry without a regulation",
         [](frmKvarely& w) {
             // The second entry has a requirement but no regulation, so the message names entry 2.
             w.pocetZaznamu = 2;
             w.entries.predpis[1] = QStringLiteral("Zákon");
             w.entries.pozadavek[2] = QStringLiteral("požadavek");
         },
         QStringLiteral("Záznam legislativy 2 nemá zvolen předpis!"), 3},
    };
    for (const auto& c : cases) {
        frmKvarely* w = newKvarel();
        ASSERT_TRUE(w);
        c.edit(*w);
        dialogs.expectMessage(c.message, Answer::Ok, true);
        save(w);
        EXPECT_TRUE(isOpen()) << c.name;
        EXPECT_EQ(w->tbsHodnoceni.selected(), c.tab - 1) << c.name;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 0) << c.name;
        // A refused save leaves the kvarel text in the window rather than clearing it.
        EXPECT_EQ(w->txtKvarel.text().isEmpty(), false);
        w->cmdStorno.userClick();
    }
}

// A kvarel with eleven stored entries. Opening it warns about the entries. Changing one of them is
// refused, but after the entries are put back, a notes-only edit saves and all eleven stored
// entries stay.
TEST_F(SaveTest, EditingMoreThanTenEntriesIsRefusedButOtherEditsKeepThemAll) {
    addFullKvarel(1);
    for (int n = 1; n <= 11; ++n)
        addEntry(1, QStringLiteral("Zákon %1").arg(n));
    // This message is expected while the window opens, before any save.
    dialogs.expectMessage(QStringLiteral("záznamů legislativy"), Answer::Ok, true);
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->entries.paragraf[2] = QStringLiteral("9");
    dialogs.expectMessage(QStringLiteral("proto je nelze uložit"), Answer::Ok, true);
    save(w);
    EXPECT_TRUE(isOpen());
    // Restoring the loaded entries undoes the refused entry edit, so the next save sees only the
    // notes as changed.
    w->entries = w->loadedEntries();
    w->txtPoznamky.setText(QStringLiteral("nová"));
    save(w);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(field(1, "poznamky").toString(), QStringLiteral("nová"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 1")), 11);
}

// Inserting the third entry is silently ignored by a trigger. The save must notice the missing
// row, report it, and undo the whole save: the notes, the stamp and the entries stay as stored,
// and the window keeps what was typed.
TEST_F(SaveTest, AFailedEntryInsertRollsBackTheWholeSave) {
    addFullKvarel(1);
    addEntry(1, QStringLiteral("Zákon 1"));
    // The engine skips the last entry's row without an error, as a rule
    // that refuses a row without asking the engine to fail does.
    db().execute(
        QStringLiteral("CREATE TRIGGER odmitni BEFORE INSERT ON legislativa WHEN NEW.predpis = 'Zákon 3' "
                       "BEGIN SELECT RAISE(IGNORE); END"));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->txtPoznamky.setText(QStringLiteral("změna"));
    w->pocetZaznamu = 3;
    w->entries.predpis[2] = QStringLiteral("Zákon 2");
    w->entries.predpis[3] = QStringLiteral("Zákon 3");
    // The engine reports no error for an ignored row, so the message carries 0 as its error
    // number.
    dialogs.expectMessage(QStringLiteral("Řádek nebyl vložen z důvodu chyby:  0. Kontaktujte administrátora úlohy !"));
    save(w);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Nepředpokládaná chyba"));
    EXPECT_TRUE(field(1, "poznamky").isNull());
    EXPECT_TRUE(field(1, "muzivatel").isNull());
    // Only "Zákon 1" remains, so neither the new entries nor any removal of the stored entry
    // outlasted the rollback.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(predpis) FROM legislativa")).toString(),
              QStringLiteral("Zákon 1"));
    EXPECT_EQ(w->txtPoznamky.text(), QStringLiteral("změna"));  // what was typed stays
}

// A new window reserves ctx.st.KvarId, and its task is added under that number. Another writer
// then stores a kvarel with the same number. The save must move to the next number and take its
// own task with it.
TEST_F(SaveTest, NewKvarelTakesItsOwnTasksToTheNumberItIsSavedUnder) {
    frmKvarely* w = newKvarel();
    ASSERT_TRUE(w);
    const int reserved = ctx.st.KvarId;
    addTaskThroughWindow(QStringLiteral("můj"));
    // Another copy saves a kvarel under the same number meanwhile, with a task.
    addKvarel(reserved, {{"kvarel", "cizí"}});
    addTask(reserved, QStringLiteral("cizí úkol"));
    save(w);
    ASSERT_FALSE(isOpen());
    // Example: if the window reserved 4 and the other writer stored 4, this kvarel is saved as 5,
    // with task "můj" under 5 and "cizí úkol" still under 4.
    const int saved = reserved + 1;
    EXPECT_EQ(field(saved, "kvarel").toString(), kKvarelText);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ukoly WHERE ukol = 'můj' AND id_kvarelu = ?"), {saved}), 1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM ukoly WHERE ukol = 'cizí úkol' AND id_kvarelu = ?"), {reserved}), 1);
}

// A name holding the list's separator, put into the list by code, would be
// read back as two names: the save refuses the list and writes nothing.
TEST_F(SaveTest, DocumentNameWithTheSeparatorIsRefused) {
    // The stored list "plan.pdf#" checks that a refused save, whether editing or new, leaves the
    // document list and the stamp as they were.
    addFullKvarel(1);
    db().execute(QStringLiteral("UPDATE kvarely SET dokumenty = 'plan.pdf#'"));
    for (const char* action : {"upravit", "novy"}) {
        SCOPED_TRACE(action);
        frmKvarely* w = QLatin1String(action) == QLatin1String("novy") ? newKvarel(QStringLiteral("Jiný"))
                                                                       : open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        w->lstDokumenty.addItem(QStringLiteral("a#b.pdf"));
        dialogs.expectMessage(QStringLiteral("Dokument „a#b.pdf“ nelze uložit: název souboru nesmí obsahovat znak #."));
        save(w);
        // done() confirms that every expected dialog was shown, here only the refusal.
        EXPECT_TRUE(dialogs.done());
        ASSERT_TRUE(isOpen());
        // After the refusal the documents frame is shown, where the offending name can be removed.
        EXPECT_TRUE(w->fraDokumenty.visible());
        w->cmdStorno.userClick();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 1);
    EXPECT_EQ(field(1, "dokumenty").toString(), QStringLiteral("plan.pdf#"));
    EXPECT_TRUE(field(1, "muzivatel").isNull());
}

// While an edit window is open, the overview's delete action is started on kvarel 2. The open
// window must still edit kvarel 1 on save, and nothing may be deleted.
TEST_F(SaveTest, WindowCarriesOutTheActionItWasLoadedWith) {
    addFullKvarel(1);
    addFullKvarel(2, QStringLiteral("Druhý"));
    addTask(2, QStringLiteral("úkol"));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    // The popup's "&Vymazat" on another row while the window is open.
    pointOverviewAt(QStringLiteral("2"));
    // The shared action and the overview row change after the window loaded, so the save must rely
    // on what it loaded, not on the current values.
    ctx.st.KvarAkce = QStringLiteral("vymazat");
    ctx.forms.show(frmKvarely::kName);
    w->txtPoznamky.setText(QStringLiteral("upraveno"));
    save(w);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 2);
    EXPECT_EQ(field(1, "poznamky").toString(), QStringLiteral("upraveno"));
    // Kvarel 2's task still exists, so no delete ran on kvarel 2.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ukoly")), 1);
}

// In delete mode the save removes the kvarel together with its regulation entries and tasks, and
// leaves kvarel 2's entry and task alone.
TEST_F(SaveTest, DeleteRemovesTheKvarelItsTasksAndEntries) {
    addFullKvarel(1);
    addFullKvarel(2, QStringLiteral("Zůstává"));
    addEntry(1, QStringLiteral("Zákon"));
    addEntry(2, QStringLiteral("Zákon"));
    addTask(1, QStringLiteral("a"));
    addTask(2, QStringLiteral("b"));
    frmKvarely* w = open(QStringLiteral("vymazat"), 1);
    ASSERT_TRUE(w);
    save(w);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa WHERE id_kvarelu = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ukoly WHERE id_kvarelu = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM legislativa")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ukoly")), 1);
}

// Under the rights set below, the kvarel text change is written, while the notes, the goal and the
// added document keep their loaded values.
TEST_F(SaveTest, RefusedPartsKeepTheirLoadedValues) {
    addFullKvarel(1);
    db().execute(QStringLiteral("UPDATE kvarely SET poznamky = 'původní', cil = 'cíl'"));
    // Items, evaluation and regulations may be modified; programme, notes
    // and documents may not.
    logInWithRights(QString(12, '0') + QStringLiteral("1110100") + QString(45, '0'));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->txtKvarel.setText(QStringLiteral("Nový text"));
    w->txtPoznamky.setText(QStringLiteral("zakázané"));
    w->txtCil.setText(QStringLiteral("zakázaný cíl"));
    w->lstDokumenty.addItem(QStringLiteral("x.doc"));
    save(w);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(field(1, "kvarel").toString(), QStringLiteral("Nový text"));
    EXPECT_EQ(field(1, "poznamky").toString(), QStringLiteral("původní"));
    EXPECT_EQ(field(1, "cil").toString(), QStringLiteral("cíl"));
    EXPECT_EQ(field(1, "dokumenty").toString(), QString());
}

// With kvarel 32767 stored, opening a new kvarel is refused with a message and returns no window.
// On an edit, a fulfilment followed by Yes to the copy is refused too, and the fulfilment is not
// stored either.
TEST_F(SaveTest, FullRegisterRefusesNewKvarelAndCopy) {
    addFullKvarel(32767);
    dialogs.expectMessage(QStringLiteral("Registr kvarelů je plný"), Answer::Ok, true);
    EXPECT_EQ(open(QStringLiteral("novy")), nullptr);

    frmKvarely* w = open(QStringLiteral("upravit"), 32767);
    ASSERT_TRUE(w);
    w->medSplneno.setText(QStringLiteral("01.02.2025"));
    ctx.st.DatumSplneno = QDate(2025, 2, 1);
    dialogs.expectMessage(QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"), Answer::Yes);
    dialogs.expectMessage(QStringLiteral("Registr kvarelů je plný"), Answer::Ok, true);
    save(w);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(field(32767, "splneno").isNull());  // the update went with the refused copy
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 1);
}

// A new kvarely row, the unfulfilled copy included, takes the row number
// after both the largest stored one and the highest the file remembers as
// given; one the file's header could not remember is refused as a full
// register is.
TEST_F(SaveTest, ANewRowTakesARowNumberTheFileNeverGave) {
    // Each case sets the highest stored rowid and the remembered value, then expects the rowids of
    // an unfulfilled copy and of a new kvarel. Example: stored 5 and remembered 9 give copy 10 and
    // new 11; stored 12 and remembered 9 give 13 and 14.
    constexpr qint64 kLast = 2147483647;  // the header field's largest value
    const struct {
        qint64 storedRow, remembered;
        qint64 copyRow;    // 0: refused
        qint64 kvarelRow;  // 0: refused
    } cases[] = {
        {5, 0, 6, 7},  // a file made before any row number was remembered
        {5, 9, 10, 11},   {12, 9, 13, 14},  {kLast - 2, 0, kLast - 1, kLast}, {kLast - 1, 0, kLast, 0},
        {kLast, 0, 0, 0}, {1, kLast, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.storedRow) + " / " + std::to_string(c.remembered));
        db().execute(QStringLiteral("DELETE FROM kvarely"));
        // SQLite's user_version in the file header is the value the file remembers as the highest
        // number already given.
        db().execute(QStringLiteral("PRAGMA user_version = %1").arg(c.remembered));
        addFullKvarel(1);
        // Sets the stored row's rowid directly, so the cases can use numbers far beyond what the
        // test's inserts would produce.
        db().execute(QStringLiteral("UPDATE kvarely SET rowid = ?"), {c.storedRow});

        // The unfulfilled copy of kvarel 1, number 2.
        frmKvarely* w = open(QStringLiteral("upravit"), 1);
        ASSERT_TRUE(w);
        w->medSplneno.setText(QStringLiteral("01.02.2025"));
        dialogs.expectMessage(QStringLiteral("Přejete si vytvořit 'nesplněnou' kopii kvarelu ?"), Answer::Yes);
        if (c.copyRow == 0) dialogs.expectMessage(QStringLiteral("Registr kvarelů je plný"), Answer::Ok, true);
        save(w);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(isOpen(), c.copyRow == 0);
        // count() reads the copy's rowid here; refused cases expect 0 because no copy row exists.
        EXPECT_EQ(count(QStringLiteral("SELECT rowid FROM kvarely WHERE id = 2")), c.copyRow);
        // Cancels a refused window so that the next newKvarel can open its own.
        if (isOpen()) window()->cmdStorno.userClick();

        // A new kvarel, the row after it.
        w = newKvarel(QStringLiteral("nový"));
        ASSERT_TRUE(w);
        if (c.kvarelRow == 0) dialogs.expectMessage(QStringLiteral("Registr kvarelů je plný"), Answer::Ok, true);
        save(w);
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(isOpen(), c.kvarelRow == 0);
        EXPECT_EQ(count(QStringLiteral("SELECT rowid FROM kvarely WHERE kvarel = 'nový'")), c.kvarelRow);
        if (isOpen()) window()->cmdStorno.userClick();
        // Nothing is remembered by an insert.
        EXPECT_EQ(count(QStringLiteral("PRAGMA user_version")), c.remembered);
    }
}

// A delete makes the file remember the row number of the kvarel it deletes,
// never a lower one than it remembers already; a new kvarel then takes a
// number after it even where the deleted one was the last row.
TEST_F(SaveTest, ADeleteLeavesItsRowNumberRemembered) {
    // Kvarel 1 gets rowid 7 and kvarel 2 gets rowid 3, with 5 remembered. Deleting 2 must keep 5
    // rather than lower it to 3. Deleting 1 then raises it to 7.
    addFullKvarel(1, QStringLiteral("první"));
    addFullKvarel(2, QStringLiteral("druhý"));
    db().execute(QStringLiteral("UPDATE kvarely SET rowid = 7 WHERE id = 1"));
    db().execute(QStringLiteral("UPDATE kvarely SET rowid = 3 WHERE id = 2"));
    db().execute(QStringLiteral("PRAGMA user_version = 5"));
    const struct {
        int number;
        qint64 remembered;
    } deletes[] = {{2, 5}, {1, 7}};
    for (const auto& d : deletes) {
        SCOPED_TRACE(d.number);
        frmKvarely* w = open(QStringLiteral("vymazat"), d.number);
        ASSERT_TRUE(w);
        save(w);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely WHERE id = ?"), {d.number}), 0);
        EXPECT_EQ(count(QStringLiteral("PRAGMA user_version")), d.remembered);
    }
    frmKvarely* w = newKvarel();
    ASSERT_TRUE(w);
    save(w);
    EXPECT_FALSE(isOpen());
    // The table is empty, so the new kvarel is number 1 again, but its rowid is 8: one past the
    // remembered 7, not a reuse of a freed rowid.
    EXPECT_EQ(count(QStringLiteral("SELECT rowid FROM kvarely WHERE id = 1")), 8);

    // A row written directly past what the header can remember: once it is
    // deleted, the file remembers the end of that range, and refuses new rows.
    addFullKvarel(5, QStringLiteral("pátý"));
    // A rowid above the 32-bit range that user_version can hold, written directly.
    db().execute(QStringLiteral("UPDATE kvarely SET rowid = 2147483652 WHERE id = 5"));
    w = open(QStringLiteral("vymazat"), 5);
    ASSERT_TRUE(w);
    save(w);
    EXPECT_FALSE(isOpen());
    // The delete caps the remembered value at the header's largest value instead of storing the
    // deleted rowid.
    EXPECT_EQ(count(QStringLiteral("PRAGMA user_version")), 2147483647);
    w = newKvarel(QStringLiteral("nový"));
    ASSERT_TRUE(w);
    dialogs.expectMessage(QStringLiteral("Registr kvarelů je plný"), Answer::Ok, true);
    save(w);
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(isOpen());
    // The single row left is the kvarel saved earlier; the refused one was not written.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM kvarely")), 1);
}

}  // namespace
}  // namespace zrv::test
