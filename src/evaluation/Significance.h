// The significance rule of one kvarel, shared by the recalculation of the
// register and by the record window: the active algorithm, its abbreviations
// replaced by grade × coefficient, evaluated by our own evaluator.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zrv {

class Database;
class Scales;

// algoritmus of the first slot marked active ("T"), as stored, untrimmed; the
// empty text when no slot is active. Throws DbError when the engine fails.
QString activeAlgorithm(Database& db);

// The working expression of a kvarel: `algorithm` with every exact-case
// occurrence of the abbreviation of each type k = 1..N (in that order, left
// to right) replaced by the number text of grade × coefficient.
// `grades` holds the grade text of type k at index k-1 (missing entries are
// empty). nullopt when the kvarel is not computable: an empty algorithm, a
// grade text of a type 1..N that is empty or blank, or one that no row of its
// type holds.
std::optional<QString> workingExpression(const Scales& scales, const QString& algorithm, const QStringList& grades);

// The significance value of a kvarel; nullopt when it is not computable or its
// evaluation fails (also a value outside the single-precision range). The
// value is shown as numberText(value) and stored as singlePrecision(value);
// nullopt is shown and stored as 0.
std::optional<double> significance(const Scales& scales, const QString& algorithm, const QStringList& grades);

// The significance value of one kvarel as the record window shows it: the
// number text of the value, "0" when it is not computable. Reads the active
// algorithm and the scales; throws DbError or ScalesError as they do.
QString significanceText(Database& db, const QStringList& grades);

}  // namespace zrv
