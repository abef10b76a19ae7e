// The recalculation evaluates each combination of grade texts once; kvarely
// whose grade texts join to the same text are different combinations.
#include "evaluation/PrepocitatVse.h"

#include "EvaluationFixture.h"

using namespace zrv;
using namespace zrv::test;

TEST(PrepocitatVseSharedTest, GradesJoiningToTheSameTextKeepTheirOwnValues) {
    EvaluationFile f;
    // Grade 1 of type 1 and grade 4 of type 2 renamed so that their texts
    // join to what "často" and "budoucnost" join to.
    f.setPopis(1, QStringLiteral("častob"));
    f.setPopis(14, QStringLiteral("udoucnost"));
    const QString zav = QStringLiteral("závažná");
    f.addKvarel(1, {QStringLiteral("často"), QStringLiteral("budoucnost"), zav});
    f.addKvarel(2, {QStringLiteral("častob"), QStringLiteral("udoucnost"), zav});
    PrepocitatVse(*f.db);
    // VYS+PUS+ZAV: 5·10 + 3·50 + 1·40, and 1·10 + 4·50 + 1·40.
    EXPECT_EQ(f.result(1).klasifikace.toDouble(), 240.0);
    EXPECT_EQ(f.result(2).klasifikace.toDouble(), 250.0);
}
