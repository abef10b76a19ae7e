/*
 * Runs the overview window. load shapes the grid as 30 blank columns and clears filledSinceLoad_.
 * activate and "Obnovit" refill it through rebuild. keepLayoutAndSort, run by "Obnovit" and on
 * unload, copies the header, sort box and direction back into AppState. PrehledPotlacitZmenu
 * shields the Change handlers while activate sets the sort box itself. PrehledRadekAktivni stops
 * the status lookup while the header is being read.
 */
#include "register/frmKvarelyGrid.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/SettingsStore.h"
#include "common/Text.h"
#include "register/NaplnPrehled.h"
#include "register/frmKvarelyNast.h"
#include "register/frmKvarelyNastUloz.h"
#include "shell/PopupHandover.h"

#include <algorithm>

namespace zrv {

namespace {
// Prefix of status panel 1; showStatus appends the parts of the status joined by " / ".
const QString kStatusHead = QStringLiteral("Status kvarelu : ");
}

frmKvarelyGrid::frmKvarelyGrid(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(QStringLiteral("Kvarely - přehled"));
    lblTrideni.setCaption(QStringLiteral("Třídění podle :"));
    optVzestupne.setCaption(QStringLiteral("Vzestupně"));
    optSestupne.setCaption(QStringLiteral("Sestupně"));
    lblFiltr.setCaption(QStringLiteral("Zobrazit :"));
    cmdObnovit.setCaption(QStringLiteral("Obnovit"));
    cmdVyber.setCaption(QStringLiteral("Výběr polí"));
    cmdNastaveni.setCaption(QStringLiteral("Nastavení"));

    cmdObnovit.onClick = [this] { cmdObnovit_Click(); };
    cmdVyber.onClick = [this] { cmdVyber_Click(); };
    cmdNastaveni.onClick = [this] { cmdNastaveni_Click(); };
    cmbTrideni.onClick = [this] { cmbTrideni_Click(); };
    cmbTrideni.onChange = [this] { cmbTrideni_Change(); };
    cmbFiltr.onChange = [this] { cmbFiltr_Change(); };
    optVzestupne.onClick = [this] { optSmer_Click(); };
    optSestupne.onClick = [this] { optSmer_Click(); };
    grdKvar.onRowColChange = [this] { grdKvar_RowColChange(); };
    grdKvar.onMouseUp = [this](int button, int, int) { grdKvar_MouseUp(button); };
}

// Example for the load size 9150 × 4230: grid 9035 × 1730, frameTop 1830, nastaveniTop 1930,
// vyberTop 1830 + 787 − 187 + 50 = 2480 (integer halves). Below 2400 of height every top is 0.
frmKvarelyGrid::Placement frmKvarelyGrid::placementFor(int w, int h) {
    constexpr int frameHeight = 1575;
    constexpr int buttonHeight = 375;
    const int frameTop = std::max(0, h - 2400);
    return {std::max(0, w - 115), std::max(0, h - 2500), frameTop, frameTop + 100,
            frameTop + frameHeight / 2 - buttonHeight / 2 + 50};
}

void frmKvarelyGrid::load() {
    setSize(9150, 4230);
    setPosition(0, 0);
    grdKvar.setFixedRows(1);
    grdKvar.setSize(1, kColumnsAtLoad);
    grdKvar.setCurrent(0, 0);
    grdKvar.setText(0, 0, QString());
    // Width 1 hides column 0, which holds the kvarel's number; showStatus and the record window
    // still read it.
    grdKvar.setColWidth(0, 1);
    for (int c = 1; c < kColumnsAtLoad; ++c)
        grdKvar.setColWidth(c, kDefaultColumnWidth);
    filledSinceLoad_ = false;
}

bool frmKvarelyGrid::rebuild() {
    try {
        const AppState& st = ctx_.st;
        const OverviewQuery query{st.PrehledSloupce, st.PrehledFiltr, st.PrehledTrideni, st.PrehledVzestupne};
        // A false result leaves filledSinceLoad_ untouched, so writeHeaderBack keeps skipping the
        // columns from loading.
        if (!NaplnPrehled(ctx_.st, grdKvar, query)) return false;
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, caption(), QStringLiteral("Přehled kvarelů nelze načíst"));
        return false;
    }
    filledSinceLoad_ = true;
    return true;
}

void frmKvarelyGrid::activate() {
    AppState& st = ctx_.st;
    // A blank layout is replaced before the rebuild so the grid gets columns to show.
    if (isBlank(st.PrehledSloupce)) st.PrehledSloupce = kDefaultColumnList;
    rebuild();

    QStringList captions;
    for (const FieldCaption& f : fieldCaptions())
        captions << f.caption;
    cmbTrideni.clear();
    cmbTrideni.setItems(captions);
    QStringList filters;
    for (const FilterChoice& f : filterChoices())
        filters << f.caption;
    cmbFiltr.clear();
    cmbFiltr.setItems(filters);

    // Raised so that cmbTrideni_Change does not blank the text set here; it is lowered right
    // after.
    st.PrehledPotlacitZmenu = true;
    cmbTrideni.setText(st.PrehledTrideni);
    st.PrehledPotlacitZmenu = false;
    // False clears "Vzestupně" alone: both options may be off.
    optVzestupne.setValue(st.PrehledVzestupne);
}

QString frmKvarelyGrid::headerColumnList() {
    QVector<ColumnSpec> columns;
    grdKvar.setRow(0);
    for (int c = 1; c < grdKvar.cols(); ++c) {
        grdKvar.setCol(c);
        const int w = grdKvar.colWidth(c);
        // A negative width is stored as kDefaultColumnWidth, so the list never carries a negative
        // number.
        columns.push_back({grdKvar.text(0, c), w < 0 ? kDefaultColumnWidth : w});
    }
    return formatColumnList(columns);
}

void frmKvarelyGrid::writeHeaderBack() {
    // A failed rebuild leaves the columns of loading in the grid: they must
    // not replace the stored layout.
    if (!filledSinceLoad_) return;
    ctx_.st.PrehledSloupce = headerColumnList();
    ctx_.settings.write(keys::prehled, ctx_.st.PrehledSloupce);
}

void frmKvarelyGrid::keepLayoutAndSort() {
    AppState& st = ctx_.st;
    // Off while the header is read, because headerColumnList moves the current cell.
    // grdKvar_RowColChange then returns at once instead of querying the database.
    st.PrehledRadekAktivni = false;
    writeHeaderBack();
    st.PrehledTrideni = cmbTrideni.text();
    st.PrehledVzestupne = optVzestupne.value();
    st.PrehledRadekAktivni = true;
}

void frmKvarelyGrid::cmdObnovit_Click() {
    keepLayoutAndSort();
    // A caption that fromCaption does not recognise keeps the previous PrehledFiltr; the rebuild
    // runs either way.
    if (auto f = KvarelFilter::fromCaption(cmbFiltr.text(), ctx_.st.Hranice)) ctx_.st.PrehledFiltr = *f;
    rebuild();
}

void frmKvarelyGrid::unload() { keepLayoutAndSort(); }

void frmKvarelyGrid::cmdVyber_Click() { ctx_.forms.showModal(frmKvarelyNast::kName); }

void frmKvarelyGrid::cmdNastaveni_Click() { ctx_.forms.showModal(frmKvarelyNastUloz::kName); }

void frmKvarelyGrid::cmbTrideni_Click() { ctx_.st.PrehledTrideni = cmbTrideni.text(); }

void frmKvarelyGrid::cmbTrideni_Change() {
    // Any change outside activate's guard wipes the text, so typed words never stay. Only a list
    // pick reaches PrehledTrideni, through cmbTrideni_Click.
    if (!ctx_.st.PrehledPotlacitZmenu) cmbTrideni.setText(QString());
}

void frmKvarelyGrid::cmbFiltr_Change() {
    if (!ctx_.st.PrehledPotlacitZmenu) cmbFiltr.setText(QString());
}

void frmKvarelyGrid::optSmer_Click() { ctx_.st.PrehledVzestupne = optVzestupne.value(); }

void frmKvarelyGrid::grdKvar_MouseUp(int button) { showGridPopup(ctx_, *this, QStringLiteral("mnuKvarGrd"), button); }

void frmKvarelyGrid::grdKvar_RowColChange() {
    if (!ctx_.st.PrehledRadekAktivni) return;
    try {
        showStatus();
    } catch (const DbError&) {
        // The kvarel cannot be read just now: the status text stays.
    }
}

void frmKvarelyGrid::showStatus() {
    const AppState& st = ctx_.st;
    // No database, a row outside the grid or a grid without columns leaves the status text as it
    // was.
    if (!st.db || grdKvar.row() < 0 || grdKvar.row() >= grdKvar.rows() || grdKvar.cols() < 1) return;
    const QString cell = trim(grdKvar.text(grdKvar.row(), 0));
    bool number = false;
    const qlonglong id = cell.toLongLong(&number);
    // A blank or non-numeric cell, such as a row with no kvarel, changes nothing.
    if (cell.isEmpty() || !number) return;
    const Rows r = st.db->query(
        QStringLiteral("SELECT klasifikace, splneno, vazba, cil FROM kvarely WHERE id=? ORDER BY rowid LIMIT 1"), {id});
    // A kvarel deleted by another copy since the rebuild: nothing to tell.
    if (r.isEmpty()) return;
    const QVariant klas = r.value(0, 0);
    const bool vazba = fromDbBool(r.value(0, 2));
    QStringList parts;
    // Example: klasifikace 0, splneno null, vazba false, cil blank gives "neurčitelná významnost /
    // nesplněný". A null klasifikace adds no significance part.
    if (!klas.isNull() && klas.toDouble() == 0) parts << QStringLiteral("neurčitelná významnost");
    parts << (r.value(0, 1).isNull() ? QStringLiteral("nesplněný") : QStringLiteral("splněný"));
    // vazba alone makes the kvarel "významný". Otherwise klasifikace must reach Hranice; for
    // example, 12 with Hranice 10 qualifies.
    if (vazba || (!klas.isNull() && klas.toDouble() >= st.Hranice)) parts << QStringLiteral("významný");
    if (!trim(r.text(0, QStringLiteral("cil"))).isEmpty()) parts << QStringLiteral("program");
    if (vazba) parts << QStringLiteral("vazba");
    stbGrid.setPanelText(1, kStatusHead + parts.join(QStringLiteral(" / ")));
}

}  // namespace zrv
