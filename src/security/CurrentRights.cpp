#include "security/CurrentRights.h"

#include "common/AppState.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "security/RightsString.h"

namespace zrv {

bool hasRight(const AppState& st, Right right) {
    if (!st.Prihlasen || !st.db || isBlank(st.AktUzivatel)) return false;
    const auto rights = RightsString::read(*st.db, trim(st.AktUzivatel));
    return rights && rights->granted(right);
}

RightCheck requireRight(const AppState& st, Dialogs& dialogs, Right right, const Message& refusal) {
    try {
        if (hasRight(st, right)) return RightCheck::Granted;
    } catch (const DbError& e) {
        showFailure(dialogs, e, refusal.title);
        return RightCheck::Failed;
    }
    dialogs.message(refusal);
    return RightCheck::Refused;
}

QList<Right> writeWithRights(const AppState& st, const QList<Right>& rights, const RightedWrite& write) {
    if (!st.db) return rights;
    Database::Transaction tx(*st.db);
    QList<Right> gone;
    for (Right r : rights)
        if (!hasRight(st, r)) gone << r;
    // Whatever `write` leaves open, and everything when a right is gone, is
    // rolled back as `tx` ends here: a refusal shown next holds no lock.
    if (gone.isEmpty()) write(tx);
    return gone;
}

}  // namespace zrv
