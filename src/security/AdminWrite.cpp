#include "security/AdminWrite.h"

#include "common/Database.h"
#include "common/Dialogs.h"
#include "security/CurrentRights.h"

namespace zrv {

bool administratorAllowed(const AppState& st) { return hasRight(st, Right::Administrator); }

AdminWrite writeAsAdministrator(Database& db, const AppState& st, const std::function<AdminWrite()>& write) {
    Database::Transaction tx(db);
    if (!administratorAllowed(st)) return AdminWrite::NotAllowed;
    const AdminWrite outcome = write();
    if (outcome == AdminWrite::Done) tx.commit();
    return outcome;
}

void refuseAdministration(Dialogs& dialogs, const QString& title) {
    dialogs.inform(QStringLiteral("Nemáte oprávnění spravovat uživatele, skupiny a jejich práva !"), title,
                   Icon::Exclamation);
}

}  // namespace zrv
