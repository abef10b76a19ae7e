/*
 * Tests saving and restoring named settings through the frmNastaveni window on the SettingsTest
 * bench. Each test seeds list items or stored settings, opens the window in the own ("vlastni") or
 * recommended ("doporucene") mode, ticks the parts to handle, and scripts the name or choice
 * dialog and every expected message before clicking save or restore. It then checks the stored
 * rows in nastavenic, nastavenih and nastaveniv or the restored tables, the names kept in NastCis
 * and NastHod, the persisted setting and the main window's status text. Kind 'V' marks own
 * settings and 'D' recommended ones.
 */
#include "SettingsFixture.h"
#include "settings/SavedSettings.h"

namespace zrv::test {

namespace {

// These messages are compared with the window's texts exactly as written, so they must match them
// character for character.
const QString kNoLists = QStringLiteral("V tomto nastavení nebyly číselníky uloženy !");
const QString kNoEvaluation = QStringLiteral("V tomto nastavení nebylo hodnoceni uloženo !");

}  // namespace

TEST_F(SettingsTest, OwnSaveOfBothPartsCopiesEveryRowUnderTheName) {
    // The item is stored with surrounding spaces; the saved copy holds it trimmed as "Lisovna".
    addItem(QStringLiteral("strediska"), QStringLiteral("stredisko"), QStringLiteral("  Lisovna "));
    addItem(QStringLiteral("dopady"), QStringLiteral("dopad"), QStringLiteral("Hluk"));
    // Only dopady gets a changer and a change date, so the save can be seen to copy them for
    // changed rows and leave unchanged rows without them.
    db().execute(QStringLiteral("UPDATE dopady SET muzivatel = 'jan', mdatum = '2003-04-05'"));
    frmNastaveni* w = open(QStringLiteral("vlastni"));
    w->chkCiselnikyVse.userClick();
    w->chkHodnoceni.userClick();
    // The typed name " Jaro " is stored trimmed as "Jaro", while NastCis, NastHod and the
    // persisted setting keep it with its spaces.
    nameAnswer(QStringLiteral(" Jaro "));
    w->cmdUlozit.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(isOpen());

    // Two list rows for the two added items, then every one of the 70 scale rows and 5 calculation
    // rows of the file are copied under the name.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastavenic WHERE typ = 'V' AND nazev = 'Jaro'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastavenih WHERE vdtyp = 'V' AND nazev = 'Jaro'")), 70);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastaveniv WHERE typ = 'V' AND nazev = 'Jaro'")), 5);
    const Rows item = db().query(QStringLiteral(
        "SELECT polozka, nuzivatel, ndatum, muzivatel, mdatum FROM nastavenic WHERE tabulka = 'strediska'"));
    EXPECT_EQ(item.text(0, QStringLiteral("polozka")), QStringLiteral("Lisovna"));
    // The creation date comes from addItem, which seeds every item with '2001-03-05'.
    EXPECT_EQ(item.text(0, QStringLiteral("ndatum")), QStringLiteral("2001-03-05"));
    // Never changed: a blank changer and no change date.
    EXPECT_EQ(item.text(0, QStringLiteral("muzivatel")), QStringLiteral(" "));
    EXPECT_TRUE(item.value(0, QStringLiteral("mdatum")).isNull());
    EXPECT_EQ(column(QStringLiteral("SELECT mdatum FROM nastavenic WHERE tabulka = 'dopady'")),
              QStringList(QStringLiteral("2003-04-05")));
    // Scale rows in stored order, the seeded blank creator trimmed.
    EXPECT_EQ(column(QStringLiteral("SELECT cr FROM nastavenih WHERE nazev = 'Jaro' ORDER BY rowid")).mid(0, 3),
              QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastavenih WHERE nazev = 'Jaro' AND nuzivatel = ''")), 70);

    EXPECT_EQ(ctx.st.NastCis, QStringLiteral(" Jaro "));
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral(" Jaro "));
    EXPECT_EQ(settings.read(keys::nastcis), QStringLiteral(" Jaro "));
    // The status text ends with the list name, "/", then the evaluation name: " Jaro " + "/" + "
    // Jaro " gives " Jaro / Jaro ".
    EXPECT_TRUE(statusText().endsWith(QStringLiteral(" Jaro / Jaro ")));
}

TEST_F(SettingsTest, CancelledNameSavesNothing) {
    frmNastaveni* w = open(QStringLiteral("vlastni"));
    w->chkHodnoceni.userClick();
    dialogs.expectModal(frmNastaveniNazev::kName,
                        [](Form& f) { static_cast<frmNastaveniNazev&>(f).cmdStorno.userClick(); });
    // Rows are counted before the save so the check below shows that cancelling the name stored
    // nothing and left the window open.
    const int before = count(QStringLiteral("SELECT count(*) FROM nastavenih"));
    w->cmdUlozit.userClick();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastavenih")), before);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral("nedefinované"));
}

TEST_F(SettingsTest, ANameTakenByAnotherCopyMeanwhileIsRefusedAfterTheLockIsGivenUp) {
    frmNastaveni* w = open(QStringLiteral("vlastni"));
    w->chkHodnoceni.userClick();
    // While the name dialog waits, another copy saves a setting of that name.
    dialogs.expectModal(frmNastaveniNazev::kName, [this](Form& f) {
        auto& d = static_cast<frmNastaveniNazev&>(f);
        d.txtNazevNastaveni.userEdit(QStringLiteral("Jaro"));
        d.cmdOK.userClick();
        // After OK, and before the save goes on, a setting of evaluation only is written under
        // "jaro". The name check still refuses "Jaro", and the count below with 'Jaro' finds the
        // rows written as "jaro", so names are compared without regard to case here.
        writeSetting(db(), kOwnKind, QStringLiteral("jaro"), {{}, true});
    });
    // Scripted dialogs fail a message asked inside a transaction.
    dialogs.expectMessage(QStringLiteral("Jméno nastavení již existuje !!!"));
    w->cmdUlozit.userClick();
    EXPECT_TRUE(dialogs.done());
    // No transaction is left open once the refusal has been shown.
    EXPECT_FALSE(db().inTransaction());
    // Only the other copy's scales are stored under the name.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastavenih WHERE nazev = 'Jaro'")), 70);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral("nedefinované"));
}

TEST_F(SettingsTest, RecommendedSaveReplacesItsPartsAndTwiceIsOnce) {
    addItem(QStringLiteral("strediska"), QStringLiteral("stredisko"), QStringLiteral("Lisovna"));
    addItem(QStringLiteral("zdroje"), QStringLiteral("zdroj"), QStringLiteral("Voda"));
    // The recommended save runs as the factory login that the fixture inserted.
    ctx.st.AktUzivatel = defaultFactoryLogin();
    auto saveRecommended = [&] {
        frmNastaveni* w = open(QStringLiteral("doporucene"));
        w->chkStrediska.userClick();
        w->chkZdroje.userClick();
        w->chkHodnoceni.userClick();
        w->cmdUlozit.userClick();
        EXPECT_FALSE(isOpen());
    };
    saveRecommended();
    // Joins the key columns of the three stored tables in row order; equal snapshots after a
    // second save show that the save replaced its rows rather than adding more.
    auto snapshot = [&] {
        return column(QStringLiteral("SELECT typ || tabulka || polozka || nazev FROM nastavenic ORDER BY rowid")) +
               column(QStringLiteral("SELECT vdtyp || cr || popis || nazev FROM nastavenih ORDER BY rowid")) +
               column(QStringLiteral("SELECT typ || cr || actual || nazev FROM nastaveniv ORDER BY rowid"));
    };
    const QStringList once = snapshot();
    saveRecommended();
    EXPECT_EQ(snapshot(), once);
    // The seeded rows (named by a blank) were replaced, not joined.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastavenih WHERE vdtyp = 'D'")), 70);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM nastaveniv WHERE typ = 'D'")), 5);
    EXPECT_EQ(column(QStringLiteral("SELECT tabulka FROM nastavenic WHERE typ = 'D' ORDER BY rowid")),
              QStringList({QStringLiteral("strediska"), QStringLiteral("zdroje")}));
    // A recommended save names nothing.
    EXPECT_EQ(ctx.st.NastCis, QStringLiteral("nedefinované"));
}

TEST_F(SettingsTest, OwnRestoreBringsBackListsScalesAndAuditValues) {
    addItem(QStringLiteral("cinnosti"), QStringLiteral("cinnost"), QStringLiteral("Lakování"));
    // Saves all seven lists and the evaluation as "Jaro" while cinnosti holds one item and
    // strediska holds none.
    writeSetting(db(), kOwnKind, QStringLiteral("Jaro"), {{true, true, true, true, true, true, true}, true});
    // Changes after the save: a new item, an item gone, a grade renamed.
    addItem(QStringLiteral("strediska"), QStringLiteral("stredisko"), QStringLiteral("Sklad"));
    db().execute(QStringLiteral("DELETE FROM cinnosti"));
    db().execute(QStringLiteral("UPDATE hodnoceni SET popis = 'jiný', muzivatel = 'eva' WHERE cr = 1"));
    frmNastaveni* w = open(QStringLiteral("vlastni"));
    w->chkCiselnikyVse.userClick();
    w->chkHodnoceni.userClick();
    choiceAnswer(QStringLiteral("Jaro"));
    w->cmdObnovit.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(isOpen());
    // strediska was empty at the save, so the restore empties it and drops "Sklad" added
    // afterwards.
    EXPECT_EQ(column(QStringLiteral("SELECT stredisko FROM strediska")), QStringList());
    const Rows item = db().query(QStringLiteral("SELECT cinnost, nuzivatel, ndatum, muzivatel, mdatum FROM cinnosti"));
    ASSERT_EQ(item.count(), 1);
    EXPECT_EQ(item.text(0, QStringLiteral("cinnost")), QStringLiteral("Lakování"));
    // The restored item keeps its creator and creation date from addItem, a blank changer and no
    // change date.
    EXPECT_EQ(item.text(0, QStringLiteral("nuzivatel")), QStringLiteral("tvurce"));
    EXPECT_EQ(item.text(0, QStringLiteral("ndatum")), QStringLiteral("2001-03-05"));
    EXPECT_EQ(item.text(0, QStringLiteral("muzivatel")), QStringLiteral(" "));
    EXPECT_TRUE(item.value(0, QStringLiteral("mdatum")).isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hodnoceni")), 70);
    // The renamed grade 1 comes back with its saved text and names Administrator as its changer,
    // so "eva" is gone.
    EXPECT_EQ(column(QStringLiteral("SELECT muzivatel FROM hodnoceni WHERE cr = 1")),
              QStringList(QStringLiteral("Administrator")));
    EXPECT_NE(column(QStringLiteral("SELECT popis FROM hodnoceni WHERE cr = 1")), QStringList(QStringLiteral("jiný")));
    // Unused grades keep their single blank; rows come back in code order.
    EXPECT_EQ(column(QStringLiteral("SELECT popis FROM hodnoceni WHERE cr = 97")), QStringList(QStringLiteral(" ")));
    // Grades come back in code order, from 1 through 97.
    const QStringList codes = column(QStringLiteral("SELECT cr FROM hodnoceni ORDER BY rowid"));
    EXPECT_EQ(codes.first(), QStringLiteral("1"));
    EXPECT_EQ(codes.last(), QStringLiteral("97"));
    // Exactly one calculation row is marked 'T' after the restore.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM vypocet WHERE actual = 'T'")), 1);
    EXPECT_EQ(ctx.st.NastCis, QStringLiteral("Jaro"));
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral("Jaro"));
    EXPECT_TRUE(statusText().endsWith(QStringLiteral("Jaro/Jaro")));
}

TEST_F(SettingsTest, OwnRestoreRefusalsAndCancel) {
    // "Hod" holds only an evaluation and "Cis" holds only one list row, so each restore below
    // lacks one of the two parts.
    writeSetting(db(), kOwnKind, QStringLiteral("Hod"), {{}, true});
    db().execute(
        QStringLiteral("INSERT INTO nastavenic (typ, tabulka, polozka, nuzivatel, nazev) "
                       "VALUES ('V', 'strediska', 'A', 'x', 'Cis')"));
    addItem(QStringLiteral("slozky"), QStringLiteral("slozka"), QStringLiteral("Voda"));
    struct Case {
        // An empty name is not among the listed choices, so choiceAnswer picks nothing before
        // pressing OK.
        QString name;  // empty: the choice cancelled
        bool lists, evaluation;
        QStringList messages;
        QString nastCis, nastHod;
        bool closed;
        int slozky;  // items of slozky afterwards
    } cases[] = {
        {QString(), true, true, {}, QStringLiteral("nedefinované"), QStringLiteral("nedefinované"), false, 1},
        // Evaluation only: the lists' message, the evaluation restored.
        {QStringLiteral("Hod"), true, true, {kNoLists}, QStringLiteral("nedefinované"), QStringLiteral("Hod"), true, 1},
        // Lists of one kind only: all seven emptied, one refilled.
        {QStringLiteral("Cis"),
         true,
         true,
         {kNoEvaluation},
         QStringLiteral("Cis"),
         QStringLiteral("nedefinované"),
         true,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Both names are reset before each case, so each case's expectations do not depend on the
        // one before.
        ctx.st.NastCis = ctx.st.NastHod = QStringLiteral("nedefinované");
        frmNastaveni* w = open(QStringLiteral("vlastni"));
        if (c.lists) w->chkCiselnikyVse.userClick();
        if (c.evaluation) w->chkHodnoceni.userClick();
        choiceAnswer(c.name);
        for (const QString& m : c.messages)
            dialogs.expectMessage(m);
        w->cmdObnovit.userClick();
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(isOpen(), !c.closed);
        EXPECT_EQ(ctx.st.NastCis, c.nastCis);
        EXPECT_EQ(ctx.st.NastHod, c.nastHod);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM slozky")), c.slozky);
        // A window left open is unloaded, so the next case opens a fresh one.
        if (isOpen()) ctx.forms.unload(frmNastaveni::kName);
    }
    // The "Cis" case restored strediska to the single item "A" it holds.
    EXPECT_EQ(column(QStringLiteral("SELECT stredisko FROM strediska")), QStringList(QStringLiteral("A")));
}

TEST_F(SettingsTest, BothPartsMissingShowsBothMessagesAndStillCloses) {
    // "Prazdne" exists only as a list row of kind 'D', so the own mode finds neither part under
    // it: both messages show in this order, the window still closes and the 70 grades stay.
    db().execute(
        QStringLiteral("INSERT INTO nastavenic (typ, tabulka, polozka, nuzivatel, nazev) "
                       "VALUES ('D', 'strediska', 'A', 'x', 'Prazdne')"));
    frmNastaveni* w = open(QStringLiteral("vlastni"));
    w->chkCiselnikyVse.userClick();
    w->chkHodnoceni.userClick();
    choiceAnswer(QStringLiteral("Prazdne"));
    dialogs.expectMessage(kNoLists).expectMessage(kNoEvaluation);
    w->cmdObnovit.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hodnoceni")), 70);
    EXPECT_EQ(ctx.st.NastCis, QStringLiteral("nedefinované"));
}

TEST_F(SettingsTest, RecommendedRestoreNamesAndRefusesListsNeverSaved) {
    // Both names are set to "moje" to show which restores replace them and which leave them.
    ctx.st.NastHod = QStringLiteral("moje");
    ctx.st.NastCis = QStringLiteral("moje");
    addItem(QStringLiteral("strediska"), QStringLiteral("stredisko"), QStringLiteral("Lisovna"));
    addItem(QStringLiteral("cinnosti"), QStringLiteral("cinnost"), QStringLiteral("Lakování"));
    // Only the evaluation is recommended in a new file: the lists refuse.
    frmNastaveni* w = open(QStringLiteral("doporucene"));
    w->chkStrediska.userClick();
    w->chkCinnosti.userClick();
    // The refused lists are named by their labels, in the order they were ticked, and none of the
    // data changes.
    dialogs.expectMessage(
        QStringLiteral("V doporučeném nastavení nejsou uloženy tyto číselníky: Střediska, "
                       "Činnosti. Zůstávají beze změny."));
    w->cmdObnovit.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM strediska")), 1);
    EXPECT_EQ(ctx.st.NastCis, QStringLiteral("moje"));
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral("moje"));

    // Saved for all seven: three chosen give "nedefinované", all seven and
    // the evaluation "doporučené".
    for (const SavedList& l : savedLists())
        if (l.table != QLatin1String("strediska") && l.table != QLatin1String("cinnosti"))
            addItem(l.table, l.field, QStringLiteral("Položka"));
    writeSetting(db(), kRecommendedKind, QString(), {{true, true, true, true, true, true, true}, true});
    // strediska is emptied so that the restore below can be seen to bring back "Lisovna".
    db().execute(QStringLiteral("DELETE FROM strediska"));
    w = open(QStringLiteral("doporucene"));
    // A restore of only three of the seven lists sets NastCis to "nedefinované"; NastHod keeps
    // "moje" because the evaluation was not ticked.
    for (CheckBox* c : {&w->chkStrediska, &w->chkSlozky, &w->chkDopady})
        c->userClick();
    w->cmdObnovit.userClick();
    EXPECT_EQ(column(QStringLiteral("SELECT stredisko FROM strediska")), QStringList(QStringLiteral("Lisovna")));
    EXPECT_EQ(ctx.st.NastCis, QStringLiteral("nedefinované"));
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral("moje"));

    w = open(QStringLiteral("doporucene"));
    // All seven list boxes and the evaluation together name both parts "doporučené", and the
    // evaluation name is persisted too.
    for (CheckBox* c : w->listBoxes())
        c->userClick();
    w->chkHodnoceni.userClick();
    w->cmdObnovit.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(ctx.st.NastCis, QStringLiteral("doporučené"));
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral("doporučené"));
    EXPECT_EQ(settings.read(keys::nasthod), QStringLiteral("doporučené"));
}

TEST_F(SettingsTest, IncompleteEvaluationIsNotRestored) {
    writeSetting(db(), kOwnKind, QStringLiteral("Jaro"), {{}, true});
    // Dropping every scale row above code 50 leaves the saved evaluation incomplete, so it is
    // refused: the message shows, the changed grade 1 keeps "nový" and NastHod stays.
    db().execute(QStringLiteral("DELETE FROM nastavenih WHERE nazev = 'Jaro' AND cr > 50"));
    db().execute(QStringLiteral("UPDATE hodnoceni SET popis = 'nový' WHERE cr = 1"));
    frmNastaveni* w = open(QStringLiteral("vlastni"));
    w->chkHodnoceni.userClick();
    choiceAnswer(QStringLiteral("Jaro"));
    dialogs.expectMessage(kNoEvaluation);
    w->cmdObnovit.userClick();
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hodnoceni")), 70);
    EXPECT_EQ(column(QStringLiteral("SELECT popis FROM hodnoceni WHERE cr = 1")), QStringList(QStringLiteral("nový")));
    EXPECT_EQ(ctx.st.NastHod, QStringLiteral("nedefinované"));
}

TEST_F(SettingsTest, FailureMidRestoreChangesNothing) {
    addItem(QStringLiteral("strediska"), QStringLiteral("stredisko"), QStringLiteral("Lisovna"));
    writeSetting(db(), kOwnKind, QStringLiteral("Jaro"), {{true, true, true, true, true, true, true}, true});
    db().execute(QStringLiteral("DELETE FROM strediska"));
    db().execute(QStringLiteral("UPDATE hodnoceni SET popis = 'nový' WHERE cr = 1"));
    // The last insert of the restore fails.
    db().execute(QStringLiteral("CREATE TRIGGER selhani BEFORE INSERT ON vypocet BEGIN SELECT RAISE(ABORT, 'x'); END"));
    const QString status = statusText();
    frmNastaveni* w = open(QStringLiteral("vlastni"));
    w->chkCiselnikyVse.userClick();
    w->chkHodnoceni.userClick();
    choiceAnswer(QStringLiteral("Jaro"));
    dialogs.expectMessage(QStringLiteral("Nastavení se nepodařilo obnovit."), Answer::Ok, true);
    w->cmdObnovit.userClick();
    EXPECT_TRUE(dialogs.done());
    // The whole restore is undone: strediska stays empty, grade 1 keeps "nový", vypocet keeps its
    // 5 rows, and the status text and names are unchanged, with the window still open.
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM strediska")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT popis FROM hodnoceni WHERE cr = 1")), QStringList(QStringLiteral("nový")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM vypocet")), 5);
    EXPECT_EQ(statusText(), status);
    EXPECT_EQ(ctx.st.NastCis, QStringLiteral("nedefinované"));
}

}  // namespace zrv::test
