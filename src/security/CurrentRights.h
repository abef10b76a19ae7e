// The logged-in user's right at one position of the rights string, read
// afresh from the group's rights string when a command runs.
#pragma once

namespace zrv {

struct AppState;

// True when the group of the logged-in user (AktUzivatel) grants the right
// at `position` (from 1). False when nobody is logged in, no database is open,
// or the user or group is not found. Throws DbError when the file cannot be
// read.
bool hasRight(const AppState& st, int position);

}  // namespace zrv
