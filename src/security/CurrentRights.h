// The logged-in user's rights, read afresh from the group's rights string
// when a command runs.
#pragma once

#include "common/Database.h"
#include "security/Right.h"

#include <QList>
#include <functional>

namespace zrv {

struct AppState;
class Dialogs;
struct Message;

// True when the group of the logged-in user (AktUzivatel) grants the right.
// False when nobody is logged in, no database is open, or the user or group
// is not found. Throws DbError when the file cannot be read.
bool hasRight(const AppState& st, Right right);

enum class RightCheck { Granted, Refused, Failed };

// The one check of a right before a command writes. Unless it is granted
// the user is told once: `refusal` (the window's own message) when the right
// is not granted, the failure (busy or engine) when the rights could not be
// read; a failed read is never shown as a refusal.
RightCheck requireRight(const AppState& st, Dialogs& dialogs, Right right, const Message& refusal);

// The one way a write that relies on rights of the logged-in user checks
// them: it opens the write transaction on the open file, reads every one of
// `rights` again inside it (a question or dialog may have waited while
// another copy took one), and only then runs `write` with that transaction.
// `write` commits what it keeps; whatever it leaves open is rolled back.
// Returns the rights found gone, none when `write` ran; nothing was written
// then, and the transaction has already been rolled back, so no lock is held
// while the refusal is shown. Without a file every right counts as gone. A
// right that cannot be read throws DbError: the write's failure, never a
// refusal.
using RightedWrite = std::function<void(Database::Transaction&)>;
QList<Right> writeWithRights(const AppState& st, const QList<Right>& rights, const RightedWrite& write);

// The same for a write that relies on one right: false when it was gone.
inline bool writeWithRight(const AppState& st, Right right, const RightedWrite& write) {
    return writeWithRights(st, {right}, write).isEmpty();
}

}  // namespace zrv
