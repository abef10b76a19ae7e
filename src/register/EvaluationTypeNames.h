// The names of the evaluation types in use, by position: N is the number of
// distinct non-empty `typ` values of hodnoceni, and the name of type i is
// the trimmed `typ` of the first row (by cr) that shares the type of row
// 10 × (i − 1) + 1 and has a non-empty grade text.
#pragma once

#include <QStringList>

namespace zrv {

class Database;

// Position i at index i − 1; an empty name where a position yields no row.
QStringList evaluationTypeNames(Database& db);

// The names the column chooser offers: the trimmed `typ` of row
// 10 × (i − 1) + 1 itself, for i from 1 to N.
QStringList evaluationTypeNamesOfFirstRows(Database& db);

// The number of types in use (distinct non-empty `typ`).
int evaluationTypeCount(Database& db);

}  // namespace zrv
