/*
 * Builds the text for a row that was not changed and shows it, shows the busy message, or chooses
 * between the two for an engine error. Each message is passed to Dialogs::message as a full
 * Message with OK only.
 */
#include "common/RowFailureMessage.h"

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
    dialogs.message({rowFailureText(errorNumber), QStringLiteral("Nepředpokládaná chyba"), Icon::Exclamation,
                     Buttons::Ok, std::nullopt});
}

}  // namespace zrv

namespace zrv {

void showBusy(Dialogs& dialogs) {
    // An empty title makes the dialog use the application's title.
    dialogs.message({busyMessage(), QString(), Icon::Exclamation, Buttons::Ok, std::nullopt});
}

void showEngineFailure(Dialogs& dialogs, const DbError& error) {
    // A busy error gets the busy text; any other gets its engine code as the row failure number.
    if (error.isBusy())
        showBusy(dialogs);
    else
        showRowFailure(dialogs, error.code());
}

}  // namespace zrv
