// The recalculation of every kvarel on real files made by the creation code.
#include "evaluation/PrepocitatVse.h"
#include "evaluation/Scales.h"
#include "evaluation/Significance.h"

#include "EvaluationFixture.h"

#include <functional>

using namespace zrv;
using namespace zrv::test;

namespace {

// Computed means status 1 and a double equal to the value rounded to single precision, as
// double(float(value)) gives.
void expectComputed(EvaluationFile& f, int id, double value) {
    const EvaluationFile::Result r = f.result(id);
    EXPECT_EQ(r.status, "1") << id;
    EXPECT_EQ(r.klasifikace.typeId(), QMetaType::Double) << id;
    EXPECT_EQ(r.klasifikace.toDouble(), double(float(value))) << id;
}

// Not computed means status 0 and a stored double 0, not a null.
void expectNotComputed(EvaluationFile& f, int id) {
    const EvaluationFile::Result r = f.result(id);
    EXPECT_EQ(r.status, "0") << id;
    EXPECT_EQ(r.klasifikace.typeId(), QMetaType::Double) << id;
    EXPECT_EQ(r.klasifikace.toDouble(), 0.0) << id;
}

}  // namespace

// In the seeded example, často is grade 5, budoucnost grade 3 and závažná grade 1, with
// coefficients 10, 50 and 40.
TEST(PrepocitatVseTest, SeededExampleAndOneThird) {
    EvaluationFile f;
    f.addExample(1);
    f.addKvarel(2, {QStringLiteral("vůbec"), QStringLiteral("budoucnost"), QStringLiteral("závažná")});
    // Kvarel 2 holds grade 1 of type 1: 1 × 10 + 3 × 50 + 1 × 40 = 200.
    PrepocitatVse(*f.db);
    expectComputed(f, 1, 240);
    expectComputed(f, 2, 200);

    f.setAlgorithm(QStringLiteral("VYS/PUS"));
    PrepocitatVse(*f.db);
    // 5 × 10 / (3 × 50) = 1/3, stored after rounding to single precision.
    expectComputed(f, 1, 50.0 / 150.0);
    EXPECT_NE(f.result(1).klasifikace.toDouble(), 50.0 / 150.0);  // single precision, not double
}

TEST(PrepocitatVseTest, EdgeCasesOfOneKvarel) {
    using Setup = std::function<void(EvaluationFile&)>;
    struct Case {
        const char* name;
        Setup setup;
        std::optional<double> value;  // nullopt: 0 with status "0"
    };
    const auto algorithm = [](const char* a) {
        return [a](EvaluationFile& f) { f.setAlgorithm(QString::fromUtf8(a)); };
    };
    // Deletes every kvarel and adds kvarel 1 again with the given grades, klasifikace 99 and
    // status 1.
    const auto kvarel = [](QVector<QVariant> grades) {
        return [grades](EvaluationFile& f) {
            f.db->execute(QStringLiteral("DELETE FROM kvarely"));
            f.addKvarel(1, grades, 99.0, QStringLiteral("1"));
        };
    };
    const QString casto = QStringLiteral("často"), bud = QStringLiteral("budoucnost"), zav = QStringLiteral("závažná");
    // A grade is found by a row's text, ignoring letter case and blanks, so 10 matches coefficient
    // row 6 as grade 6, giving 6 × 10 + 190, and vys matches row 7. In the algorithm, each
    // abbreviation is replaced by coefficient × grade, so VYS*VYS-(VYS) is 2450.
    const Case cases[] = {
        {"seeded example", [](EvaluationFile&) {}, 240},
        {"second grade empty", kvarel({casto, QString(), zav}), std::nullopt},
        {"second grade Null", kvarel({casto, QVariant(), zav}), std::nullopt},
        {"second grade blank", kvarel({casto, QStringLiteral("  "), zav}), std::nullopt},
        {"second grade empty, algorithm without PUS",
         [&](EvaluationFile& f) {
             kvarel({casto, QString(), zav})(f);
             f.setAlgorithm(QStringLiteral("VYS+ZAV"));
         },
         std::nullopt},
        {"fields above N have no effect",
         kvarel({casto, bud, zav, QStringLiteral("xyz"), QString(), QStringLiteral("?")}), 240},
        {"grade text no row holds", kvarel({casto, QStringLiteral("neznámá"), zav}), std::nullopt},
        {"grade text of another type", kvarel({casto, QStringLiteral("kritická"), zav}), std::nullopt},
        {"letter case and blanks ignored", kvarel({QStringLiteral(" ČASTO  "), bud, QStringLiteral("Závažná")}), 240},
        {"accents count", kvarel({QStringLiteral("casto"), bud, zav}), std::nullopt},
        {"grade text equal to the coefficient finds row 6", kvarel({QStringLiteral("10"), bud, zav}), 60 + 150 + 40},
        {"grade text equal to the abbreviation finds row 7", kvarel({QStringLiteral("vys"), bud, zav}), 70 + 150 + 40},
        {"empty active slot", algorithm(""), std::nullopt},
        {"active slot holding a blank", algorithm(" "), std::nullopt},
        {"no active slot", [](EvaluationFile& f) { f.db->execute(QStringLiteral("UPDATE vypocet SET actual = 'F'")); },
         std::nullopt},
        {"first active slot counts",
         [](EvaluationFile& f) {
             // Slot 4 alone would give ZAV = 40; the result stays 240 because the first active
             // slot decides.
             f.db->execute(QStringLiteral("UPDATE vypocet SET actual = 'T', algoritmus = 'ZAV' WHERE cr = '4'"));
         },
         240},
        {"lower-case abbreviation", algorithm("vys+PUS+ZAV"), std::nullopt},
        {"unknown abbreviation", algorithm("ABC+PUS"), std::nullopt},
        {"abbreviation of a type no longer in use",
         [](EvaluationFile& f) {
             // An empty name drops type 3 from N, so ZAV is left in the algorithm and nothing is
             // computed.
             f.setTyp(3, QString());
             f.setAlgorithm(QStringLiteral("VYS+ZAV"));
         },
         std::nullopt},
        {"every occurrence replaced", algorithm("VYS*VYS-(VYS)"), 50 * 50 - 50},
        // The algorithm stands between parentheses when it is evaluated.
        {"outer parentheses complete a sum", algorithm("VYS)+(PUS"), 50 + 150},
        {"outer parentheses complete a product of a sum", algorithm("VYS)*(PUS+ZAV"), 50 * (150 + 40)},
        {"outer parentheses complete a quotient", algorithm("VYS-PUS)/(ZAV"), (50.0 - 150.0) / 40.0},
        {"only one pair stands around it", algorithm("VYS))+((PUS"), std::nullopt},
        {"division by zero", algorithm("VYS/(PUS-PUS)"), std::nullopt},
        {"outside single precision", algorithm("VYS*1E38"), std::nullopt},
        {"coefficient .5 counts as 0", [](EvaluationFile& f) { f.setPopis(6, QStringLiteral(".5")); }, 150 + 40},
        {"coefficient 1,5 counts as 1", [](EvaluationFile& f) { f.setPopis(6, QStringLiteral("1,5")); }, 5 + 150 + 40},
        {"coefficient 2.5 rounds to 2", [](EvaluationFile& f) { f.setPopis(6, QStringLiteral("2.5")); }, 10 + 150 + 40},
        {"coefficient text without a number", [](EvaluationFile& f) { f.setPopis(6, QStringLiteral("x")); }, 190},
        {"negative coefficient and minus",
         [](EvaluationFile& f) {
             // ZAV becomes -25 × 1, so PUS-ZAV is 150 + 25 = 175.
             f.setPopis(26, QStringLiteral("-25"));
             f.setAlgorithm(QStringLiteral("PUS-ZAV"));
         },
         150 + 25},
        {"renamed type keeps its grades", [](EvaluationFile& f) { f.setTyp(1, QStringLiteral("Četnost")); }, 240},
        {"N = 0 leaves abbreviations in the algorithm",
         [](EvaluationFile& f) {
             // Blank names leave N at 0, so no abbreviation is replaced.
             for (int k = 1; k <= 3; ++k)
                 f.setTyp(k, QStringLiteral(" "));
         },
         std::nullopt},
        {"N = 0 with a plain number algorithm",
         [&](EvaluationFile& f) {
             for (int k = 1; k <= 3; ++k)
                 f.setTyp(k, QString());
             // With N at 0 and no grades, an algorithm made only of numbers is still evaluated:
             // (2+3) × 4 = 20.
             kvarel({})(f);
             f.setAlgorithm(QStringLiteral("(2+3)*4"));
         },
         20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EvaluationFile f;
        // Each case starts from this kvarel, so a result that is not computed has to overwrite 99
        // and status 1.
        f.addKvarel(1, {casto, bud, zav}, 99.0, QStringLiteral("1"));
        c.setup(f);
        PrepocitatVse(*f.db);
        if (c.value)
            expectComputed(f, 1, *c.value);
        else
            expectNotComputed(f, 1);
    }
}

// Fifty kvarely are written and recalculated inside one open transaction. Odd ids hold the seeded
// example, 240; even ids hold vůbec with two empty grades and klasifikace 7, which becomes 0 with
// status 0.
TEST(PrepocitatVseTest, EveryKvarelOfTheRegister) {
    EvaluationFile f;
    Database::Transaction tx(*f.db);
    for (int id = 1; id <= 50; ++id) {
        if (id % 2)
            f.addExample(id);
        else
            f.addKvarel(id, {QStringLiteral("vůbec"), QString(), QString()}, 7.0, QStringLiteral("1"));
    }
    PrepocitatVse(*f.db);
    tx.commit();
    for (int id = 1; id <= 50; ++id) {
        if (id % 2)
            expectComputed(f, id, 240);
        else
            expectNotComputed(f, id);
    }
}

TEST(PrepocitatVseTest, EmptyRegisterWritesNothing) {
    EvaluationFile f;
    // An empty kvarely table neither throws nor gains rows.
    EXPECT_NO_THROW(PrepocitatVse(*f.db));
    EXPECT_EQ(f.db->scalar(QStringLiteral("SELECT count(*) FROM kvarely")).toInt(), 0);
}

// Each damage makes the scales unusable: a missing row leaves 69 of the 70, or a coefficient falls
// outside the 16-bit signed range. PrepocitatVse throws ScalesError, and kvarel 1's null
// klasifikace and kvarel 2's 12 with status 1 show that no kvarel was written.
TEST(PrepocitatVseTest, UnusableScalesEndTheRunWithNothingChanged) {
    struct Case {
        const char* name;
        std::function<void(EvaluationFile&)> damage;
    };
    const Case cases[] = {
        {"69 scale rows",
         [](EvaluationFile& f) { f.db->execute(QStringLiteral("DELETE FROM hodnoceni WHERE cr = 97")); }},
        {"coefficient above 32767", [](EvaluationFile& f) { f.setPopis(16, QStringLiteral("40000")); }},
        {"coefficient below -32768", [](EvaluationFile& f) { f.setPopis(26, QStringLiteral("-32769")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EvaluationFile f;
        f.addExample(1);
        f.addKvarel(2, {QString()}, 12.0, QStringLiteral("1"));
        c.damage(f);
        EXPECT_THROW(PrepocitatVse(*f.db), ScalesError);
        EXPECT_TRUE(f.result(1).klasifikace.isNull());
        EXPECT_EQ(f.result(2).klasifikace.toDouble(), 12.0);
        EXPECT_EQ(f.result(2).status, "1");
    }
}

TEST(ScalesTest, SeededScalesByPosition) {
    EvaluationFile f;
    const Scales s = Scales::load(*f.db);
    // typesInUse is N, the count of distinct non-blank type names; unused slots read empty.
    EXPECT_EQ(s.typesInUse(), 3);
    EXPECT_EQ(s.type(1).name, "Výskyt");
    EXPECT_EQ(s.type(2).abbreviation, "PUS");
    EXPECT_EQ(s.type(3).coefficient, 40);
    EXPECT_TRUE(s.type(4).name.isEmpty());
    EXPECT_EQ(s.grade(2, QStringLiteral("budoucnost")), 3);
    EXPECT_EQ(s.grade(1, QStringLiteral("často")), 5);
    // grade() looks only in the given type, so budoucnost, a grade of type 2, is not found in type
    // 1.
    EXPECT_FALSE(s.grade(1, QStringLiteral("budoucnost")));

    // N counts names as the engine compares them: letter case and trailing
    // blanks ignored, a blank name not at all.
    f.setTyp(4, QStringLiteral("výskyt  "));
    f.setTyp(5, QStringLiteral(" "));
    EXPECT_EQ(Scales::load(*f.db).typesInUse(), 3);
    f.setTyp(5, QStringLiteral("Jiný"));
    EXPECT_EQ(Scales::load(*f.db).typesInUse(), 4);

    // The grade of a row code is its last digit: 13 is grade 3 and 97 is grade 7.
    const int codes[][2] = {{1, 1}, {5, 5}, {13, 3}, {27, 7}, {97, 7}, {91, 1}};
    for (const auto& c : codes)
        EXPECT_EQ(Scales::gradeOfRowCode(c[0]), c[1]) << c[0];
}

// significanceText computes one kvarel from the given grade texts; anything not computable,
// including fewer grades than types, reads 0.
TEST(SignificanceTextTest, OneKvarelAsTheRecordWindowShowsIt) {
    EvaluationFile f;
    const QString casto = QStringLiteral("často"), bud = QStringLiteral("budoucnost"), zav = QStringLiteral("závažná");
    EXPECT_EQ(significanceText(*f.db, {casto, bud, zav}), "240");
    EXPECT_EQ(significanceText(*f.db, {QStringLiteral("vůbec"), bud, zav}), "200");
    EXPECT_EQ(significanceText(*f.db, {casto, QString(), zav}), "0");
    EXPECT_EQ(significanceText(*f.db, {casto, bud}), "0");
    f.setAlgorithm(QStringLiteral("VYS/PUS"));
    // The text shows 15 significant digits with no leading zero, unlike the single-precision
    // stored value.
    EXPECT_EQ(significanceText(*f.db, {casto, bud, zav}), ".333333333333333");
    f.setAlgorithm(QStringLiteral("-VYS/(PUS+PUS)"));
    // současnost is grade 1 of type 2, so -(5 × 10)/(50 + 50) = -.5.
    EXPECT_EQ(significanceText(*f.db, {casto, QStringLiteral("současnost"), zav}), "-.5");
    f.setAlgorithm(QStringLiteral("VYS/(PUS-PUS)"));
    EXPECT_EQ(significanceText(*f.db, {casto, bud, zav}), "0");
    // The outer parentheses make (VYS)+(PUS) = 50 + 150.
    f.setAlgorithm(QStringLiteral("VYS)+(PUS"));
    EXPECT_EQ(significanceText(*f.db, {casto, bud, zav}), "200");
}
