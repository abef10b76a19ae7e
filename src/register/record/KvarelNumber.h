// The numbers of the register of kvarely: a kvarel's number is a 16-bit
// integer, and a new kvarel gets the number after the largest stored one.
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

// Tells the user that the register is full, under `title`.
void tellRegisterFull(Dialogs& dialogs, const QString& title);

}  // namespace zrv
