/*
 * Edits one group's rights string with one check box per editor position. load takes the group
 * name from the add window or from the group list, depending on NovaSkupina, reads the group's row
 * and ticks the boxes. boxChanged keeps two rules as boxes change: the administrator box ticks and
 * disables every other box, and each code list's modify box needs its view box. OK writes the
 * ticks back as a fresh string under the administrator right, matched on both the row id read at
 * load and the trimmed name.
 */
#include "security/frmAdmiPrav.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "security/AdminWrite.h"
#include "security/RightsString.h"
#include "security/frmAdmiSkupina.h"
#include "security/frmAdmiSkupinaAdd.h"

#include <algorithm>

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Přístupová práva");

// Ties each right's position to its box member and caption; box lookup and both rules walk this
// table.
struct BoxInfo {
    Right position;
    CheckBox frmAdmiPrav::*box;
    const char* caption;
};

// In position order, which is also the order of kEditorPositions.
const BoxInfo kBoxes[] = {
    {Right::Administrator, &frmAdmiPrav::chkAdministrator, "Administrátor"},
    {Right::Overview, &frmAdmiPrav::chkAKvarely, "Kvarely"},
    {Right::TaskOverview, &frmAdmiPrav::chkADilci, "Dílčí úkoly"},
    {Right::Export, &frmAdmiPrav::chkATisk, "Tisk"},
    {Right::ModifyItem, &frmAdmiPrav::chkAMPolozka, "Položka"},
    {Right::ModifyEvaluation, &frmAdmiPrav::chkAMHodnoceni, "Hodnocení"},
    {Right::ModifyRegulationEntries, &frmAdmiPrav::chkAMPozadavek, "Požadavek"},
    {Right::ModifyProgramme, &frmAdmiPrav::chkAMProgram, "Program"},
    {Right::ModifyTasks, &frmAdmiPrav::chkAMDilci, "Dílčí úkoly"},
    {Right::ModifyNotes, &frmAdmiPrav::chkAMPoznamky, "Poznámky"},
    {Right::ModifyDocuments, &frmAdmiPrav::chkAMDokumenty, "Dokumenty"},
    {Right::Scales, &frmAdmiPrav::chkHPopis, "Popis"},
    {Right::Algorithms, &frmAdmiPrav::chkHVypocet, "Výpočet"},
    {Right::ViewCentres, &frmAdmiPrav::chkStrediska, "Střediska"},
    {Right::ModifyCentres, &frmAdmiPrav::chkStrediskaModi, "modifikovat"},
    {Right::ViewActivities, &frmAdmiPrav::chkCinnosti, "Činnosti"},
    {Right::ModifyActivities, &frmAdmiPrav::chkCinnostiModi, "modifikovat"},
    {Right::ViewComponents, &frmAdmiPrav::chkSlozky, "Složky"},
    {Right::ModifyComponents, &frmAdmiPrav::chkSlozkyModi, "modifikovat"},
    {Right::ViewMonitoring, &frmAdmiPrav::chkMonitoring, "Monitoring"},
    {Right::ModifyMonitoring, &frmAdmiPrav::chkMonitoringModi, "modifikovat"},
    {Right::ViewRegulations, &frmAdmiPrav::chkPredpisy, "Předpisy"},
    {Right::ModifyRegulations, &frmAdmiPrav::chkPredpisyModi, "modifikovat"},
    {Right::ViewSources, &frmAdmiPrav::chkZdroje, "Zdroje"},
    {Right::ModifySources, &frmAdmiPrav::chkZdrojeModi, "modifikovat"},
    {Right::ViewImpacts, &frmAdmiPrav::chkDopady, "Dopady"},
    {Right::ModifyImpacts, &frmAdmiPrav::chkDopadyModi, "modifikovat"},
    {Right::OwnSettings, &frmAdmiPrav::chkNVlastni, "Vlastní nastavení"},
    {Right::RecommendedSetting, &frmAdmiPrav::chkNDoporucene, "Doporučené nastavení"},
    {Right::DatabaseChoice, &frmAdmiPrav::chkNDatabaze, "Databáze"},
    {Right::DocumentsFolder, &frmAdmiPrav::chkNDokumenty, "Dokumenty"},
    {Right::Threshold, &frmAdmiPrav::chkNHranice, "Hranice významnosti"},
};
// One box per editor position, so fromTicks in cmdOk_Click finds a box for every position it asks
// about.
static_assert(std::size(kBoxes) == kEditorPositions.size());

// The code lists' pairs: the view box at an odd position from 31 to 43, its
// modify box at the next one.
constexpr int kFirstPair = position(Right::ViewCentres);
constexpr int kLastPair = position(Right::ModifyImpacts);
bool isViewPosition(Right r) {
    const int p = position(r);
    // Example: 35 gives (35-31)%2 == 0, a view position, while 36 does not.
    return p >= kFirstPair && p < kLastPair && (p - kFirstPair) % 2 == 0;
}
bool isModifyPosition(Right r) {
    const int p = position(r);
    // Example: 32 passes as the modify box of 31; 31 fails p > kFirstPair.
    return p > kFirstPair && p <= kLastPair && (p - kFirstPair) % 2 == 1;
}
// Used only on pair positions, where the neighbour is always a position that has a box.
Right next(Right r) { return Right(position(r) + 1); }
Right previous(Right r) { return Right(position(r) - 1); }

}  // namespace

frmAdmiPrav::frmAdmiPrav(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(kTitle);
    cmdOk.setCaption(QStringLiteral("OK"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    fraSkupina.setCaption(QStringLiteral("Skupina"));
    lblsKUPINA.setCaption(QStringLiteral("Název skupiny :"));
    txtSkupina.setLocked(true);
    fraVolby.setCaption(QStringLiteral("Volby"));
    lblKvarely.setCaption(QStringLiteral("Kvarely"));
    Label3.setCaption(QStringLiteral("Kvarely - modifikace :"));
    Label1.setCaption(QStringLiteral("Hodnocení"));
    lblCiselniky.setCaption(QStringLiteral("Číselníky"));
    Label2.setCaption(QStringLiteral("Nastavení"));
    for (const BoxInfo& b : kBoxes) {
        CheckBox& c = this->*b.box;
        c.setCaption(QString::fromUtf8(b.caption));
        // Both user clicks and setBox end in boxChanged, so every change obeys the same rules; the
        // captured box is a member and lives as long as the window.
        c.onClick = [this, &c] { boxChanged(c); };
    }
    cmdOk.onClick = [this] { cmdOk_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

// Linear search over kBoxes; it returns null for a right that has no box.
CheckBox* frmAdmiPrav::box(Right r) const {
    for (const BoxInfo& b : kBoxes)
        if (b.position == r) return const_cast<CheckBox*>(&(this->*b.box));
    return nullptr;
}

// Every box except the administrator box, in table order, for administratorRule.
std::vector<CheckBox*> frmAdmiPrav::others() const {
    std::vector<CheckBox*> result;
    for (const BoxInfo& b : kBoxes)
        if (b.position != Right::Administrator) result.push_back(box(b.position));
    return result;
}

// While a group is being added, the name comes from the add window and the row id stays -1.
// Otherwise the name and row id come from the group list's selection. A missing window gives an
// empty name, which load treats as not found.
QString frmAdmiPrav::groupName(qint64& listedRowId) const {
    listedRowId = -1;
    if (ctx_.st.NovaSkupina) {
        const auto* add = ctx_.forms.find<frmAdmiSkupinaAdd>(frmAdmiSkupinaAdd::kName);
        return add ? add->txtSkupina.text() : QString();
    }
    const auto* groups = ctx_.forms.find<frmAdmiSkupina>(frmAdmiSkupina::kName);
    if (!groups) return QString();
    listedRowId = groups->selectedRowId();
    return groups->lstSkupiny.text();
}

bool frmAdmiPrav::readGroup(const QString& name, qint64 listedRowId, QString& prava) {
    Database& db = *ctx_.st.db;
    // The row chosen in the list while it still holds the name; else the
    // name itself, a row of exactly that name before one differing only in
    // letter case.
    Rows rows = db.query(QStringLiteral("SELECT rowid, prava FROM skupiny WHERE rowid = ? AND skupina = ?"),
                         {listedRowId, name});
    // Example: if the listed row was renamed elsewhere, the first query fails. The fallback then
    // prefers a row named exactly 'Admin' over 'ADMIN' for the name 'Admin', because the binary
    // comparison sorts exact matches first.
    if (rows.isEmpty())
        rows = db.query(QStringLiteral("SELECT rowid, prava FROM skupiny WHERE skupina = ? "
                                       "ORDER BY skupina = ? COLLATE BINARY DESC, rowid LIMIT 1"),
                        {name, name});
    if (rows.isEmpty()) return false;
    // Remembered for cmdOk_Click, which updates only this row and only while it still has this
    // name.
    rowId_ = rows.value(0, 0).toLongLong();
    prava = rows.text(0, QStringLiteral("prava"));
    return true;
}

void frmAdmiPrav::load() {
    setSize(8640, 6165);
    qint64 listedRowId = -1;
    txtSkupina.setText(groupName(listedRowId));
    const QString name = trim(txtSkupina.text());
    QString prava;
    bool found = false;
    // No open file or a blank name skips the read and ends as not found.
    if (ctx_.st.db && !name.isEmpty()) {
        try {
            found = readGroup(name, listedRowId, prava);
        } catch (const DbError& e) {
            showFailure(ctx_.dialogs, e, kTitle);
            // A failed read shows the error and closes, so the window never stays open with
            // unknown ticks.
            close();
            return;
        }
    }
    if (!found) {
        // Removed by another copy while its name was still listed: there is
        // nothing to edit.
        ctx_.dialogs.inform(QStringLiteral("Skupina '") + name + QStringLiteral("' již neexistuje !"), kTitle,
                            Icon::Exclamation);
        close();
        return;
    }
    const RightsString rights(prava);
    chkAdministrator.setChecked(rights.holdsOne(Right::Administrator));
    // With the administrator box ticked this ticks and disables every other box; the loop below
    // then still sets each box to its own character.
    administratorRule();
    // Each view box before its modify box: a modify right stored without
    // its view right shows both ticked.
    for (const BoxInfo& b : kBoxes)
        if (b.position != Right::Administrator) setBox(this->*b.box, rights.holdsOne(b.position));
}

void frmAdmiPrav::setBox(CheckBox& box, bool ticked) {
    // Without a change no rules run, which ends chains such as view unticked, then modify
    // unticked.
    if (box.checked() == ticked) return;
    box.setChecked(ticked);
    boxChanged(box);
}

void frmAdmiPrav::boxChanged(CheckBox& box) {
    // A box whose rules are running is only set by the rules it starts.
    if (std::find(handling_.begin(), handling_.end(), &box) != handling_.end()) return;
    // handling_ lists the boxes whose rules are running. Example: unticking 31 runs pairRule,
    // which unticks 32; 32's own rules then change nothing more.
    handling_.push_back(&box);
    if (&box == &chkAdministrator)
        administratorRule();
    else
        pairRule(box);
    handling_.pop_back();
}

void frmAdmiPrav::administratorRule() {
    const bool ticked = chkAdministrator.checked();
    for (CheckBox* c : others()) {
        setBox(*c, ticked);
        // Unticking the administrator box unticks every other box as well, and each change runs
        // pairRule.
        c->setEnabled(!ticked);
    }
}

void frmAdmiPrav::pairRule(CheckBox& changed) {
    for (const BoxInfo& b : kBoxes) {
        if (&(this->*b.box) != &changed) continue;
        // Unticking a view box unticks its modify box; ticking a modify box ticks its view box.
        if (isViewPosition(b.position) && !changed.checked()) setBox(*box(next(b.position)), false);
        if (isModifyPosition(b.position) && changed.checked()) setBox(*box(previous(b.position)), true);
    }
}

void frmAdmiPrav::cmdOk_Click() {
    // A negative rowId_ means no row was read, so nothing is written.
    if (!ctx_.st.db || rowId_ < 0) return;
    // Disabled boxes count as they are shown.
    const RightsString rights = RightsString::fromTicks([this](Right r) { return box(r)->checked(); });
    Database& db = *ctx_.st.db;
    AdminWrite outcome = AdminWrite::NotOneRow;
    try {
        outcome = writeAsAdministrator(ctx_.st, [&] {
            // The name is matched as well: a row renamed since load changes nothing and gives
            // NotOneRow.
            return oneRow(db.execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE rowid = ? AND skupina = ?"),
                                     {rights.text(), rowId_, trim(txtSkupina.text())}));
        });
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, kTitle);
        return;
    }
    // Only a lost right is reported; on NotOneRow the window simply stays open.
    if (outcome == AdminWrite::NotAllowed) refuseAdministration(ctx_.dialogs, kTitle);
    // The rights take effect at every copy's next tick.
    if (outcome == AdminWrite::Done) close();
}

void frmAdmiPrav::cmdStorno_Click() { close(); }

}  // namespace zrv
