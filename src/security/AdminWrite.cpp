/*
 * Runs an administration write through writeWithRight, so the administrator right is read inside
 * the write's own transaction and only a Done outcome is committed.
 */
#include "security/AdminWrite.h"

#include "common/Database.h"
#include "common/Dialogs.h"
#include "security/CurrentRights.h"

namespace zrv {

AdminWrite writeAsAdministrator(const AppState& st, const std::function<AdminWrite()>& write) {
    // Stays NotAllowed when writeWithRight finds the right gone and never calls the lambda.
    AdminWrite outcome = AdminWrite::NotAllowed;
    writeWithRight(st, Right::Administrator, [&](Database::Transaction& tx) {
        outcome = write();
        if (outcome == AdminWrite::Done) tx.commit();
    });
    return outcome;
}

void refuseAdministration(Dialogs& dialogs, const QString& title) {
    dialogs.inform(QStringLiteral("Nemáte oprávnění spravovat uživatele, skupiny a jejich práva !"), title,
                   Icon::Exclamation);
}

}  // namespace zrv
