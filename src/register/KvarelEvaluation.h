// What the record window reads of the evaluation scales beyond the type
// names: the grade texts each type offers, and the text form of a
// significance value.
#pragma once

#include <QString>
#include <QStringList>

namespace zrv {

class Database;

// Grade texts of type i (1..10), as stored, in the order of their row codes:
// rows 1 to 5 of the type whose text is not blank.
QStringList gradeList(Database& db, int type);
// A significance value as the window shows and stores it.
QString klasifikaceText(double value);

}  // namespace zrv
