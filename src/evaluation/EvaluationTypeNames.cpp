/*
 * Derives the evaluation type count and names from hodnoceni with one query per type position,
 * after the count. A position whose row is missing yields an empty name rather than a shorter
 * list, so indices stay aligned with type positions.
 */
#include "evaluation/EvaluationTypeNames.h"

#include "common/Database.h"
#include "common/Text.h"

namespace zrv {

// Type 1 starts at code 1, type 3 at 21.
int firstCode(int i) { return 10 * (i - 1) + 1; }

int evaluationTypeCount(Database& db) {
    // The collation of typ makes the comparison ignore letter case and
    // trailing blanks, so a single blank counts as empty.
    return db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT typ FROM hodnoceni WHERE typ<>'')")).toInt();
}

QString storedTypeNameOfFirstRow(Database& db, int i) {
    return db.scalar(QStringLiteral("SELECT typ FROM hodnoceni WHERE cr=? ORDER BY rowid LIMIT 1"), {firstCode(i)})
        .toString();
}

QStringList evaluationTypeNamesOfFirstRows(Database& db) {
    const int n = evaluationTypeCount(db);
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << trim(storedTypeNameOfFirstRow(db, i));
    return names;
}

QStringList evaluationTypeNames(Database& db) {
    const int n = evaluationTypeCount(db);
    QStringList names;
    names.reserve(n);
    for (int i = 1; i <= n; ++i) {
        // The name comes from the first row, by code, whose grade text is non-empty and whose type
        // is the one carried by row firstCode(i).
        const QVariant v =
            db.scalar(QStringLiteral("SELECT typ FROM hodnoceni WHERE typ IN (SELECT typ FROM hodnoceni WHERE cr=?) "
                                     "AND popis<>'' ORDER BY cr, rowid LIMIT 1"),
                      {firstCode(i)});
        names << (v.isValid() ? trim(v.toString()) : QString());
    }
    return names;
}

}  // namespace zrv
