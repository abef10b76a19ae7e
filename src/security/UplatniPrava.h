// UplatniPrava: the logged-in user's group rights onto the governed items of
// the main window's menus and popups, and the seven PravoMod* flags. It only
// enables and disables; it never shows or hides an item.
#pragma once

#include <QStringList>

namespace zrv {

struct Context;
struct AppState;
class GovernedItems;
class RightsString;

// Reads the rights of AktUzivatel from db afresh and applies them. A user or
// a group without its row grants nothing. Throws DbError when the file cannot
// be read; nothing has changed then.
void UplatniPrava(Context& ctx);

// Applies a rights string already read: the flags, and the items of `main`
// when it is loaded.
void applyRights(const RightsString& rights, AppState& st, GovernedItems* main);

// The names of the main window's items that applyRights looks up, each once:
// a name the window lacks would be skipped without a word.
QStringList governedMenuItemNames();

}  // namespace zrv
