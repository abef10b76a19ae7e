// The logged-in user's rights, read afresh from the group's rights string
// when a command runs.
#pragma once

#include "common/Database.h"
#include "security/Right.h"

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

// The same right again inside the write's transaction: a question or dialog
// may have waited while another copy took it. When it is no longer granted,
// `tx` is rolled back (no lock is held while the message waits), `refusal` is
// shown and false returned. A failed read throws DbError: the write's
// failure, never a refusal.
bool stillGranted(const AppState& st, Dialogs& dialogs, Right right, const Message& refusal, Database::Transaction& tx);

}  // namespace zrv
