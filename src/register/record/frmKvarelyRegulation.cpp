// The regulation entries tab: up to ten entries edited in memory, one shown
// at a time; the save writes them.
#include "common/Context.h"
#include "common/Dialogs.h"
#include "common/Text.h"
#include "register/record/frmKvarely.h"

namespace zrv {

void frmKvarely::writePosition() {
    lblPocet.setCaption(QStringLiteral("%1/%2").arg(aktualniZaznam).arg(pocetZaznamu));
    // The buttons follow the caption: "<" off on the first entry, ">" off
    // on the last, "Vymazat" on while there is an entry.
    const QStringList parts = trim(lblPocet.caption()).split(u'/');
    const int current = parts.value(0).toInt();
    const int total = parts.value(1).toInt();
    cmbPrev.setEnabled(current != 1);
    cmbNext.setEnabled(current < total);
    updateEntryButtons();
}

bool frmKvarely::entriesEditable() const {
    return (action_ == WindowAction::Novy || action_ == WindowAction::Upravit) && ctx_.st.PravoModPozadavek;
}

void frmKvarely::updateEntryButtons() {
    cmbNovy.setEnabled(entriesEditable());
    cmbVymazat.setEnabled(entriesEditable() && pocetZaznamu > 0);
}

void frmKvarely::commitEntryEdits() {
    keepEntryEdit(entries.predpis, cmbPredpis.text());
    keepEntryEdit(entries.paragraf, txtParagraf.text());
    keepEntryEdit(entries.odstavec, txtOdstavec.text());
    keepEntryEdit(entries.pozadavek, txtPozadavek.text());
}

void frmKvarely::showCurrentEntry() {
    const int n = aktualniZaznam;
    cmbPredpis.setText(entries.predpis[n]);
    txtParagraf.setText(entries.paragraf[n]);
    txtOdstavec.setText(entries.odstavec[n]);
    txtPozadavek.setText(entries.pozadavek[n]);
}

void frmKvarely::cmbNovy_Click() {
    if (!entriesEditable()) return;
    commitEntryEdits();
    const std::initializer_list<Control*> fields{&cmbPredpis, &txtParagraf, &txtOdstavec, &txtPozadavek};
    if (trim(lblPocet.caption()) == QLatin1String("0/0")) {
        for (Control* c : fields)
            c->setEnabled(true);
        pocetZaznamu = 1;
        aktualniZaznam = 1;
        writePosition();
        return;
    }
    // A further entry only after one that shows some text (blanks count).
    if (cmbPredpis.text().isEmpty() && txtParagraf.text().isEmpty() && txtOdstavec.text().isEmpty() &&
        txtPozadavek.text().isEmpty())
        return;
    if (pocetZaznamu >= kMaxEntries) {
        ctx_.dialogs.inform(QStringLiteral("K jednomu kvarelu lze přiřadit nejvýše 10 předpisů !!!"), kAppTitle,
                            Icon::Critical);
        return;
    }
    ++pocetZaznamu;
    aktualniZaznam = pocetZaznamu;
    writePosition();
    cmbPredpis.setText(QString());
    txtParagraf.setText(QString());
    txtOdstavec.setText(QString());
    txtPozadavek.setText(QString());
}

void frmKvarely::cmbVymazat_Click() {
    if (!entriesEditable()) return;
    commitEntryEdits();
    if (pocetZaznamu > 0) {
        for (int i = aktualniZaznam; i < pocetZaznamu; ++i) {
            entries.predpis[i] = entries.predpis[i + 1];
            entries.paragraf[i] = entries.paragraf[i + 1];
            entries.odstavec[i] = entries.odstavec[i + 1];
            entries.pozadavek[i] = entries.pozadavek[i + 1];
        }
        --pocetZaznamu;
        if (pocetZaznamu < aktualniZaznam) aktualniZaznam = pocetZaznamu;
        writePosition();
        if (aktualniZaznam == 0) {
            for (Control* c :
                 std::initializer_list<Control*>{&cmbPrev, &cmbPredpis, &txtParagraf, &txtOdstavec, &txtPozadavek})
                c->setEnabled(false);
        }
        for (int i = pocetZaznamu + 1; i <= kMaxEntries; ++i) {
            entries.predpis[i].clear();
            entries.paragraf[i].clear();
            entries.odstavec[i].clear();
            entries.pozadavek[i].clear();
        }
    }
    showCurrentEntry();
}

void frmKvarely::browseEntries(int step) {
    commitEntryEdits();
    aktualniZaznam = int16_t(aktualniZaznam + step);
    writePosition();
    showCurrentEntry();
}

void frmKvarely::keepEntryEdit(std::array<QString, 11>& field, const QString& text) {
    // Slot 0 belongs to no entry and stays empty. A loaded text keeps its
    // stored blanks until it is really edited: the save writes both alike.
    if (aktualniZaznam < 1 || aktualniZaznam > kMaxEntries) return;
    QString& kept = field[aktualniZaznam];
    if (trim(text) != trim(kept)) kept = trim(text);
}

}  // namespace zrv
