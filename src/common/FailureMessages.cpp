/*
 * Builds and shows error messages for three cases: a change that did not reach its row, a database
 * held busy by another copy, and any exception that ended a command. A DbError is recognised with
 * dynamic_cast, and only its busy case gets the busy text and the exclamation icon. Every other
 * exception is shown with the critical icon and its what() text.
 */
#include "common/FailureMessages.h"

#include "common/Database.h"
#include "common/Dialogs.h"

namespace zrv {

QString rowFailureText(int errorNumber) {
    // A blank stands where a minus sign would, as numbers are written into text.
    const QString number =
        errorNumber < 0 ? QString::number(errorNumber) : QStringLiteral(" ") + QString::number(errorNumber);
    return QStringLiteral("Řádek nebyl vložen z důvodu chyby: ") + number +
           QStringLiteral(". Kontaktujte administrátora úlohy !");
}

void showRowFailure(Dialogs& dialogs, int errorNumber) {
    dialogs.inform(rowFailureText(errorNumber), QStringLiteral("Nepředpokládaná chyba"), Icon::Exclamation);
}

}  // namespace zrv

namespace zrv {

void showBusy(Dialogs& dialogs) { dialogs.inform(busyMessage(), QString(), Icon::Exclamation); }

void showEngineFailure(Dialogs& dialogs, const DbError& error) {
    if (error.isBusy())
        showBusy(dialogs);
    else
        showRowFailure(dialogs, error.code());
}

namespace {

bool isBusy(const std::exception& error) {
    // An exception that is not a DbError never counts as busy.
    const auto* db = dynamic_cast<const DbError*>(&error);
    return db && db->isBusy();
}

}  // namespace

QString failureText(const std::exception& error, const QString& lead) {
    // With a lead, the result is the lead, ". " and then the busy text; without one, it is the
    // busy text alone.
    if (isBusy(error)) return lead.isEmpty() ? busyMessage() : lead + QStringLiteral(". ") + busyMessage();
    // The description is read as UTF-8.
    const QString description = QString::fromUtf8(error.what());
    return (lead.isEmpty() ? QStringLiteral("Příkaz se nepodařilo provést") : lead) + QStringLiteral(": ") +
           description;
}

void showFailure(Dialogs& dialogs, const std::exception& error, const QString& title, const QString& lead) {
    dialogs.inform(failureText(error, lead), title, isBusy(error) ? Icon::Exclamation : Icon::Critical);
}

}  // namespace zrv
