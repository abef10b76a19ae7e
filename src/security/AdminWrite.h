// What the administration windows share around a write: the administrator
// right read again inside the write's transaction, and the message that
// comes after the transaction has ended (no lock is held while it waits).
#pragma once

#include <QString>

#include <functional>

namespace zrv {

struct AppState;
class Dialogs;

// How a guarded write of users, groups or rights ended.
enum class AdminWrite {
    Done,        // exactly one row changed, committed
    NotOneRow,   // rolled back: none or several rows would have changed
    NotAllowed,  // the logged-in user no longer holds the administrator right
    Refused,     // the window's own test, run again in the transaction, failed
};

// One guarded write of the open file under one write lock: NotAllowed
// without the administrator right (position 1 of the group's rights string),
// otherwise what `write` reports, committed only when that is Done (rolled
// back otherwise). Throws DbError.
AdminWrite writeAsAdministrator(const AppState& st, const std::function<AdminWrite()>& write);
// Done when the statement changed exactly one row.
inline AdminWrite oneRow(int changed) { return changed == 1 ? AdminWrite::Done : AdminWrite::NotOneRow; }

void refuseAdministration(Dialogs& dialogs, const QString& title);

}  // namespace zrv
