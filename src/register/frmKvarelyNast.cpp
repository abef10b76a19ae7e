/*
 * Lets the user pick the overview's columns. load fills lstOd with the seven item captions, then
 * the evaluation type names, then the remaining captions. ">" and "<" add to and remove from
 * lstDo. "Zobrazit" writes lstDo as a "caption#width#" list into PrehledSloupce and rebuilds an
 * open overview.
 */
#include "register/frmKvarelyNast.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "evaluation/EvaluationTypeNames.h"
#include "register/frmKvarelyGrid.h"

namespace zrv {

frmKvarelyNast::frmKvarelyNast(Context& ctx) : Form(kName, Kind::TopLevel), ctx_(ctx) {
    setCaption(QStringLiteral("Kvarely - přehled - nastavení"));
    fraNastaveni.setCaption(QStringLiteral("Nastavení přehledu"));
    lblPole.setCaption(QStringLiteral("Pole :"));
    cmdTam.setCaption(QStringLiteral(">"));
    cmdZpet.setCaption(QStringLiteral("<"));
    lblZobrazeni.setCaption(QStringLiteral("Do přehledu :"));
    cmdUlozit.setCaption(QStringLiteral("Zobrazit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdTam.onClick = [this] { cmdTam_Click(); };
    cmdZpet.onClick = [this] { cmdZpet_Click(); };
    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdStorno.onClick = [this] { close(); };
    lstOd.onClick = [this] { lstOd_Click(); };
    lstDo.onClick = [this] { lstDo_Click(); };
}

// Compares the trimmed caption, so " Kvarel " gives 3000 and "Středisko" gives 1200. Any other
// field or evaluation type gets 2000.
int frmKvarelyNast::widthFor(const QString& caption) {
    const QString c = trim(caption);
    if (c == QStringLiteral("Středisko") || c == QStringLiteral("Činnost")) return 1200;
    if (c == QLatin1String("Kvarel") || c == QLatin1String("Dopad")) return 3000;
    return 2000;
}

void frmKvarelyNast::load() {
    setSize(6840, 4125);
    lstOd.clear();
    lstDo.clear();
    const auto captions = fieldCaptions();
    // The seven item fields, the evaluation types, then the rest.
    for (size_t i = 0; i < 7; ++i)
        lstOd.addItem(captions[i].caption);
    // Without an open file, or when the query fails, the type names are left out and the remaining
    // captions still follow.
    if (ctx_.st.db) {
        try {
            for (const QString& name : evaluationTypeNamesOfFirstRows(*ctx_.st.db))
                lstOd.addItem(name);
        } catch (const DbError& e) {
            showFailure(ctx_.dialogs, e, caption(), QStringLiteral("Typy hodnocení nelze načíst"));
        }
    }
    for (size_t i = 7; i < captions.size(); ++i)
        lstOd.addItem(captions[i].caption);
}

// Clearing the other list's selection keeps one selection at a time across the two lists.
void frmKvarelyNast::lstOd_Click() { lstDo.setListIndex(-1); }

void frmKvarelyNast::lstDo_Click() { lstOd.setListIndex(-1); }

void frmKvarelyNast::cmdTam_Click() {
    const QString text = lstOd.text();
    // The duplicate test compares untrimmed text, while blank entries are refused by their trimmed
    // text.
    if (lstDo.items().contains(text)) return;  // a field is chosen once
    if (!trim(text).isEmpty()) lstDo.addItem(text);
}

void frmKvarelyNast::cmdZpet_Click() {
    // No selection (−1) does nothing. Otherwise lstDo is rebuilt without the selected item,
    // keeping the order of the rest.
    const int i = lstDo.listIndex();
    if (i < 0) return;
    QStringList rest = lstDo.items();
    rest.removeAt(i);
    lstDo.clear();
    for (const QString& item : rest)
        lstDo.addItem(item);
}

void frmKvarelyNast::cmdUlozit_Click() {
    if (lstDo.items().isEmpty()) {
        ctx_.dialogs.inform(QStringLiteral("Nebylo vybráno žádné pole"), QStringLiteral("Výběr polí"),
                            Icon::Information);
        return;
    }
    QString list;
    for (const QString& item : lstDo.items())
        list += trim(item) + QLatin1Char('#') + QString::number(widthFor(item)) + QLatin1Char('#');
    ctx_.st.PrehledSloupce = trim(list);
    // Only an open overview is rebuilt; otherwise the new PrehledSloupce is used when the overview
    // is next activated.
    if (auto* overview = ctx_.forms.find<frmKvarelyGrid>(frmKvarelyGrid::kName)) overview->rebuild();
    close();
}

}  // namespace zrv
