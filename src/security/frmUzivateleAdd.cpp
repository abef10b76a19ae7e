/*
 * Runs the add-user dialog. The constructor captions the controls and wires their events, load
 * proposes the configured password, and activate refills the group list and focuses the login.
 * Saving trims the login and the group and refuses either when empty, then refuses a login that
 * already exists. It hashes the password outside the administrator write and inserts inside it,
 * checking the login again and requiring the group to still exist. The write's outcome decides
 * whether the dialog closes, reports a refusal or stays open.
 */
#include "security/frmUzivateleAdd.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/SettingsStore.h"
#include "common/Text.h"
#include "schema/PasswordHash.h"
#include "security/AdminWrite.h"

#include <stdexcept>

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Přidání uživatele");
const QString kExists = QStringLiteral("Tento uzivatel již existuje!");

// The column collates CZ: letter case and trailing blanks do not count.
bool userExists(Database& db, const QString& login) {
    // The save calls this twice: once to refuse early, and again inside the write, so that a login
    // added by another copy in between is still caught.
    return db.scalar(QStringLiteral("SELECT count(*) FROM uzivatele WHERE uzivatel = ?"), {login}).toLongLong() > 0;
}

}  // namespace

frmUzivateleAdd::frmUzivateleAdd(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(kTitle);
    Frame1.setCaption(QStringLiteral("Uživatel"));
    Label1.setCaption(QStringLiteral("Jméno :"));
    // The box limits the login to 15 characters; the save does not check the length again.
    txtLogin.setMaxLength(15);
    Label2.setCaption(QStringLiteral("Heslo :"));
    txtPassword.setMaxLength(kPasswordMaxLength);
    txtPassword.setPassword(true);
    Label5.setCaption(QStringLiteral("Skupina :"));
    Label3.setCaption(QStringLiteral("Pokud není vyplněno heslo, automaticky se doplní"));
    cmdUlozit.setCaption(QStringLiteral("Uložit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cboSkupina.onChange = [this] { cboSkupina_Change(); };
    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void frmUzivateleAdd::load() {
    setSize(5205, 3075);
    // The proposed password comes from the configuration; the note quotes it.
    const QString proposed = ctx_.settings.newUserPassword();
    txtPassword.setText(proposed);
    // The note shows the proposal in quotes: a proposal abc appears as " 'abc'".
    Label4.setCaption(QStringLiteral(" '") + proposed + QStringLiteral("'"));
}

void frmUzivateleAdd::activate() {
    // The list is cleared before the query, so a missing database or a failed query leaves an
    // empty list rather than a stale one.
    cboSkupina.clear();
    if (ctx_.st.db) {
        try {
            const Rows rows = ctx_.st.db->query(QStringLiteral("SELECT skupina FROM skupiny ORDER BY rowid"));
            QStringList groups;
            for (int i = 0; i < rows.count(); ++i)
                groups << rows.value(i, 0).toString();
            cboSkupina.setItems(groups);
        } catch (const DbError& e) {
            // After a reported failure the focus still moves to the login below.
            showFailure(ctx_.dialogs, e, kTitle);
        }
    }
    txtLogin.setFocus();
}

void frmUzivateleAdd::cboSkupina_Change() { cboSkupina.setText(QString()); }

void frmUzivateleAdd::refuse(const QString& text, const QString& title, Control& focus) {
    ctx_.dialogs.inform(text, title, Icon::Critical);
    focus.setFocus();
}

void frmUzivateleAdd::cmdUlozit_Click() {
    const QString login = trim(txtLogin.text());
    if (login.isEmpty()) {
        refuse(QStringLiteral("Nutno vyplnit jméno!"), kTitle, txtLogin);
        return;
    }
    const QString group = trim(cboSkupina.text());
    if (group.isEmpty()) {
        refuse(QStringLiteral("Nutno vybrat skupinu!"), kTitle, cboSkupina);
        return;
    }
    // With no open database the save does nothing and shows no message, so the dialog stays open.
    if (!ctx_.st.db) return;
    Database& db = *ctx_.st.db;
    // The write overwrites this value; every path that skips the write returns before the switch.
    AdminWrite outcome = AdminWrite::NotOneRow;
    try {
        if (userExists(db, login)) {
            refuse(kExists, QString(), txtLogin);
            return;
        }
        // Hashing takes a while: done before the write lock is taken. An
        // emptied box stores the hash of the empty text (no password).
        const QString hash = hashPassword(trim(txtPassword.text()));
        // Only the inside check counts once the write has begun; a login taken meanwhile comes out
        // as Refused.
        outcome = writeAsAdministrator(ctx_.st, [&] {
            if (userExists(db, login)) return AdminWrite::Refused;
            // Only into a group that still stands: another copy may have
            // removed it since the list was filled, and a group with users
            // cannot be removed.
            return oneRow(db.execute(QStringLiteral("INSERT INTO uzivatele (uzivatel, heslo, skupina) "
                                                    "SELECT ?, ?, ? WHERE EXISTS "
                                                    "(SELECT 1 FROM skupiny WHERE skupina = ?)"),
                                     {login, hash, group, group}));
        });
    } catch (const DbError& e) {
        // Database errors and other runtime errors both end the save with a message, and the
        // dialog stays open.
        showFailure(ctx_.dialogs, e, kTitle);
        return;
    } catch (const std::runtime_error& e) {
        showFailure(ctx_.dialogs, e, kTitle);
        return;
    }
    switch (outcome) {
        case AdminWrite::Done:
            // Only a stored row closes the dialog.
            close();
            break;
        case AdminWrite::NotAllowed:
            refuseAdministration(ctx_.dialogs, kTitle);
            break;
        case AdminWrite::Refused:
            refuse(kExists, QString(), txtLogin);
            break;
        case AdminWrite::NotOneRow:
            break;  // the group is gone: the dialog stays open
    }
}

void frmUzivateleAdd::cmdStorno_Click() { close(); }

}  // namespace zrv
