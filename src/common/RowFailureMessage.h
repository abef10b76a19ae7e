// The message shown when a statement that should change exactly one row did
// not: the error number after a sign position (" 0" when none occurred).
#pragma once

#include <QString>

namespace zrv {

class Dialogs;

QString rowFailureText(int errorNumber);
// Shows the text with the title "Nepředpokládaná chyba", exclamation, OK.
void showRowFailure(Dialogs& dialogs, int errorNumber);

}  // namespace zrv
