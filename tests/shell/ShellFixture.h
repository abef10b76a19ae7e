// What the shell's logic tests share: the shell's windows registered, stand-in
// windows for those of subsystems not under test, and a real login against a
// database file made by the creation code.
#pragma once

#include "common/Context.h"
#include "common/Database.h"
#include "common/Form.h"
#include "common/SettingsStore.h"
#include "schema/NewDatabaseFile.h"
#include "schema/PasswordHash.h"
#include "shell/Login.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/frmLogin.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zrv::test {

// A window of another subsystem: it counts its loads and keeps what its
// action variable held when it loaded.
class StandInWindow : public Form {
public:
    StandInWindow(const QString& name, const QString* akce) : Form(name), akce_(akce) {}
    void load() override {
        ++loads;
        if (akce_) loadedAction = *akce_;
    }
    int loads = 0;
    QString loadedAction;

private:
    const QString* akce_;
};

// Settings in memory that remember which values were written.
class RecordingSettings : public MemorySettingsStore {
public:
    void write(const QString& name, const QString& value) override {
        written << name;
        MemorySettingsStore::write(name, value);
    }
    QStringList written;
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        registerShellForms(ctx);
        registerLoginForms(ctx, [] { return QString(); });
    }

    // Registers a stand-in under each name; `akce` is the variable it reads.
    void standIn(const QString& name, const QString* akce = nullptr) {
        ctx.forms.registerForm(name, [name, akce] { return std::make_unique<StandInWindow>(name, akce); });
    }
    StandInWindow* standInWindow(const QString& name) { return ctx.forms.find<StandInWindow>(name); }
    MDIKvarely* mainWindow() { return ctx.forms.find<MDIKvarely>(MDIKvarely::kName); }

    // A new database file, chosen as the stored path, and the program started.
    void startWithDatabase() {
        NewDatabaseFile::create(databasePath(), settings.databasePassword());
        settings.write(keys::databaze, databasePath());
        Main(ctx);
    }
    QString databasePath() const { return dir.path(QStringLiteral("zrv.mdb")); }

    // Adds a user of that group to the file (an empty password).
    void addUser(const QString& login, const QString& group) {
        Database::open(databasePath(), settings.databasePassword())
            ->execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) VALUES (?, ?, ?)"),
                      {login, hashPassword(QString()), group});
    }

    // The real login through the dialog, with an empty password.
    void logInAs(const QString& login) {
        dialogs.expectModal(frmLogin::kName, [login](Form& f) {
            auto& dialog = static_cast<frmLogin&>(f);
            dialog.txtUserName.userEdit(login);
            dialog.txtPassword.userEdit(QString());
            dialog.cmdOK.userClick();
        });
        mainWindow()->mnuPrihlaseni.userClick();
        ASSERT_TRUE(ctx.st.Prihlasen);
    }

    TempDir dir;
    RecordingSettings settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

}  // namespace zrv::test
