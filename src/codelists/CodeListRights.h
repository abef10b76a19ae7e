// The logged-in user's rights to a code list, read afresh from the group's
// rights string: a position grants its right when it holds "1" or the
// administrator position 1 holds "1".
#pragma once

#include <QString>

namespace zrv {

struct AppState;

// True when the group of the logged-in user (AktUzivatel) grants the right
// at `position` (from 1). False when nobody is logged in, no database is open
// or the user or group is not found.
bool hasRight(const AppState& st, int position);

// The rule on a rights string alone.
bool rightGranted(const QString& prava, int position);

}  // namespace zrv
