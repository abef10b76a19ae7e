#include "security/CurrentRights.h"

#include "common/AppState.h"
#include "common/Text.h"
#include "security/RightsString.h"

namespace zrv {

bool hasRight(const AppState& st, int position) {
    if (!st.Prihlasen || !st.db || isBlank(st.AktUzivatel)) return false;
    const auto rights = RightsString::read(*st.db, trim(st.AktUzivatel));
    return rights && rights->granted(position);
}

}  // namespace zrv
