/*
 * Adds one group. The typed name, trimmed and at most 20 characters, is tested against the stored
 * groups before the write and again inside writeAsAdministrator, then inserted with a one-blank
 * rights string. Only a Done outcome goes on to set NovaSkupina, ask whether to edit the rights
 * and close. The other outcomes keep the dialog open for another try.
 */
#include "security/frmAdmiSkupinaAdd.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "security/AdminWrite.h"
#include "security/frmAdmiPrav.h"

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Přidat skupinu");
const QString kExists = QStringLiteral("Tato skupina již existuje!");

// The column collates CZ: letter case and trailing blanks do not count.
bool groupExists(Database& db, const QString& name) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM skupiny WHERE skupina = ?"), {name}).toLongLong() > 0;
}

}  // namespace

frmAdmiSkupinaAdd::frmAdmiSkupinaAdd(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(QStringLiteral("Přidat skupinu"));
    fraSkupina.setCaption(QStringLiteral("Skupina"));
    lblSkupina.setCaption(QStringLiteral("Skupina :"));
    // The limit applies to the typed text; trimming can shorten it further but never lengthen it.
    txtSkupina.setMaxLength(20);
    lblText1.setCaption(QStringLiteral("Přidané skupině nejsou přiřazena žádná práva."));
    lblText2.setCaption(QStringLiteral("Po přidání proveďte nastavení práv."));
    cmdUlozit.setCaption(QStringLiteral("Uložit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void frmAdmiSkupinaAdd::load() { setSize(5370, 2850); }

void frmAdmiSkupinaAdd::activate() { txtSkupina.setFocus(); }

void frmAdmiSkupinaAdd::cmdUlozit_Click() {
    const QString name = trim(txtSkupina.text());
    // A name that trims to nothing, such as three blanks, makes the click do nothing, with no
    // message.
    if (name.isEmpty() || !ctx_.st.db) return;
    Database& db = *ctx_.st.db;
    AdminWrite outcome = AdminWrite::NotOneRow;
    try {
        // Answered before the write lock is taken, so a name already known to exist costs no write
        // attempt.
        if (groupExists(db, name)) {
            ctx_.dialogs.inform(kExists, QString(), Icon::Critical);
            txtSkupina.setFocus();
            return;
        }
        // The count and the insert under one write lock: no other copy can
        // add the same name between them.
        outcome = writeAsAdministrator(ctx_.st, [&] {
            if (groupExists(db, name)) return AdminWrite::Refused;
            // The single blank is the stored rights string of a group that has no rights yet, as
            // lblText1 tells the user.
            return oneRow(db.execute(QStringLiteral("INSERT INTO skupiny (skupina, prava) VALUES (?, ' ')"), {name}));
        });
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, kTitle);
        return;
    }
    switch (outcome) {
        case AdminWrite::Done:
            break;
        case AdminWrite::NotAllowed:
            refuseAdministration(ctx_.dialogs, kTitle);
            return;
        case AdminWrite::Refused:
            ctx_.dialogs.inform(kExists, QString(), Icon::Critical);
            txtSkupina.setFocus();
            return;
        case AdminWrite::NotOneRow:
            return;  // the dialog stays open
    }
    // Set only after a stored insert; the groups window clears it before opening the same editor.
    ctx_.st.NovaSkupina = true;
    // The rights editor reads the name from this dialog while it is open.
    if (ctx_.dialogs.message({QStringLiteral("Chcete k nové skupině rovnou nastavit práva?"), QStringLiteral("Práva"),
                              Icon::Question, Buttons::YesNo, std::nullopt}) == Answer::Yes)
        ctx_.forms.show(frmAdmiPrav::kName);
    // Reached whatever the answer; with Yes the editor was shown first, so it opened while this
    // dialog was still open.
    close();
}

void frmAdmiSkupinaAdd::cmdStorno_Click() { close(); }

}  // namespace zrv
