#include "evaluation/Significance.h"

#include "common/Database.h"
#include "common/Text.h"
#include "evaluation/Expression.h"
#include "evaluation/NumberText.h"
#include "evaluation/Scales.h"

#include <algorithm>

namespace zrv {

QString activeAlgorithm(Database& db) {
    // The column's collation compares, as every comparison in SQL does here.
    const QVariant a =
        db.scalar(QStringLiteral("SELECT algoritmus FROM vypocet WHERE actual = 'T' ORDER BY rowid LIMIT 1"));
    return a.toString();
}

std::optional<QString> workingExpression(const Scales& scales, const QString& algorithm, const QStringList& grades) {
    if (algorithm.isEmpty()) return std::nullopt;
    // More than ten names would be a damaged table; only ten types have fields.
    const int n = std::min(scales.typesInUse(), int(Scales::kTypes));
    for (int k = 1; k <= n; ++k)
        if (k > grades.size() || isBlank(grades.at(k - 1))) return std::nullopt;
    QString expression = algorithm;
    for (int k = 1; k <= n; ++k) {
        const std::optional<int> grade = scales.grade(k, grades.at(k - 1));
        if (!grade) return std::nullopt;
        const EvaluationType& t = scales.type(k);
        if (t.abbreviation.isEmpty()) continue;
        const qint64 term = qint64(*grade) * t.coefficient;
        expression.replace(t.abbreviation, numberText(double(term)), Qt::CaseSensitive);
    }
    return expression;
}

std::optional<double> significance(const Scales& scales, const QString& algorithm, const QStringList& grades) {
    const std::optional<QString> expression = workingExpression(scales, algorithm, grades);
    if (!expression) return std::nullopt;
    // The expression stands between parentheses, as the established rule
    // writes it: "VYS)+(PUS" is the sum of two terms.
    const std::optional<double> value = evaluateExpression(u'(' + *expression + u')');
    if (!value || !singlePrecision(*value)) return std::nullopt;
    return value;
}

QString significanceText(Database& db, const QStringList& grades) {
    const QString algorithm = activeAlgorithm(db);
    return numberText(significance(Scales::load(db), algorithm, grades).value_or(0));
}

}  // namespace zrv
