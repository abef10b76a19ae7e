// What the administration windows share around a write: the administrator
// right read again inside the write's transaction, and the messages that
// come after the transaction has ended (no lock is held while one waits).
#pragma once

#include <QString>

#include <functional>

namespace zrv {

struct AppState;
class Database;
class Dialogs;

// How a guarded write of users, groups or rights ended.
enum class AdminWrite {
    Done,        // exactly one row changed, committed
    NotOneRow,   // rolled back: none or several rows would have changed
    NotAllowed,  // the logged-in user no longer holds the administrator right
    Refused,     // the window's own test, run again in the transaction, failed
};

// True while the logged-in user's group holds "1" at position 1; false also
// without a file or a login. Throws DbError.
bool administratorAllowed(const AppState& st);

// One guarded write under one write lock: NotAllowed without the
// administrator right, otherwise what `write` reports, committed only when
// that is Done (rolled back otherwise). Throws DbError.
AdminWrite writeAsAdministrator(Database& db, const AppState& st, const std::function<AdminWrite()>& write);
// Done when the statement changed exactly one row.
inline AdminWrite oneRow(int changed) { return changed == 1 ? AdminWrite::Done : AdminWrite::NotOneRow; }

void refuseAdministration(Dialogs& dialogs, const QString& title);

}  // namespace zrv
