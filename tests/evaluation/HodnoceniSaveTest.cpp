// The save of the scales on real files: its checks and their order, the 70
// rows, the grade columns moved for removed types, the carried grade texts,
// the setting name, and a failure that keeps nothing.
#include "HodnoceniFixture.h"

#include "common/Dates.h"
#include "evaluation/HodnoceniSave.h"

#include <QLocale>

namespace zrv::test {

namespace {

using M = HodnoceniModel;

// The default locale for one test: the regional number conversion reads it.
class LocaleScope {
public:
    // saved_ is built before this body runs, so it holds the default in force before the test, and
    // the destructor puts that one back for later tests.
    explicit LocaleScope(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

}  // namespace

// The trigger logs every update that names any of the ten grade columns. A zero count therefore
// shows that an unchanged save sends kvarely no grade column update, while every scale row is
// still rewritten.
TEST_F(HodnoceniTest, UnchangedSeededScalesRewriteEveryRowAndLeaveTheKvarelyAlone) {
    addKvarel(1, {"často", "budoucnost", "závažná"});
    addKvarel(2, {"VŮBEC", "", "neznámá", "zbytek"});
    // Any statement that names a grade column is recorded, also one that
    // leaves the texts as they were.
    db().execute("CREATE TABLE zapisy (id INTEGER)");
    QStringList columns;
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("hodnoceni%1").arg(i);
    db().execute(QStringLiteral("CREATE TRIGGER zapis AFTER UPDATE OF %1 ON kvarely "
                                "BEGIN INSERT INTO zapisy VALUES (NEW.id); END")
                     .arg(columns.join(", ")));
    const QStringList before = scales();
    frmHodnoceni* w = open();
    w->cmdUlozit.userClick();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(ctx.st.PocetOdebranych, 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM zapisy").toInt(), 0);

    // Kvarel 1 got three grades, so its fourth column is empty; kvarel 2 keeps VŮBEC and the texts
    // no row holds.
    EXPECT_EQ(grades(1), (QStringList{"často", "budoucnost", "závažná", ""}));
    EXPECT_EQ(grades(2), (QStringList{"VŮBEC", "", "neznámá", "zbytek"}));
    // The recalculation ran: 5*10 + 3*50 + 1*40; an empty second grade is not computable.
    EXPECT_EQ(significance(1), "240|1");
    EXPECT_EQ(significance(2), "0|0");
    const QStringList after = scales();
    // Ten type slots of seven rows make 70; rows 0 to 20 are the three seeded types and the rest
    // are free slots.
    ASSERT_EQ(after.size(), 70);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (int r = 0; r < 70; ++r) {
        const QStringList was = before.at(r).split('|');
        const QStringList now = after.at(r).split('|');
        EXPECT_EQ(now.at(0), was.at(0));
        // Blank boxes are stored trimmed; the free slots keep a blank.
        EXPECT_EQ(now.at(1), r < 21 ? was.at(1).trimmed() : " ") << was.at(0).toStdString();
        EXPECT_EQ(now.at(2), r < 21 ? was.at(2) : " ");
        // Every row, free slots too, gets the current user and today's ISO date as its last
        // change.
        EXPECT_EQ(now.at(3), "Administrator");
        EXPECT_EQ(now.at(4), today);
    }
    // The save sets the setting name to nedefinované in both the shared state and the stored
    // settings; the nastcis key keeps moje.
    EXPECT_EQ(ctx.st.NastHod, "nedefinované");
    EXPECT_EQ(settings.read(keys::nasthod), "nedefinované");
    EXPECT_EQ(settings.read(keys::nastcis), "moje");
}

// A refused save selects the failing box's tab, shows its frame and focuses the box with its text
// selected. It leaves the scales and the setting name as they were.
TEST_F(HodnoceniTest, RefusedBoxesStoreNothingAndPointAtTheBox) {
    // The regional conversion reads this locale, and under it the 1,5 of the last case passes.
    LocaleScope czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    // tab is the 1-based tab number and cr the row code of the box to be focused. Row 6 of a type
    // is its coefficient and row 7 its abbreviation, so 26 is type 3's coefficient. A repeated VYS
    // points at box 7, the type already holding it.
    struct Case {
        QMap<int, QString> boxes;  // row code -> text
        const char* message;       // empty: the save passes the checks
        int tab;
        int cr;
    } cases[] = {
        {{{6, "0"}}, "Koeficient důležitosti musí být číslo (1-99)", 1, 6},
        {{{16, ""}}, "Koeficient důležitosti musí být číslo (1-99)", 2, 16},
        {{{16, " "}}, "Koeficient důležitosti musí být číslo (1-99)", 2, 16},
        {{{26, "a1"}}, "Koeficient důležitosti musí být číslo (1-99)", 3, 26},
        {{{26, "1a"}}, "Koeficient důležitosti musí být číslo (1-99)", 3, 26},
        // Checks run one kind across all tabs before the next kind.
        {{{7, "V"}, {26, "x"}}, "Koeficient důležitosti musí být číslo (1-99)", 3, 26},
        {{{17, "PU"}}, "Označení musí obsahovat tři písmena !", 2, 17},
        {{{17, "PUSS"}, {7, "V1S"}}, "Označení musí obsahovat tři písmena !", 2, 17},
        {{{27, "ZA1"}}, "Označení musí obsahovat pouze písmena (bez interpunkce)!", 3, 27},
        {{{27, "ZAŠ"}}, "Označení musí obsahovat pouze písmena (bez interpunkce)!", 3, 27},
        {{{27, "Z.V"}}, "Označení musí obsahovat pouze písmena (bez interpunkce)!", 3, 27},
        {{{27, "VYS"}}, "Toto označení již existuje !!!", 1, 7},
        {{{6, "-5"}, {16, "1,5"}}, "", 0, 0},
    };
    const QStringList before = scales();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        frmHodnoceni* w = open();
        for (auto it = c.boxes.begin(); it != c.boxes.end(); ++it) {
            w->txtPopis(it.key()).setText(it.value());  // set directly: no focus checks
            // The model gets the same text, so the checks read what the box shows.
            w->model().setText(it.key(), it.value());
        }
        // An empty message marks a passing case: only the checks run, with false meaning no
        // failure, and Storno closes without writing.
        if (!*c.message) {
            EXPECT_FALSE(checkScales(w->model()));
            w->cmdStorno.userClick();
            continue;
        }
        dialogs.expectMessage(QString::fromUtf8(c.message));
        w->cmdUlozit.userClick();
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(dialogs.messages().back().icon, Icon::Critical);
        EXPECT_EQ(dialogs.messages().back().title, "");
        // The tab strip and the frames array count from 0, hence c.tab - 1.
        EXPECT_EQ(w->tbsHodnoceni.selected(), c.tab - 1);
        EXPECT_TRUE(w->fraHodnoceni[c.tab - 1]->visible());
        EXPECT_EQ(w->focused(), &w->txtPopis(c.cr));
        EXPECT_TRUE(w->txtPopis(c.cr).selectAllRequested());
        EXPECT_EQ(scales(), before);
        EXPECT_EQ(ctx.st.NastHod, "doporučené");
        w->cmdStorno.userClick();
    }
    EXPECT_TRUE(dialogs.done());
}

// Removing type 2 moves type 3 into slot 2 and moves columns hodnoceni3 to hodnoceni5 one to the
// left. Box 13 is grade 3 of the moved type, kritická, so every kvarel holding it in any letter
// case, KRITICKÁ too, gets fatální.
TEST_F(HodnoceniTest, RemovedTypeMovesTheColumnsAndCarriesTheChangedGrade) {
    addKvarel(1, {"často", "budoucnost", "kritická", "čtvrtá", "pátá"});
    addKvarel(2, {"vůbec", "současnost", "Závažná"});
    addKvarel(3, {"často", "budoucnost", "KRITICKÁ"});
    frmHodnoceni* w = open();
    w->tbsHodnoceni.userSelect(1);
    w->cmdRem.userClick();
    ASSERT_EQ(w->tbsHodnoceni.tabs(), (QStringList{"Výskyt", "Závažnost"}));
    type(w->txtPopis(13), "fatální");  // grade 3 of the former third type
    w->cmdUlozit.userClick();
    ASSERT_FALSE(isOpen());

    // Column 2 holds the carried fatální, čtvrtá and pátá moved to 3 and 4, and column 5 is empty.
    EXPECT_EQ(grades(1, 5), (QStringList{"často", "fatální", "čtvrtá", "pátá", ""}));
    // Závažná, grade 1 of the moved type, was not edited, so only its column changes.
    EXPECT_EQ(grades(2), (QStringList{"vůbec", "Závažná", "", ""}));
    EXPECT_EQ(grades(3), (QStringList{"často", "fatální", "", ""}));
    EXPECT_EQ(db().scalar("SELECT typ FROM hodnoceni WHERE cr = 11").toString(), "Závažnost");
    EXPECT_EQ(db().scalar("SELECT popis FROM hodnoceni WHERE cr = 13").toString(), "fatální");
    EXPECT_EQ(db().scalar("SELECT typ FROM hodnoceni WHERE cr = 21").toString(), " ");
}

TEST_F(HodnoceniTest, RemovingTheLastOfTenLeavesTheLastColumn) {
    // Names types 4 to 10 and writes Tt into all their rows, so grade 1 of type t reads Tt.
    for (int t = 4; t <= 10; ++t)
        db().execute("UPDATE hodnoceni SET typ = ?, popis = ? WHERE cr BETWEEN ? AND ?",
                     {QStringLiteral("Typ %1").arg(t), QStringLiteral("T%1").arg(t), 10 * (t - 1) + 1, 10 * t});
    // Coefficient 5 and the distinct abbreviations ABE to ABK let the save pass its checks.
    for (int t = 4; t <= 10; ++t) {
        db().execute("UPDATE hodnoceni SET popis = ? WHERE cr = ?", {"5", 10 * (t - 1) + 6});
        db().execute("UPDATE hodnoceni SET popis = ? WHERE cr = ?", {QString("AB") + QChar('A' + t), 10 * (t - 1) + 7});
    }
    QStringList all{"vůbec", "současnost", "závažná"};
    for (int t = 4; t <= 10; ++t)
        all << QStringLiteral("T%1").arg(t);
    addKvarel(1, all);

    frmHodnoceni* w = open();
    ASSERT_EQ(w->model().typeCount(), 10);
    w->tbsHodnoceni.userSelect(9);
    w->cmdRem.userClick();
    w->cmdUlozit.userClick();
    ASSERT_FALSE(isOpen());
    EXPECT_EQ(grades(1, 10), all);

    w = open();
    EXPECT_EQ(w->model().typeCount(), 9);
    w->tbsHodnoceni.userSelect(3);
    w->cmdRem.userClick();
    w->cmdUlozit.userClick();
    // Removing type 4 moves columns 5 to 10 one to the left. Column 10 is not emptied, so T10
    // stands in both column 9 and column 10.
    QStringList moved = all;
    moved.removeAt(3);
    moved << "T10";
    EXPECT_EQ(grades(1, 10), moved);
}

// Rows 1, 3 and 5 are grades 1, 3 and 5 of type 1. Carries match the old texts ignoring letter
// case and move each kvarel from its old grade to that grade's new text, so a swap or a chain is
// not applied twice. In swap, kvarel 1 goes from vůbec to často and keeps 10 × 1 + 190 = 200.
TEST_F(HodnoceniTest, GradeTextChangesCarryIntoTheKvarely) {
    struct Case {
        const char* name;
        QMap<int, QString> boxes;
        QStringList before;  // hodnoceni1 of kvarely 1, 2, 3
        QStringList after;
        QStringList significance;  // each keeps its own grade: 10 × grade + 150 + 40
    } cases[] = {
        {"case only",
         {{5, "Často"}},
         {"často", "ČASTO", "vůbec"},
         {"Často", "Často", "vůbec"},
         {"240|1", "240|1", "200|1"}},
        {"emptied", {{5, ""}}, {"často", "vůbec", "Často"}, {"", "vůbec", ""}, {"0|0", "200|1", "0|0"}},
        {"swap",
         {{1, "často"}, {5, "vůbec"}},
         {"vůbec", "často", "méně často"},
         {"často", "vůbec", "méně často"},
         {"200|1", "240|1", "220|1"}},
        {"chain",
         {{1, "méně často"}, {3, "často"}, {5, "hodně"}},
         {"vůbec", "méně často", "často"},
         {"méně často", "často", "hodně"},
         {"200|1", "220|1", "240|1"}},
        {"new grade", {{2, "zřídka"}}, {"vůbec", "", "často"}, {"vůbec", "", "často"}, {"200|1", "0|0", "240|1"}},
    };
    // In new grade, box 2 was blank, so kvarel 2's empty column is not carried to zřídka and stays
    // 0|0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        for (int k = 0; k < 3; ++k)
            addKvarel(k + 1, {c.before.at(k), "budoucnost", "závažná"});
        frmHodnoceni* w = open();
        for (auto it = c.boxes.begin(); it != c.boxes.end(); ++it)
            type(w->txtPopis(it.key()), it.value());
        w->cmdUlozit.userClick();
        ASSERT_FALSE(isOpen());
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(grades(k + 1, 2), (QStringList{c.after.at(k), "budoucnost"}));
            EXPECT_EQ(significance(k + 1), c.significance.at(k)) << k + 1;
        }
    }
}

// Both refusals must leave the scales, the grade columns, the setting name and kvarel 1's empty
// significance as they were, with the window open and the removal still pending. A second save,
// after the trigger is dropped, writes every edit.
TEST_F(HodnoceniTest, FailurePartWayKeepsScalesAndKvarelyAsTheyWere) {
    // Where the engine refuses: a carry of one grade text (the rows, the
    // column shift and the first carries have run by then), or the
    // recalculation at the very end.
    const char* refusals[] = {
        "CREATE TRIGGER odmitni BEFORE UPDATE ON kvarely WHEN NEW.hodnoceni2 = 'BOOM' "
        "BEGIN SELECT RAISE(ABORT, 'odmítnuto'); END",
        "CREATE TRIGGER odmitni BEFORE UPDATE OF status ON kvarely WHEN NEW.status = '0' "
        "BEGIN SELECT RAISE(ABORT, 'odmítnuto'); END",
    };
    for (const char* refusal : refusals) {
        SCOPED_TRACE(refusal);
        freshFile();
        ctx.st.NastHod = "doporučené";
        addKvarel(1, {"často", "budoucnost", "závažná", "čtvrtá"});
        addKvarel(2, {"vůbec", "současnost", "kritická"});
        // The second trigger aborts the recalculation when it writes status 0 for kvarel 1, which
        // cannot be computed once type 2 is removed.
        db().execute(QString::fromUtf8(refusal));
        const QStringList scalesBefore = scales();
        frmHodnoceni* w = open();
        // Box 1 is grade 1 of type 1, vůbec, so kvarel 2's first column is to become nikdy.
        type(w->txtPopis(1), "nikdy");
        w->tbsHodnoceni.userSelect(1);
        w->cmdRem.userClick();
        type(w->txtPopis(11), "BOOM");  // former type 3, "závažná"
        dialogs.expectMessage("Hodnocení se nepodařilo uložit, nic nebylo změněno: ", Answer::Ok, true);
        w->cmdUlozit.userClick();
        EXPECT_TRUE(dialogs.done());
        ASSERT_TRUE(isOpen());
        EXPECT_EQ(scales(), scalesBefore);
        EXPECT_EQ(grades(1), (QStringList{"často", "budoucnost", "závažná", "čtvrtá"}));
        EXPECT_EQ(grades(2), (QStringList{"vůbec", "současnost", "kritická", ""}));
        EXPECT_EQ(significance(1), "|");
        EXPECT_EQ(ctx.st.NastHod, "doporučené");
        // The counter stays at 1 because the window still holds the removal for the retry.
        EXPECT_EQ(ctx.st.PocetOdebranych, 1);

        // Once the engine accepts, the same edits are saved.
        db().execute("DROP TRIGGER odmitni");
        w->cmdUlozit.userClick();
        EXPECT_FALSE(isOpen());
        // Column 2 takes former column 3 carried to BOOM, and čtvrtá moves to column 3. Kvarel 2's
        // kritická was not edited and only moves.
        EXPECT_EQ(grades(1), (QStringList{"často", "BOOM", "čtvrtá", ""}));
        EXPECT_EQ(grades(2), (QStringList{"nikdy", "kritická", "", ""}));
        // The algorithm still names PUS, which no type has any more.
        EXPECT_EQ(significance(1), "0|0");
    }
}

// User host of group users opens and edits the window, but the save checks the right when the
// button is pressed. It refuses with the message and writes nothing.
TEST_F(HodnoceniTest, SaveNeedsTheScalesRightWhenItRuns) {
    db().execute("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES ('host', ' ', 'users')");
    ctx.st.AktUzivatel = "host";
    const QStringList before = scales();
    frmHodnoceni* w = open();
    type(w->txtPopis(1), "nikdy");
    dialogs.expectMessage("Nemáte oprávnění měnit hodnocení !");
    w->cmdUlozit.userClick();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(scales(), before);
    EXPECT_TRUE(dialogs.done());
}

}  // namespace zrv::test
