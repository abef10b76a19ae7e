// The command of "Přihlášení": shows frmLogin until a login succeeds, the
// database file is missing or cannot be used, or Storno ends the program. An
// attempt changes nothing until it has succeeded: the former session
// (AktUzivatel, AktHeslo, db and its rights) stays exactly as it was, except
// that a file found damaged ends the logged-in state (Prihlasen false).
#pragma once

#include <QString>
#include <functional>

namespace zrv {

struct Context;

void logIn(Context& ctx);

// Registers frmLogin; `logonName` stands in for the system's logon name.
void registerLoginForms(Context& ctx, std::function<QString()> logonName = {});

}  // namespace zrv
