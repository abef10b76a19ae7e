// The 155 rows every new database file starts with: the default overview
// layout, three evaluation types, five algorithm slots, the recommended
// evaluation setting, two users and two groups.
#pragma once

namespace zrv {

class Database;

// Inserts the rows, one statement per row in their fixed order; a row
// that cannot be stored throws DbError. The caller binds them in a transaction.
void writeSeedRows(Database& db);

}  // namespace zrv
