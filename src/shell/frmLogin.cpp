/*
 * Sets up the login dialog. load proposes the name and clears the password, and activate puts the
 * focus on the password. OK is reset on each load, so reading it after close reflects only that
 * showing.
 */
#include "shell/frmLogin.h"

#include "schema/PasswordHash.h"
#include "shell/LogonName.h"

namespace zrv {

namespace {
constexpr int kUserNameMaxLength = 15;
}

frmLogin::frmLogin(NameSource logonName)
    : Form(kName, Kind::TopLevel), logonName_(logonName ? std::move(logonName) : NameSource(&zrv::logonName)) {
    lblLabels0.setCaption(QStringLiteral("&Jméno :"));
    lblLabels1.setCaption(QStringLiteral("&Heslo :"));
    txtUserName.setMaxLength(kUserNameMaxLength);
    txtPassword.setMaxLength(kPasswordMaxLength);
    txtPassword.setPassword(true);
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.setDefault(true);
    cmdCancel.setCaption(QStringLiteral("Storno"));
    cmdCancel.setCancel(true);

    cmdOK.onClick = [this] {
        OK = true;
        close();
    };
    cmdCancel.onClick = [this] { close(); };
}

void frmLogin::load() {
    setCaption(QStringLiteral("Přihlášení do Kvarelů"));
    setSize(3435, 1860);
    OK = false;
    // Set by logic, so a name longer than typing allows is kept whole.
    txtUserName.setText(logonName_());
    txtPassword.setText(QString());
}

void frmLogin::activate() { txtPassword.setFocus(); }

}  // namespace zrv
