// Loading of the record window: set-up for the action, and for an existing
// kvarel every control and the loaded copy from its row.
#include "common/Context.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "evaluation/EvaluationTypeNames.h"
#include "evaluation/NumberText.h"
#include "register/frmKvarelyGrid.h"
#include "register/record/KvarelDocuments.h"
#include "register/record/KvarelNumber.h"
#include "register/record/frmKvarely.h"

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Kvarely");

// The overview's grid and the column that holds the kvarel's number.
const QString kOverviewGrid = QStringLiteral("grdKvar");

// The number of the overview's current row (column 0 becomes current), or
// the empty text when there is no overview or no row.
QString overviewNumber(Context& ctx) {
    Form* overview = ctx.forms.find(frmKvarelyGrid::kName);
    auto* grid = overview ? qobject_cast<Grid*>(overview->control(kOverviewGrid)) : nullptr;
    if (!grid || grid->rows() == 0) return QString();
    grid->setCol(0);
    if (grid->row() < grid->fixedRows()) return QString();
    return trim(grid->currentText());
}

QString auditPanel(const QString& label, const Rows& row, const char* who, const char* day) {
    return label + QStringLiteral("   ") + trim(row.text(0, who)) + QStringLiteral("  ") +
           trim(formatDate(fromDbDate(row.value(0, day))));
}

void warn(Context& ctx, const QString& text) { ctx.dialogs.inform(text, kTitle, Icon::Exclamation); }

}  // namespace

LoadedKvarel readLoadedKvarel(const Rows& rows, int evaluationTypes, int row) {
    LoadedKvarel k;
    k.id = int16_t(rows.value(row, "id").toInt());
    if (const int rowid = rows.columnIndex(QStringLiteral("rowid")); rowid >= 0)
        k.rowNumber = rows.value(row, rowid).toLongLong();
    const std::pair<QString LoadedKvarel::*, const char*> texts[] = {{&LoadedKvarel::stredisko, "stredisko"},
                                                                     {&LoadedKvarel::cinnost, "cinnost"},
                                                                     {&LoadedKvarel::slozka, "slozka"},
                                                                     {&LoadedKvarel::kvarel, "kvarel"},
                                                                     {&LoadedKvarel::dopad, "dopad"},
                                                                     {&LoadedKvarel::monitoring, "monitoring"},
                                                                     {&LoadedKvarel::cil, "cil"},
                                                                     {&LoadedKvarel::hodnota, "hodnota"},
                                                                     {&LoadedKvarel::zdroje, "zdroje"},
                                                                     {&LoadedKvarel::vlastnik, "vlastnik"},
                                                                     {&LoadedKvarel::poznamky, "poznamky"}};
    for (const auto& [member, field] : texts)
        k.*member = rows.text(row, field);
    k.vazba = fromDbBool(rows.value(row, "vazba"));
    for (int i = 1; i <= 10; ++i)
        k.hodnoceni[i] = i <= evaluationTypes ? trim(rows.text(row, QStringLiteral("hodnoceni%1").arg(i))) : QString();
    const QVariant klasifikace = rows.value(row, "klasifikace");
    k.klasifikace = klasifikace.isNull() ? QString() : numberText(klasifikace.toDouble());
    k.termin = formatDate(fromDbDate(rows.value(row, "termin")));
    k.splneno = dateBoxText(fromDbDate(rows.value(row, "splneno")));
    k.dokumenty = trim(rows.text(row, "dokumenty"));
    k.nuzivatel = rows.value(row, "nuzivatel");
    k.ndatum = rows.value(row, "ndatum");
    k.changeStamped = !rows.value(row, "muzivatel").isNull() || !rows.value(row, "mdatum").isNull();
    return k;
}

void frmKvarely::load() {
    AppState& st = ctx_.st;
    st.HodnComboAktivni = false;
    st.KvarOtevren = true;
    setPosition(0, 0);
    setSize(8655, 6510);
    selectTab(1);
    entries = RegulationEntries{};
    setupTaskGrid();

    action_ = windowAction(st.KvarAkce);
    const ActionLook* look = actionLook(action_);
    if (!look || !st.db) {
        close();  // nothing to show without an action or an open file
        return;
    }
    setCaption(kTitle + QString::fromUtf8(look->captionSuffix));
    if (look->button)
        cmdUlozit.setCaption(QString::fromUtf8(look->button));
    else
        cmdUlozit.setVisible(false);

    try {
        const bool loaded = action_ == WindowAction::Novy ? loadNew(*st.db) : loadExisting(*st.db);
        if (!loaded) close();
    } catch (const DbError& e) {
        // Nothing is shown, and so nothing saved, from a half-read kvarel.
        showFailure(ctx_.dialogs, e, kTitle, QStringLiteral("Kvarel nelze načíst"));
        close();
    }
}

// A new kvarel: empty controls and the next free number reserved for the
// tasks added before the save.
bool frmKvarely::loadNew(Database& db) {
    AppState& st = ctx_.st;
    optVazbaN.setValue(true);
    pocetZaznamu = 0;
    showEntry(0);
    // The number of evaluation types, their names on the labels and the next
    // number are read at one moment: another copy's scales save in between
    // would label the grades with the types of two saves.
    Database::ReadTransaction moment(db);
    fillEvaluationLabels(evaluationTypeCount(db));
    const std::optional<int> next = nextKvarelNumber(db);
    moment.end();
    if (!next) {
        tellRegisterFull(ctx_.dialogs, kTitle);
        return false;
    }
    st.KvarId = int16_t(*next);
    st.DatumTermin = QDate();
    st.DatumSplneno = QDate();
    hasKvarel_ = true;
    return true;
}

// The kvarel of the overview's current row, its regulation entries and its
// audit panels; locked for "vymazat" and "zobrazit".
bool frmKvarely::loadExisting(Database& db) {
    AppState& st = ctx_.st;
    st.KvarCombaAktivni = false;
    const QString cell = overviewNumber(ctx_);
    bool ok = false;
    const int number = cell.toInt(&ok);
    if (cell.isEmpty() || !ok || number < -32768 || number > kMaxKvarelId) {
        // Nothing to open: the window does not keep a previous kvarel's number.
        warn(ctx_, QStringLiteral("V přehledu není vybrán žádný kvarel !"));
        return false;
    }
    // The row, the evaluation types that label its grades and its regulation
    // entries are read at one moment: another copy's save in between would
    // show (and this window's save would store) a row of one save with
    // entries or labels of another.
    Database::ReadTransaction moment(db);
    const Rows row = db.query(QStringLiteral("SELECT rowid, * FROM kvarely WHERE id = ? ORDER BY rowid"), {number});
    if (row.isEmpty()) {
        moment.end();
        warn(ctx_, QStringLiteral("Vybraný kvarel již v databázi neexistuje !"));
        return false;
    }
    st.KvarId = int16_t(number);
    const int types = evaluationTypeCount(db);
    loaded_ = readLoadedKvarel(row, types);
    st.DatumTermin = fromDbDate(row.value(0, "termin"));
    st.DatumSplneno = fromDbDate(row.value(0, "splneno"));
    showKvarel(types);
    loadEntries(db, number);
    moment.end();

    stbKvar.setPanelWidth(1, 4200);
    stbKvar.setPanelWidth(2, 4800);
    stbKvar.setPanelText(1, auditPanel(QStringLiteral("Založil:"), row, "nuzivatel", "ndatum"));
    stbKvar.setPanelText(2, auditPanel(QStringLiteral("Poslední úprava:"), row, "muzivatel", "mdatum"));
    hasKvarel_ = true;
    st.KvarCombaAktivni = true;
    if (isReadOnly(action_)) lockForReadOnly();
    if (entriesTruncated_)
        warn(ctx_, QStringLiteral("Kvarel má uloženo %1 záznamů legislativy; okno zobrazí prvních %2. "
                                  "Záznamy legislativy tohoto kvarelu nelze v okně měnit.")
                       .arg(storedEntries_)
                       .arg(kMaxEntries));
    return true;
}

// The controls of every tab but the regulation entries, from the loaded copy
// and the two dates.
void frmKvarely::showKvarel(int evaluationTypes) {
    const AppState& st = ctx_.st;
    const LoadedKvarel& k = loaded_;
    cmbStredisko.setText(k.stredisko);
    cmbCinnost.setText(k.cinnost);
    cmbSlozka.setText(k.slozka);
    txtKvarel.setText(k.kvarel);
    cmbDopad.setText(k.dopad);
    cmbMonitoring.setText(k.monitoring);
    (k.vazba ? optVazbaA : optVazbaN).setValue(true);

    fillEvaluationLabels(evaluationTypes);
    for (int i = 1; i <= evaluationTypes && i <= 10; ++i)
        cmbHodnoceni[i]->setText(k.hodnoceni[i]);
    txtKlasifikace.setText(k.klasifikace);

    txtCil.setText(k.cil);
    txtCilovaH.setText(k.hodnota);
    cmbZdroje.setText(k.zdroje);
    txtZodpovida.setText(k.vlastnik);
    medTermin.setText(dateBoxText(st.DatumTermin));
    medSplneno.setText(dateBoxText(st.DatumSplneno));

    txtPoznamky.setText(k.poznamky);
    lstDokumenty.clear();
    for (const QString& name : parseDocuments(k.dokumenty))
        lstDokumenty.addItem(name);
}

// The first kMaxEntries rows of legislativa, in the order they were stored.
void frmKvarely::loadEntries(Database& db, int number) {
    const Rows legislativa =
        db.query(QStringLiteral("SELECT predpis, paragraf, odstavec, pozadavek FROM legislativa WHERE id_kvarelu = ? "
                                "ORDER BY rowid"),
                 {number});
    pocetZaznamu = int16_t(qMin(legislativa.count(), kMaxEntries));
    for (int n = 1; n <= pocetZaznamu; ++n) {
        entries.predpis[n] = legislativa.text(n - 1, "predpis");
        entries.paragraf[n] = legislativa.text(n - 1, "paragraf");
        entries.odstavec[n] = legislativa.text(n - 1, "odstavec");
        entries.pozadavek[n] = legislativa.text(n - 1, "pozadavek");
    }
    loadedEntries_ = entries;
    showEntry(pocetZaznamu > 0 ? 1 : 0);
    storedEntries_ = legislativa.count();
    entriesTruncated_ = storedEntries_ > kMaxEntries;
}

void frmKvarely::fillEvaluationLabels(int typeCount) {
    const QStringList names = evaluationTypeNamesOfFirstRows(*ctx_.st.db);
    for (int i = 1; i <= 10; ++i) {
        if (i <= typeCount) {
            lblHodnoceni[i]->setCaption(names.value(i - 1));
        } else {
            cmbHodnoceni[i]->setVisible(false);
            lblHodnoceni[i]->setVisible(false);
        }
    }
}

void frmKvarely::setupTaskGrid() {
    grdUkoly.setSize(1, 4);
    const std::pair<const char*, int> columns[] = {{"", 1}, {"Termín", 900}, {"Zodpovídá", 2000}, {"Úkol", 12000}};
    for (int c = 0; c < 4; ++c) {
        grdUkoly.setText(0, c, QString::fromUtf8(columns[c].first));
        grdUkoly.setColWidth(c, columns[c].second);
    }
}

void frmKvarely::lockForReadOnly() {
    for (ComboBox* c : {&cmbStredisko, &cmbCinnost, &cmbSlozka, &cmbDopad, &cmbMonitoring, &cmbPredpis, &cmbZdroje})
        c->setLocked(true);
    for (int i = 1; i <= 10; ++i)
        cmbHodnoceni[i]->setLocked(true);
    for (TextBox* t : {&txtKvarel, &txtKlasifikace, &txtParagraf, &txtOdstavec, &txtPozadavek, &txtCil, &txtCilovaH,
                       &txtZodpovida, &txtPoznamky})
        t->setLocked(true);
    for (Control* c :
         std::initializer_list<Control*>{&optVazbaA, &optVazbaN, &medTermin, &medSplneno, &cmdPridat, &cmdOdebrat})
        c->setEnabled(false);
}

}  // namespace zrv
