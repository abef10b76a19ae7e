// The Czech sort order "CZ": ICU's Czech rules at secondary strength (letter
// case ignored, accents count, "ch" after "h"), trailing blanks ignored.
#pragma once

#include <QString>

struct sqlite3;

namespace zrv {

// Registers "CZ" on a connection; the collator lives as long as it does.
void registerCzechCollation(sqlite3* db);

// The same comparison outside SQL: <0, 0 or >0.
int compareCzech(const QString& a, const QString& b);

}  // namespace zrv
