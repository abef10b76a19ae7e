/*
 * Saves, restores and deletes named overview layouts in kvarnastaveni, stored per user and name.
 * activate loads offered_: the user's rows plus every row named "default". The name box's
 * Change/Click enables the buttons by matching against offered_. "Obnovit" applies a layout from
 * offered_, "Uložit" stores the overview's current header in a transaction, and "Vymazat" deletes
 * the user's own row. cmdOk_Click switches the overview's row handling off, and unload switches it
 * on again.
 */
#include "register/frmKvarelyNastUloz.h"

#include "common/Context.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/SettingsStore.h"
#include "common/Text.h"
#include "register/frmKvarelyGrid.h"

namespace zrv {

namespace {

const QString kDefault = QStringLiteral("default");
// Counts only the current user's rows with this name; "default" rows of other users are not
// counted.
const QString kOwnRowCount = QStringLiteral("SELECT count(*) FROM kvarnastaveni WHERE uzivatel=? AND nastaveni=?");
const QString kDeleteOwnRow = QStringLiteral("DELETE FROM kvarnastaveni WHERE uzivatel=? AND nastaveni=?");

}  // namespace

frmKvarelyNastUloz::frmKvarelyNastUloz(Context& ctx) : Form(kName, Kind::TopLevel), ctx_(ctx) {
    setCaption(QStringLiteral("Nastavení zobrazení"));
    fraNazev.setCaption(QStringLiteral("Název nastavení"));
    lblNazev.setCaption(QStringLiteral("Název nastavení :"));
    cmdObnovit.setCaption(QStringLiteral("Obnovit"));
    cmdVymazat.setCaption(QStringLiteral("Vymazat"));
    cmdOk.setCaption(QStringLiteral("Uložit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdStorno.setCancel(true);
    cmbNastaveni.setMaxLength(kNameLength);
    cmbNastaveni.onChange = [this] { cmbNastaveni_Change(); };
    cmbNastaveni.onClick = [this] { cmbNastaveni_Change(); };
    cmdObnovit.onClick = [this] { cmdObnovit_Click(); };
    cmdOk.onClick = [this] { cmdOk_Click(); };
    cmdVymazat.onClick = [this] { cmdVymazat_Click(); };
    cmdStorno.onClick = [this] { close(); };
}

QString frmKvarelyNastUloz::login() const { return trim(ctx_.st.AktUzivatel); }

QString frmKvarelyNastUloz::layoutName() const { return trim(cmbNastaveni.text()); }

void frmKvarelyNastUloz::reportFailure(const QString& what, const DbError& e) {
    showFailure(ctx_.dialogs, e, caption(), what);
}

void frmKvarelyNastUloz::load() {
    setSize(5475, 2415);
    cmbNastaveni.setText(QString());
    cmdObnovit.setEnabled(false);
    cmdVymazat.setEnabled(false);
    cmdOk.setEnabled(false);
}

void frmKvarelyNastUloz::activate() {
    // Keeps the typed name across the clear, since clearing the combo box empties its text too.
    const QString kept = cmbNastaveni.text();
    cmbNastaveni.clear();
    cmbNastaveni.setText(kept);
    cmbNastaveni.setFocus();
    // Emptied first, so a failed query or a missing file leaves no names that would enable
    // "Obnovit" or "Vymazat".
    offered_ = Rows();
    if (!ctx_.st.db) return;
    try {
        offered_ = ctx_.st.db->query(
            QStringLiteral("SELECT nastaveni, hodnota FROM kvarnastaveni WHERE uzivatel=? OR nastaveni=? "
                           "ORDER BY rowid"),
            {login(), kDefault});
    } catch (const DbError& e) {
        reportFailure(QStringLiteral("Uložená nastavení nelze načíst"), e);
        return;
    }
    QStringList names;
    for (int r = 0; r < offered_.count(); ++r)
        names << trim(offered_.text(r, QStringLiteral("nastaveni")));
    cmbNastaveni.setItems(names);
    cmbNastaveni.setText(kept);
}

void frmKvarelyNastUloz::cmbNastaveni_Change() {
    const QString n = layoutName();
    bool found = false;
    // Matches trimmed names; for example, "Můj " in the table matches "Můj" typed in the box.
    for (int r = 0; r < offered_.count() && !found; ++r)
        found = trim(offered_.text(r, QStringLiteral("nastaveni"))) == n;
    cmdObnovit.setEnabled(found);
    cmdVymazat.setEnabled(found);
    cmdOk.setEnabled(!n.isEmpty());
    // Only the factory login may save or delete "default"; any user may still restore it.
    if (n == kDefault && login() != ctx_.settings.factoryLogin()) {
        cmdOk.setEnabled(false);
        cmdVymazat.setEnabled(false);
    }
}

void frmKvarelyNastUloz::cmdObnovit_Click() {
    const QString n = layoutName();
    // The first matching row in rowid order is applied; a name that appears more than once uses
    // the earliest row.
    for (int r = 0; r < offered_.count(); ++r) {
        if (trim(offered_.text(r, QStringLiteral("nastaveni"))) != n) continue;
        ctx_.st.PrehledSloupce = trim(offered_.text(r, QStringLiteral("hodnota")));
        if (auto* overview = ctx_.forms.find<frmKvarelyGrid>(frmKvarelyGrid::kName)) overview->rebuild();
        close();
        return;
    }
}

int frmKvarelyNastUloz::ownRowCount() { return ctx_.st.db->scalar(kOwnRowCount, {login(), layoutName()}).toInt(); }

void frmKvarelyNastUloz::cmdOk_Click() {
    AppState& st = ctx_.st;
    // The overview's row handling stays off until the dialog closes.
    st.PrehledRadekAktivni = false;
    if (!st.db) return;
    const QString who = login();
    const QString n = layoutName();
    try {
        const bool exists = ownRowCount() > 0;
        if (exists) {
            const Answer a =
                ctx_.dialogs.message({QStringLiteral("Toto nastavení již existuje. Přejete si jej přepsat ?"),
                                      QString(), Icon::None, Buttons::YesNo, std::nullopt});
            if (a != Answer::Yes) {
                cmbNastaveni.setFocus(true);
                return;
            }
        }
        auto* overview = ctx_.forms.find<frmKvarelyGrid>(frmKvarelyGrid::kName);
        // The live header of an open overview is stored; without an overview, the current
        // PrehledSloupce is stored.
        const QString layout = overview ? trim(overview->headerColumnList()) : trim(st.PrehledSloupce);
        st.PrehledSloupce = layout;
        // PrehledSloupce already holds the new layout even when it is too long to store.
        if (layout.size() > kLayoutLength) {
            ctx_.dialogs.inform(QStringLiteral("Nastavení má příliš mnoho sloupců: zápis má %1 znaků, uložit lze "
                                               "nejvýše %2. Uberte sloupce a uložte je znovu.")
                                    .arg(layout.size())
                                    .arg(kLayoutLength),
                                caption(), Icon::Exclamation);
            return;
        }
        // The old layout is replaced only together with the new one: both
        // statements change exactly one row, or neither is kept.
        Database& db = *st.db;
        Database::Transaction t(db);
        // Recounted inside the transaction. If another copy added or removed the row since the
        // question, the counts differ and nothing is written.
        const bool existsNow = db.scalar(kOwnRowCount, {who, n}).toInt() > 0;
        bool ok = existsNow == exists;
        // The delete must remove exactly one row; otherwise the insert is skipped and the
        // transaction rolled back.
        if (ok && exists) ok = db.execute(kDeleteOwnRow, {who, n}) == 1;
        if (ok)
            ok = db.execute(QStringLiteral("INSERT INTO kvarnastaveni (uzivatel,nastaveni,hodnota) VALUES (?,?,?)"),
                            {who, n, layout}) == 1;
        if (!ok) {
            const int error = db.lastErrorCode();
            t.rollback();  // no lock while the message waits
            showRowFailure(ctx_.dialogs, error);
            return;
        }
        t.commit();
    } catch (const DbError& e) {
        showEngineFailure(ctx_.dialogs, e);
        return;
    }
    close();
}

void frmKvarelyNastUloz::cmdVymazat_Click() {
    if (!ctx_.st.db) return;
    try {
        // When nothing is stored under this name, a message is shown and the window still closes
        // afterwards.
        if (ownRowCount() < 1)
            ctx_.dialogs.message(
                {QStringLiteral("Toto nastavení není uloženo !"), QString(), Icon::None, Buttons::Ok, std::nullopt});
        else
            ctx_.st.db->execute(kDeleteOwnRow, {login(), layoutName()});
    } catch (const DbError& e) {
        reportFailure(QStringLiteral("Nastavení nelze vymazat"), e);
        return;
    }
    close();
}

// Restores the overview's row handling however the dialog closes, matching the switch-off in
// cmdOk_Click.
void frmKvarelyNastUloz::unload() { ctx_.st.PrehledRadekAktivni = true; }

}  // namespace zrv
