/*
 * Lists every user as "login (group)" in rowid order, keeping logins_ and rowIds_ at the same
 * indexes as the entries, and reloads them on each activation. A removal checks the selection,
 * refuses the logged-in user (compared with Czech collation) and the exact trimmed
 * "administrator", and asks for confirmation. It then deletes inside writeAsAdministrator by rowid
 * and exact stored login. Only Done refreshes the list, and only NotAllowed shows a refusal.
 */
#include "security/frmUzivatele.h"

#include "common/Context.h"
#include "common/CzechCollation.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "security/AdminWrite.h"
#include "security/frmUzivateleAdd.h"

namespace zrv {

namespace {
const QString kTitle = QStringLiteral("Uživatel");
}  // namespace

frmUzivatele::frmUzivatele(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(QStringLiteral("Uživatelé"));
    fraUzivatele.setCaption(QStringLiteral("   Uživatel  (skupina)   "));
    cmdPridat.setCaption(QStringLiteral("&Přidat..."));
    cmdOdebrat.setCaption(QStringLiteral("&Odebrat"));
    cmdStorno.setCaption(QStringLiteral("Storno  "));
    cmdPridat.onClick = [this] { cmdPridat_Click(); };
    cmdOdebrat.onClick = [this] { cmdOdebrat_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void frmUzivatele::load() { setSize(4410, 2970); }

void frmUzivatele::activate() { fillList(); }

bool frmUzivatele::fillList() {
    if (!ctx_.st.db) return false;
    Rows rows;
    try {
        rows = ctx_.st.db->query(QStringLiteral("SELECT rowid, uzivatel, skupina FROM uzivatele ORDER BY rowid"));
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, kTitle);
        return false;  // the list keeps what it showed
    }
    // All three are cleared together after a successful query, so they keep one length; a failed
    // query leaves the old entries and their rows in place.
    lstUsers.clear();
    logins_.clear();
    rowIds_.clear();
    for (int i = 0; i < rows.count(); ++i) {
        const QString login = rows.value(i, 1).toString();
        rowIds_.push_back(rows.value(i, 0).toLongLong());
        logins_.push_back(login);
        // The group is only shown: a stored login "ab" in group "users" reads "ab (users)", and
        // removal never parses this text.
        lstUsers.addItem(login + QStringLiteral(" (") + rows.value(i, 2).toString() + QStringLiteral(")"));
    }
    return true;
}

QString frmUzivatele::selectedLogin() const {
    const int i = lstUsers.listIndex();
    // Trimmed for the comparisons and the prompt; the untrimmed copy in logins_ is what the delete
    // matches.
    return i >= 0 && i < logins_.size() ? trim(logins_.at(i)) : QString();
}

void frmUzivatele::warn(const QString& text) { ctx_.dialogs.inform(text, kTitle, Icon::Exclamation); }

void frmUzivatele::cmdPridat_Click() { ctx_.forms.show(frmUzivateleAdd::kName); }

void frmUzivatele::cmdOdebrat_Click() {
    const int index = lstUsers.listIndex();
    // Checked on the index itself, since the same index also picks the row from rowIds_.
    if (index < 0 || index >= logins_.size()) {
        warn(QStringLiteral("Nutno zvolit uživatele !"));
        return;
    }
    const QString login = selectedLogin();
    const QString stored = logins_.at(index);
    const qint64 rowId = rowIds_.at(index);
    // The login matches its row in any letter case, so the guard does too.
    if (compareCzech(login, trim(ctx_.st.AktUzivatel)) == 0) {
        warn(QStringLiteral("Nelze smazat aktuálně přihlášeného uživatele !"));
        return;
    }
    // Compared exactly after trimming, unlike the logged-in test above.
    if (login == QLatin1String("administrator")) {
        warn(QStringLiteral("Nelze smazat uživatele 'administrator' !"));
        return;
    }
    if (ctx_.dialogs.message({QStringLiteral("Opravdu chcete smazat uživatele : ") + login + QStringLiteral(" ?"),
                              kTitle, Icon::None, Buttons::YesNo, std::nullopt}) != Answer::Yes)
        return;
    // Checked after the prompt, so without a database a confirmed removal leads to nothing.
    if (!ctx_.st.db) return;
    Database& db = *ctx_.st.db;
    AdminWrite outcome = AdminWrite::NotOneRow;
    try {
        outcome = writeAsAdministrator(ctx_.st, [&] {
            // Both the rowid and the exact stored login must match, so a row removed or renamed
            // since the list was filled is left alone.
            return oneRow(
                db.execute(QStringLiteral("DELETE FROM uzivatele WHERE rowid = ? AND uzivatel = ? COLLATE BINARY"),
                           {rowId, stored}));
        });
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, kTitle);
        return;
    }
    if (outcome == AdminWrite::NotAllowed) refuseAdministration(ctx_.dialogs, kTitle);
    if (outcome == AdminWrite::Done) fillList();
}

void frmUzivatele::cmdStorno_Click() { close(); }

}  // namespace zrv
