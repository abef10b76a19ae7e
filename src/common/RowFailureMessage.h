// The message shown when a statement that should change exactly one row did
// not: the error number after a sign position (" 0" when none occurred); and
// the message of a save that another copy's lock kept from running.
#pragma once

#include <QString>

namespace zrv {

class Dialogs;
class DbError;

QString rowFailureText(int errorNumber);
// Shows the text with the title "Nepředpokládaná chyba", exclamation, OK.
void showRowFailure(Dialogs& dialogs, int errorNumber);
// Shows busyMessage() (application title, exclamation, OK).
void showBusy(Dialogs& dialogs);
// An engine error that ended a change: the busy message when another copy
// held the file, else the row failure with the error's number.
void showEngineFailure(Dialogs& dialogs, const DbError& error);

}  // namespace zrv
