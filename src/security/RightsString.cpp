/*
 * Reads a user's rights string by two lookups, user to group to prava, and builds the string the
 * rights editor stores from its ticks.
 */
#include "security/RightsString.h"

#include "common/Database.h"
#include "common/Text.h"

namespace zrv {

std::optional<RightsString> RightsString::read(Database& db, const QString& login) {
    // The columns collate CZ, so "=" ignores letter case and trailing blanks.
    const Rows user =
        db.query(QStringLiteral("SELECT skupina FROM uzivatele WHERE uzivatel = ? ORDER BY rowid LIMIT 1"), {login});
    if (user.isEmpty()) return std::nullopt;
    const QString group = trim(user.text(0, QStringLiteral("skupina")));
    const Rows rights =
        db.query(QStringLiteral("SELECT prava FROM skupiny WHERE skupina = ? ORDER BY rowid LIMIT 1"), {group});
    if (rights.isEmpty()) return std::nullopt;
    return RightsString(rights.text(0, QStringLiteral("prava")));
}

RightsString RightsString::fromTicks(const std::function<bool(Right)>& ticked) {
    // Starts as all blanks, so every position outside kEditorPositions stays a blank; for example
    // position 2 stays ' ' while position 1 becomes '1' or '0'.
    QString text(kEditorLength, QLatin1Char(' '));
    for (Right r : kEditorPositions)
        text[position(r) - 1] = ticked(r) ? QLatin1Char('1') : QLatin1Char('0');
    return RightsString(text);
}

}  // namespace zrv
