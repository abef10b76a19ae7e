// The numbers of the register of kvarely: a kvarel's number is a 16-bit
// integer, and a new kvarel gets the number after the largest stored one.
//
// A number is given again once its kvarel is deleted, so a window that
// loaded a kvarel knows it by its row number as well: the engine's hidden
// row number of the kvarely row, which this program never gives twice in a
// file. Every insert names it: one past both the largest row number stored
// and the highest one the file remembers as given. The file remembers it in
// its header's user version, raised by each delete, so that no table or
// field is added to a file; a file made before it was remembered reads 0
// there, and the largest stored row number still counts.
#pragma once

#include <QString>
#include <optional>

namespace zrv {

class Database;
class Dialogs;

// The largest number a kvarel can have.
inline constexpr int kMaxKvarelId = 32767;

// The number after the largest stored one, 1 in an empty register; none
// when the register is full.
std::optional<int> nextKvarelNumber(Database& db);

// The row number for the next kvarely row inserted; none when the file can
// no longer remember it (past the header field's signed 32-bit range), which
// counts as a full register. Read inside the write transaction that inserts.
std::optional<qint64> nextKvarelRowNumber(Database& db);

// The file remembers the row numbers of the kvarely rows under `number` as
// given; called inside the write transaction that deletes them, before the
// delete.
void rememberRowsOf(Database& db, int number);

// Tells the user that the register is full, under `title`.
void tellRegisterFull(Dialogs& dialogs, const QString& title);

}  // namespace zrv
