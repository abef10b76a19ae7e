#include "security/frmChPassw.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "schema/PasswordHash.h"

#include <stdexcept>

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Změna hesla");

void say(Dialogs& dialogs, const QString& text) { dialogs.inform(text, kTitle); }

// The logged-in user's row: its rowid and stored hash. Exactly one row, or
// none is taken (the login refuses a name that matches several).
struct UserRow {
    qint64 rowId = -1;
    QString hash;
};

UserRow userRow(Database& db, const QString& login) {
    const Rows rows =
        db.query(QStringLiteral("SELECT rowid, heslo FROM uzivatele WHERE uzivatel = ? ORDER BY rowid"), {login});
    if (rows.count() != 1) return {};
    return {rows.value(0, 0).toLongLong(), trim(rows.text(0, QStringLiteral("heslo")))};
}

}  // namespace

frmChPassw::frmChPassw(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(kTitle);
    lblOldPassw.setCaption(QStringLiteral("Staré heslo :"));
    lblNewPassw.setCaption(QStringLiteral("Nové heslo :"));
    lblNewPasswC.setCaption(QStringLiteral("Nové heslo (potvrzení) :"));
    // As many characters as the login and the add-user dialog take.
    for (TextBox* box : {&txtOldPassw, &txtNewPassw, &txtNewPasswC}) {
        box->setMaxLength(kPasswordMaxLength);
        box->setPassword(true);
    }
    cmdOk.setCaption(QStringLiteral("OK"));
    cmdOk.setDefault(true);
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdOk.onClick = [this] { cmdOk_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void frmChPassw::load() { setSize(3585, 2850); }

void frmChPassw::activate() { txtOldPassw.setFocus(); }

void frmChPassw::cmdOk_Click() {
    AppState& st = ctx_.st;
    if (!st.db || !st.Prihlasen) return;
    Database& db = *st.db;
    const QString login = trim(st.AktUzivatel);
    const QString oldPassword = trim(txtOldPassw.text());
    const QString newPassword = trim(txtNewPassw.text());
    const QString wrongOld = QStringLiteral("Chybně zadané staré heslo !");
    int changed = 0;
    int errorCode = 0;
    try {
        // The session's copy and the stored hash both: a password changed by
        // another copy since the login no longer passes.
        const UserRow before = userRow(db, login);
        if (oldPassword != trim(st.AktHeslo) || (before.rowId >= 0 && !verifyPassword(before.hash, oldPassword))) {
            say(ctx_.dialogs, wrongOld);
            return;
        }
        if (trim(txtNewPasswC.text()) != newPassword) {
            say(ctx_.dialogs, QStringLiteral("Chybně potvrzené nové heslo !"));
            return;
        }
        const QString hash = hashPassword(newPassword);
        // Checked again under the write lock, then written to that one row.
        bool changedMeanwhile = false;
        {
            Database::Transaction tx(db);
            const UserRow row = userRow(db, login);
            if (row.rowId >= 0 && !verifyPassword(row.hash, oldPassword))
                changedMeanwhile = true;
            else if (row.rowId >= 0)
                changed =
                    db.execute(QStringLiteral("UPDATE uzivatele SET heslo = ? WHERE rowid = ?"), {hash, row.rowId});
            if (changed == 1) tx.commit();
        }
        if (changedMeanwhile) {
            say(ctx_.dialogs, wrongOld);
            return;
        }
    } catch (const DbError& e) {
        // Another copy's lock: nothing was written, and the window stays with
        // what was typed so that the change can be tried again.
        if (e.isBusy()) {
            showBusy(ctx_.dialogs);
            return;
        }
        changed = 0;
        errorCode = e.code();
    } catch (const std::runtime_error&) {
        changed = 0;
    }
    if (changed == 1) {
        say(ctx_.dialogs, QStringLiteral("Heslo bylo úspěšně změněno !"));
        st.AktHeslo = newPassword;
    } else {
        showRowFailure(ctx_.dialogs, errorCode);
    }
    close();
}

void frmChPassw::cmdStorno_Click() { close(); }

}  // namespace zrv
