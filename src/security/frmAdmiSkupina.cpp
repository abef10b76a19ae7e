/*
 * Shows the stored groups in rowid order, with rowIds_ holding each entry's row at the same index,
 * and reloads them whenever the window is activated. A removal goes from the selection check
 * through the exact "admin" test and a first user count to the confirmation. It then repeats the
 * count and deletes inside writeAsAdministrator, and the returned AdminWrite chooses between
 * refilling the list, a refusal and silence. The rights button clears NovaSkupina, which the add
 * dialog sets, before showing the rights editor.
 */
#include "security/frmAdmiSkupina.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "security/AdminWrite.h"
#include "security/frmAdmiPrav.h"
#include "security/frmAdmiSkupinaAdd.h"

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Skupina");

// Users of the group, letter case ignored (the column collates CZ).
qint64 usersOf(Database& db, const QString& group) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM uzivatele WHERE skupina = ?"), {group}).toLongLong();
}

}  // namespace

frmAdmiSkupina::frmAdmiSkupina(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(QStringLiteral("Skupiny"));
    fraUzivatele.setCaption(QStringLiteral("Skupiny"));
    cmdPridat.setCaption(QStringLiteral("&Přidat..."));
    cmdOdebrat.setCaption(QStringLiteral("&Odebrat"));
    cmdPrava.setCaption(QStringLiteral("&Práva..."));
    cmdStorno.setCaption(QStringLiteral("Storno  "));
    cmdPridat.onClick = [this] { cmdPridat_Click(); };
    cmdOdebrat.onClick = [this] { cmdOdebrat_Click(); };
    cmdPrava.onClick = [this] { cmdPrava_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void frmAdmiSkupina::load() { setSize(3450, 3015); }

void frmAdmiSkupina::activate() { fillList(); }

bool frmAdmiSkupina::fillList() {
    if (!ctx_.st.db) return false;
    Rows rows;
    try {
        rows = ctx_.st.db->query(QStringLiteral("SELECT rowid, skupina FROM skupiny ORDER BY rowid"));
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, kTitle);
        return false;  // the list keeps what it showed
    }
    // Cleared only after the query succeeded, so on success and on failure the entries and rowIds_
    // keep the same length and stay aligned.
    lstSkupiny.clear();
    rowIds_.clear();
    for (int i = 0; i < rows.count(); ++i) {
        // Index i here is list index i, which selectedRowId relies on: with rows 4 and 9 listed,
        // picking the second entry gives 9.
        rowIds_.push_back(rows.value(i, 0).toLongLong());
        lstSkupiny.addItem(rows.value(i, 1).toString());
    }
    return true;
}

qint64 frmAdmiSkupina::selectedRowId() const {
    const int i = lstSkupiny.listIndex();
    // A negative listIndex, as when nothing is chosen, or an index past the stored rows gives -1,
    // which both buttons treat as no selection.
    return i >= 0 && i < rowIds_.size() ? rowIds_.at(i) : -1;
}

void frmAdmiSkupina::warn(const QString& text, bool critical) {
    ctx_.dialogs.inform(text, kTitle, critical ? Icon::Critical : Icon::Exclamation);
}

void frmAdmiSkupina::cmdPridat_Click() { ctx_.forms.show(frmAdmiSkupinaAdd::kName); }

void frmAdmiSkupina::cmdOdebrat_Click() {
    if (selectedRowId() < 0) {
        warn(QStringLiteral("Nutno zvolit skupinu !"), false);
        return;
    }
    // The entry is kept as stored, blanks and letter case included, for the exact match of the
    // delete; the trimmed name serves the admin test, the user count and the prompt.
    const QString entry = lstSkupiny.text();
    const qint64 rowId = selectedRowId();
    const QString name = trim(entry);
    // Before any user is counted.
    if (name == QLatin1String("admin")) {
        warn(QStringLiteral("Nelze odebrat skupinu 'admin' !"), true);
        return;
    }
    const QString hasUsers = QStringLiteral("Nelze odebrat, skupina obsahuje uživatele!");
    if (!ctx_.st.db) return;
    Database& db = *ctx_.st.db;
    AdminWrite outcome = AdminWrite::NotOneRow;
    try {
        // This first count stops before the prompt, so nobody is asked to confirm a removal that
        // would then be refused.
        if (usersOf(db, name) > 0) {
            warn(hasUsers, true);
            return;
        }
        if (ctx_.dialogs.message({QStringLiteral("Opravdu chcete odebrat skupinu : '") + name + QStringLiteral("' ?"),
                                  kTitle, Icon::None, Buttons::YesNo, std::nullopt}) != Answer::Yes)
            return;
        // After the answer, the tests again under the write lock: another copy
        // may have put a user into the group meanwhile.
        outcome = writeAsAdministrator(ctx_.st, [&] {
            if (usersOf(db, name) > 0) return AdminWrite::Refused;
            // A row that no longer has both this rowid and this exact name is not deleted.
            return oneRow(db.execute(
                QStringLiteral("DELETE FROM skupiny WHERE rowid = ? AND skupina = ? COLLATE BINARY"), {rowId, entry}));
        });
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, kTitle);
        return;
    }
    switch (outcome) {
        case AdminWrite::Done:
            fillList();
            break;
        case AdminWrite::NotAllowed:
            refuseAdministration(ctx_.dialogs, kTitle);
            break;
        case AdminWrite::Refused:
            warn(hasUsers, true);
            break;
        case AdminWrite::NotOneRow:
            break;  // removed by another copy meanwhile: the list stays
    }
}

void frmAdmiSkupina::cmdPrava_Click() {
    if (selectedRowId() < 0) {
        warn(QStringLiteral("Nutno zvolit skupinu !"), false);
        return;
    }
    // Cleared here; the add dialog sets it to true before offering the same editor.
    ctx_.st.NovaSkupina = false;
    ctx_.forms.show(frmAdmiPrav::kName);
}

void frmAdmiSkupina::cmdStorno_Click() { close(); }

}  // namespace zrv
