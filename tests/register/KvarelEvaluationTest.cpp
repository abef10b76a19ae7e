// The evaluation tab: Prepocitat1 and "Vypočítat" on the scales of a new file
// (types Výskyt 10 VYS, Působení 50 PUS, Závažnost 40 ZAV).
#include "KvarelFixture.h"

namespace zrv::test {
namespace {

using EvaluationTest = KvarelTest;

TEST_F(EvaluationTest, SignificanceFromTheChosenGrades) {
    const struct {
        const char* name;
        QStringList grades;
        QVariant algorithm;  // the active slot's text; invalid: no slot active
        QString shown;
    } cases[] = {
        {"sum of the seed algorithm", {"často", "budoucnost", "závažná"}, "VYS+PUS+ZAV", "240"},
        {"grade 1 of the first type", {"vůbec", "budoucnost", "závažná"}, "VYS+PUS+ZAV", "200"},
        {"grade text in other letter case", {"ČASTO ", "budoucnost", "závažná"}, "VYS+PUS+ZAV", "240"},
        {"a grade left empty", {"často", "", "závažná"}, "VYS+PUS+ZAV", "0"},
        {"no active algorithm", {"často", "budoucnost", "závažná"}, QVariant(), "0"},
        {"a third", {"často", "budoucnost", "závažná"}, "VYS/PUS", ".333333333333333"},
        {"blank algorithm", {"často", "budoucnost", "závažná"}, " ", "0"},
        {"division by zero", {"často", "budoucnost", "závažná"}, "VYS/(PUS-PUS)", "0"},
        {"unknown abbreviation", {"často", "budoucnost", "závažná"}, "VYS+XYZ", "0"},
        {"algorithm completed by the outer parentheses", {"často", "budoucnost", "závažná"}, "VYS)*(PUS+ZAV", "9500"},
    };
    for (const auto& c : cases) {
        if (c.algorithm.isValid()) {
            // Exactly one slot, cr '1', is made active and given the case's algorithm.
            db().execute(QStringLiteral("UPDATE vypocet SET actual = CASE cr WHEN '1' THEN 'T' ELSE 'F' END"));
            db().execute(QStringLiteral("UPDATE vypocet SET algoritmus = ? WHERE cr = '1'"), {c.algorithm});
        } else {
            // No active slot at all gives 0.
            db().execute(QStringLiteral("UPDATE vypocet SET actual = 'F'"));
        }
        frmKvarely* w = open(QStringLiteral("novy"));
        ASSERT_TRUE(w);
        for (int i = 1; i <= 3; ++i)
            w->cmbHodnoceni[i]->setText(c.grades.at(i - 1));
        w->cmdVypocitat.userClick();
        // A fraction is shown with fifteen digits and no leading zero, as in the "a third" case.
        EXPECT_EQ(w->txtKlasifikace.text(), c.shown) << c.name;
        // Storno closes the window, so the next case opens a new one with the new algorithm.
        w->cmdStorno.userClick();
    }
}

TEST_F(EvaluationTest, CalculatingChangesOnlyTheValueAndRepeats) {
    addFullKvarel(1);
    db().execute(QStringLiteral("UPDATE kvarely SET klasifikace = 7"));
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtKlasifikace.text(), QStringLiteral("7"));
    w->cmdVypocitat.userClick();
    // Calculating replaces the stored 7 with 240, and repeating it gives the same value.
    EXPECT_EQ(w->txtKlasifikace.text(), QStringLiteral("240"));
    w->cmdVypocitat.userClick();
    EXPECT_EQ(w->txtKlasifikace.text(), QStringLiteral("240"));
    EXPECT_EQ(w->cmbHodnoceni[1]->text(), QStringLiteral("často"));
    // The stored value is unchanged, since only saving writes it.
    EXPECT_EQ(field(1, "klasifikace").toDouble(), 7.0);
}

TEST_F(EvaluationTest, SaveRecalculatesFirst) {
    // Stored 240 for its grades: an unchanged kvarel; a changed scale makes
    // it count as changed and stores the new value.
    addFullKvarel(1);
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->cmdUlozit.userClick();
    EXPECT_FALSE(isOpen());
    // The stored 240 matches a fresh calculation, so the save counts the kvarel as unchanged and
    // stamps no modification date.
    EXPECT_TRUE(field(1, "mdatum").isNull());

    // Changing one grade's value on the scale raises the sum from 240 to 290, so the save now
    // counts as a change and stamps the date.
    db().execute(QStringLiteral("UPDATE hodnoceni SET popis = '20' WHERE cr = 6"));
    w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->cmdUlozit.userClick();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(field(1, "klasifikace").toDouble(), 290.0);
    EXPECT_FALSE(field(1, "mdatum").isNull());

    // A visible grade left empty stores 0.
    w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->cmbHodnoceni[2]->setText(QString());
    w->cmdUlozit.userClick();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(field(1, "klasifikace").toDouble(), 0.0);
    // The emptied grade is stored as empty text together with the value 0.
    EXPECT_EQ(field(1, "hodnoceni2").toString(), QString());
}

TEST_F(EvaluationTest, FractionalValueIsStoredInSinglePrecisionAndReadsUnchanged) {
    db().execute(QStringLiteral("UPDATE vypocet SET algoritmus = 'VYS/PUS' WHERE actual = 'T'"));
    addFullKvarel(1);
    frmKvarely* w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->cmdUlozit.userClick();
    ASSERT_FALSE(isOpen());
    // The stored value is the float nearest 1/3, not the double.
    EXPECT_EQ(field(1, "klasifikace").toDouble(), double(float(1.0 / 3.0)));
    // The stored value shows in fewer digits than a fresh calculation, yet
    // the kvarel is unchanged.
    const QVariant mdatum = field(1, "mdatum");
    // Clearing the stamp makes any new stamp from the second save visible.
    db().execute(QStringLiteral("UPDATE kvarely SET mdatum = NULL"));
    w = open(QStringLiteral("upravit"), 1);
    ASSERT_TRUE(w);
    w->cmdUlozit.userClick();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(field(1, "mdatum").isNull());
    // The saved copy of the first stamp shows the first save did stamp the row, which makes the
    // null above meaningful.
    EXPECT_FALSE(mdatum.isNull());
}

}  // namespace
}  // namespace zrv::test
