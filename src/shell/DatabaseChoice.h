// The command of "Nastavení databáze": picks the database file through
// cdlMain. A path other than the stored one is stored, the former file's
// setting names and documents folder are forgotten, and the program starts
// afresh through Main, not logged in. The file is neither opened nor tested.
#pragma once

#include <QString>
#include <optional>

namespace zrv {

struct Context;

void chooseDatabase(Context& ctx);

// The folder the dialog opens in: the part of the stored path before its
// last separator among its first 200 characters ("C:" for C:\stare.mdb, "/"
// for /stare.mdb); nullopt when there is no separator.
std::optional<QString> initialFolderOf(const QString& databaze);

}  // namespace zrv
