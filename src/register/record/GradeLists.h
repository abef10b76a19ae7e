// The grade texts that each evaluation type offers in the record window.
#pragma once

#include <QString>
#include <QStringList>

namespace zrv {

class Database;

// Grade texts of type i (1..10), as stored, in the order of their row codes:
// rows 1 to 5 of the type whose text is not blank.
QStringList gradeList(Database& db, int type);

}  // namespace zrv
