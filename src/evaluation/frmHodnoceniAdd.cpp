/*
 * Runs the modal dialog for a type's name. load sets the caption from ZmenaNazvu and clears
 * NazevHodnoceni; Ok stores the typed text there only when nameTaken finds no clash among the
 * scales window's tabs, and Storno clears it. The caller reads NazevHodnoceni once showModal
 * returns.
 */
#include "evaluation/frmHodnoceniAdd.h"

#include "common/Context.h"
#include "common/CzechCollation.h"
#include "common/Dialogs.h"
#include "common/Text.h"
#include "evaluation/frmHodnoceni.h"

namespace zrv {

frmHodnoceniAdd::frmHodnoceniAdd(Context& ctx) : Form(kName, Kind::TopLevel), ctx_(ctx) {
    txtHodnoceni.setMaxLength(20);
    cmdOk.setCaption(QStringLiteral("Ok"));
    cmdOk.setDefault(true);
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdStorno.setCancel(true);
    txtHodnoceni.onChange = [this] { txtHodnoceni_Change(); };
    cmdOk.onClick = [this] { cmdOk_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void frmHodnoceniAdd::load() {
    setCaption(ctx_.st.ZmenaNazvu ? QStringLiteral("Změna názvu hodnocení") : QStringLiteral("Nové hodnocení"));
    setSize(4500, 1740);
    ctx_.st.NazevHodnoceni.clear();
    accepted_ = false;
    fraHodnoceniAdd.setCaption(QStringLiteral("Nový název"));
    txtHodnoceni.setFocus();
}

void frmHodnoceniAdd::activate() {
    txtHodnoceni.setFocus();
    fraHodnoceniAdd.setCaption(QStringLiteral("Nový název"));
}

void frmHodnoceniAdd::txtHodnoceni_Change() {
    // Only a text of exactly one character is upper-cased, so the first letter typed becomes a
    // capital: "a" becomes "A", while "ab" is left alone.
    if (txtHodnoceni.text().size() != 1) return;
    txtHodnoceni.setText(txtHodnoceni.text().toUpper());
    Q_EMIT caretToEndRequested();
}

bool frmHodnoceniAdd::nameTaken(const QStringList& tabs, int renamed, const QString& name) {
    const QString wanted = trim(name);
    for (int t = 1; t <= tabs.size(); ++t) {
        const QString tab = trim(tabs.at(t - 1));
        // The renamed tab clashes only with an identical trimmed name, so its own case can change,
        // for example "Riziko" to "RIZIKO". Every other tab is compared with compareCzech.
        if (t == renamed ? tab == wanted : compareCzech(tab, wanted) == 0) return true;
    }
    return false;
}

void frmHodnoceniAdd::cmdOk_Click() {
    QStringList tabs;
    int renamed = 0;
    // When the scales window is not open, tabs stays empty and every name passes.
    if (auto* scales = ctx_.forms.find<frmHodnoceni>(frmHodnoceni::kName)) {
        tabs = scales->model().tabs();
        if (ctx_.st.ZmenaNazvu) renamed = scales->model().selected();
    }
    if (nameTaken(tabs, renamed, txtHodnoceni.text())) {
        ctx_.dialogs.inform(QStringLiteral("Toto hodnocení již existuje !!!"), QStringLiteral("Hodnocení"),
                            Icon::Critical);
        txtHodnoceni.setFocus(true);
        return;
    }
    accepted_ = true;
    // The text is handed back untrimmed, as typed.
    ctx_.st.NazevHodnoceni = txtHodnoceni.text();
    close();
}

void frmHodnoceniAdd::cmdStorno_Click() {
    ctx_.st.NazevHodnoceni.clear();
    close();
}

}  // namespace zrv
