#include "shell/Login.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "common/Text.h"
#include "schema/PasswordHash.h"
#include "security/RightsString.h"
#include "security/UplatniPrava.h"
#include "shell/MDIKvarely.h"
#include "shell/frmLogin.h"

#include <QFileInfo>

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Přihlášení do ZRV");

// What the dialog held when it closed.
struct Attempt {
    bool ok = false;
    QString name;
    QString password;
};

Attempt ask(Context& ctx) {
    Attempt a;
    // The registry unloads the dialog when it closes; its texts are taken
    // while it is being removed.
    const auto taken = QObject::connect(&ctx.forms, &FormRegistry::formUnloaded, [&a](Form* f) {
        if (auto* login = qobject_cast<frmLogin*>(f)) {
            a.ok = login->OK;
            a.name = login->txtUserName.text();
            a.password = login->txtPassword.text();
        }
    });
    ctx.forms.showModal(frmLogin::kName);
    QObject::disconnect(taken);
    return a;
}

// A folder, a hidden file and a missing file all count as missing.
bool isOrdinaryFile(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && !info.isHidden();
}

// A damaged file cannot be used: whoever was logged in is no longer, since
// every login is to the stored path, the file that is now damaged.
void refuseDamagedFile(Context& ctx, const QString& message) {
    ctx.st.Prihlasen = false;
    ctx.forms.show(MDIKvarely::kName);
    ctx.dialogs.inform(message, QString(), Icon::Critical);
}

}  // namespace

void registerLoginForms(Context& ctx, std::function<QString()> logonName) {
    ctx.forms.registerForm(frmLogin::kName, [logonName] { return std::make_unique<frmLogin>(logonName); });
}

void logIn(Context& ctx) {
    AppState& st = ctx.st;
    for (;;) {
        const Attempt attempt = ask(ctx);
        if (!attempt.ok) {
            ctx.forms.requestProgramEnd();
            return;
        }
        const QString login = trim(attempt.name);
        const QString password = trim(attempt.password);

        if (!isOrdinaryFile(st.Databaze)) {
            ctx.dialogs.inform(
                QStringLiteral("Databáze  '") + st.Databaze + QStringLiteral("'  nenalezena ! Zvolte jinou databázi."),
                QString(), Icon::Critical);
            return;
        }

        // Opened without create: a file that is not ours stays untouched.
        std::shared_ptr<Database> db;
        QString damage;
        try {
            db = Database::open(st.Databaze, ctx.settings.databasePassword());
            // On every pass: the disk or an interrupted copy may have damaged
            // the file since the last one, and a damaged page would otherwise
            // show only when some later command reads it.
            damage = db->firstDamage();
        } catch (const DbError& e) {
            if (e.isDamage()) {
                refuseDamagedFile(ctx, e.message());
            } else {
                ctx.dialogs.inform(e.message(), QString(), e.isBusy() ? Icon::Exclamation : Icon::Critical);
            }
            return;
        }
        if (!damage.isEmpty()) {
            refuseDamagedFile(ctx, damagedFileMessage(st.Databaze, damage));
            return;
        }

        int matches = 0;
        bool passwordOk = false;
        std::optional<RightsString> rights;
        try {
            // uzivatel collates CZ: letter case does not count.
            const Rows users =
                db->query(QStringLiteral("SELECT heslo FROM uzivatele WHERE uzivatel = ? ORDER BY rowid"), {login});
            matches = users.count();
            if (matches == 1) passwordOk = verifyPassword(trim(users.text(0, QStringLiteral("heslo"))), password);
            if (passwordOk) rights = RightsString::read(*db, login);
        } catch (const DbError& e) {
            if (e.isBusy()) {
                ctx.dialogs.inform(busyMessage(), QString(), Icon::Exclamation);
                return;
            }
            ctx.dialogs.inform(QStringLiteral("Databáze '%1' není přístupná: nelze z ní přečíst uživatele "
                                              "a jejich skupiny. Zvolte jinou databázi.")
                                   .arg(st.Databaze),
                               QString(), Icon::Critical);
            return;
        }

        if (matches == 0) {
            ctx.dialogs.inform(QStringLiteral("Chybně zadané jméno !"), kTitle);
        } else if (matches > 1) {
            ctx.dialogs.inform(QStringLiteral("Chyba v administraci uživatelů, kontaktujte administrátora úlohy !"),
                               kTitle);
        } else if (!passwordOk) {
            ctx.dialogs.inform(QStringLiteral("Chybně zadané heslo !"), kTitle);
        } else if (!rights) {
            // Without its group the user would keep every item enabled.
            ctx.dialogs.inform(QStringLiteral("Skupina uživatele neexistuje, přihlášení není možné. "
                                              "Kontaktujte administrátora úlohy !"),
                               kTitle);
        } else {
            st.db = std::move(db);
            st.AktUzivatel = login;
            st.AktHeslo = password;
            st.Prihlasen = true;
            auto* main = qobject_cast<MDIKvarely*>(ctx.forms.show(MDIKvarely::kName));
            if (main) {
                // Activated again, as on any return to it: the status bar
                // names the user who has just logged in.
                main->activate();
                main->showAfterLogin();
            }
            st.BezDotazuKonec = false;
            applyRights(*rights, st, main);
            return;
        }
    }
}

}  // namespace zrv
