/*
 * Decides a code-list right from the logged-in user's group rights string, which is looked up in
 * the database afresh on every call and tested character by character.
 */
#include "codelists/CodeListRights.h"

#include "common/AppState.h"
#include "common/Database.h"
#include "common/Text.h"

namespace zrv {

bool rightGranted(const QString& prava, int position) {
    // A '1' in the first character grants every position; for example "10" grants position 5 even
    // though the string has only two characters.
    const auto holdsOne = [&prava](int pos) { return pos >= 1 && pos <= prava.size() && prava.at(pos - 1) == u'1'; };
    return holdsOne(position) || holdsOne(1);
}

bool hasRight(const AppState& st, int position) {
    // With nobody logged in, no open database or no user name there is nothing to look up, so no
    // right.
    if (!st.Prihlasen || !st.db || isBlank(st.AktUzivatel)) return false;
    // Login and group names compare as the engine does: letter case ignored.
    const QVariant prava =
        st.db->scalar(QStringLiteral("SELECT s.prava FROM uzivatele u JOIN skupiny s ON s.skupina = u.skupina "
                                     "WHERE u.uzivatel = ? ORDER BY u.rowid, s.rowid LIMIT 1"),
                      {trim(st.AktUzivatel)});
    return prava.isValid() && rightGranted(prava.toString(), position);
}

}  // namespace zrv
