// The message shown when a statement that should change exactly one row did
// not: the error number after a sign position (" 0" when none occurred); and
// the message of a save that another copy's lock kept from running; and the
// one rule by which every other command reports an error that ended it.
#pragma once

#include <QString>

#include <exception>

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

// The text of an error that ended a command. `lead` is the window's own
// sentence that nothing was saved, without its full stop; empty for none. A
// busy file: busyMessage(), after the lead and ". " when one is given. Any
// other error: the lead (else "Příkaz se nepodařilo provést"), ": " and the
// error's description.
QString failureText(const std::exception& error, const QString& lead = QString());
// Shows failureText() with `title` (empty: the application title): a busy
// file with the exclamation icon, any other error with the critical one.
void showFailure(Dialogs& dialogs, const std::exception& error, const QString& title = QString(),
                 const QString& lead = QString());

}  // namespace zrv
