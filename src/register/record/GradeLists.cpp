/*
 * Builds a type's grade texts: the subquery finds the type holding firstCode(type), and only rows
 * mapping to grades 1 to 5 are kept.
 */
#include "register/record/GradeLists.h"

#include "common/Database.h"
#include "common/Text.h"
#include "evaluation/EvaluationTypeNames.h"
#include "evaluation/Scales.h"

namespace zrv {

QStringList gradeList(Database& db, int type) {
    const Rows rows = db.query(QStringLiteral("SELECT cr, popis FROM hodnoceni WHERE typ IN "
                                              "(SELECT typ FROM hodnoceni WHERE cr = ?) AND trim(popis) <> '' "
                                              "ORDER BY cr, rowid"),
                               {firstCode(type)});
    QStringList grades;
    for (int r = 0; r < rows.count(); ++r) {
        // Rows 6 and 7 of a type hold its coefficient and abbreviation.
        const int grade = Scales::gradeOfRowCode(rows.value(r, 0).toLongLong());
        // Other row codes are skipped, so the list can hold fewer than five texts.
        if (grade >= 1 && grade <= 5) grades << rows.text(r, QStringLiteral("popis"));
    }
    return grades;
}

}  // namespace zrv
