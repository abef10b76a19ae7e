// The number and the names of the evaluation types in use, read from
// hodnoceni. N is the number of distinct non-empty `typ` values (the column's
// collation makes a single blank empty and ignores letter case). Type i owns
// the rows from `cr` 10 × (i − 1) + 1; two rules name it, each kept by the
// windows that document it:
// - its first row: `typ` of the row 10 × (i − 1) + 1 (the first stored, if
//   several carry that code). The record window's labels, the column chooser
//   and the export's type columns take it trimmed; the scales window's tabs
//   take it as stored.
// - its first graded row: the trimmed `typ` of the first row (by cr) that
//   shares the type of row 10 × (i − 1) + 1 and has a non-empty grade text.
//   The overview's column captions use it.
#pragma once

#include <QStringList>

namespace zrv {

class Database;

// The code (`cr`) of the first row of type i: 10 × (i − 1) + 1.
int firstCode(int i);

// The number of types in use.
int evaluationTypeCount(Database& db);

// The first-row name of type i as stored; empty when the row is missing or
// its `typ` is Null.
QString storedTypeNameOfFirstRow(Database& db, int i);

// The first-row names of types 1 to N, trimmed; position i at index i − 1.
QStringList evaluationTypeNamesOfFirstRows(Database& db);

// The first-graded-row names of types 1 to N; position i at index i − 1, an
// empty name where a position yields no row.
QStringList evaluationTypeNames(Database& db);

}  // namespace zrv
