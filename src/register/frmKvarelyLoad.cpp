// Loading of the record window: set-up for the action, and for an existing
// kvarel every control and the loaded copy from its row.
#include "common/Context.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Dialogs.h"
#include "common/Text.h"
#include "evaluation/EvaluationTypeNames.h"
#include "evaluation/NumberText.h"
#include "register/KvarelDocuments.h"
#include "register/frmKvarely.h"

namespace zrv {

namespace {

const QString kTitle = QStringLiteral("Kvarely");
// The largest value that fits the int16_t KvarId; a new kvarel would exceed it.
constexpr int kMaxKvarelId = 32767;

// The window caption and save-button caption for one action.
struct ActionLook {
    WindowAction action;
    const char* caption;
    const char* button;  // null: hidden
};

// An action missing from this table leaves look null, and load closes the window.
const ActionLook kActions[] = {
    {WindowAction::Novy, "Kvarely (Nový záznam)", "Uložit"},
    {WindowAction::Upravit, "Kvarely (Upravit záznam)", "Uložit"},
    {WindowAction::Vymazat, "Kvarely (Vymazat záznam)", "Vymazat"},
    {WindowAction::Zobrazit, "Kvarely (Zobrazit záznam)", nullptr},
};

// The overview's grid and the column that holds the kvarel's number.
const QString kOverviewName = QStringLiteral("frmKvarelyGrid");
const QString kOverviewGrid = QStringLiteral("grdKvar");

// The number of the overview's current row (column 0 becomes current), or
// the empty text when there is no overview or no row.
QString overviewNumber(Context& ctx) {
    // Found by name and checked with qobject_cast. A missing overview or a control that is not a
    // Grid gives null and so the empty text.
    Form* overview = ctx.forms.find(kOverviewName);
    auto* grid = overview ? qobject_cast<Grid*>(overview->control(kOverviewGrid)) : nullptr;
    if (!grid || grid->rows() == 0) return QString();
    // Makes column 0 current so currentText reads the number cell of the current row.
    grid->setCol(0);
    // A current row among the fixed header rows means no kvarel row is selected.
    if (grid->row() < grid->fixedRows()) return QString();
    return trim(grid->currentText());
}

// Builds the text as the label, three spaces, the trimmed user, two spaces and the formatted date;
// a date that is not set gives whatever formatDate makes of it, trimmed.
QString auditPanel(const QString& label, const Rows& row, const char* who, const char* day) {
    return label + QStringLiteral("   ") + trim(row.text(0, who)) + QStringLiteral("  ") +
           trim(formatDate(fromDbDate(row.value(0, day))));
}

void warn(Context& ctx, const QString& text) {
    ctx.dialogs.message({text, kTitle, Icon::Exclamation, Buttons::Ok, std::nullopt});
}

}  // namespace

void frmKvarely::load() {
    AppState& st = ctx_.st;
    st.HodnComboAktivni = false;
    st.KvarOtevren = true;
    setPosition(0, 0);
    setSize(8655, 6510);
    selectTab(1);
    // Reset so that no legislation entries of a previously shown kvarel survive into this one.
    entries = RegulationEntries{};
    setupTaskGrid();

    action_ = windowAction(st.KvarAkce);
    const ActionLook* look = nullptr;
    for (const ActionLook& a : kActions)
        if (action_ == a.action) look = &a;
    if (!look || !st.db) {
        close();  // nothing to show without an action or an open file
        return;
    }
    setCaption(QString::fromUtf8(look->caption));
    if (look->button)
        cmdUlozit.setCaption(QString::fromUtf8(look->button));
    else
        cmdUlozit.setVisible(false);

    try {
        Database& db = *st.db;
        // New kvarel: the number is max(id) + 1, or 1 in an empty table. Example: max 41 gives 42.
        // At max 32767 the window refuses before the int16_t cast could wrap.
        if (action_ == WindowAction::Novy) {
            optVazbaN.setValue(true);
            fillEvaluationLabels(evaluationTypeCount(db));
            pocetZaznamu = 0;
            showEntry(0);
            const QVariant max = db.scalar(QStringLiteral("SELECT max(id) FROM kvarely"));
            if (!max.isNull() && max.toInt() >= kMaxKvarelId) {
                warn(ctx_, QStringLiteral("Registr kvarelů je plný: kvarel s číslem vyšším než 32767 nelze založit !"));
                close();
                return;
            }
            st.KvarId = int16_t(max.isNull() ? 1 : max.toInt() + 1);
            st.DatumTermin = QDate();
            st.DatumSplneno = QDate();
            hasKvarel_ = true;
            return;
        }

        // Kept false while the controls are filled; it is set true only at the end of a complete
        // load.
        st.KvarCombaAktivni = false;
        const QString cell = overviewNumber(ctx_);
        bool ok = false;
        const int number = cell.toInt(&ok);
        // The cell must be a number within the int16_t range; anything else closes the window with
        // a warning.
        if (cell.isEmpty() || !ok || number < -32768 || number > kMaxKvarelId) {
            // Nothing to open: the window does not keep a previous kvarel's number.
            warn(ctx_, QStringLiteral("V přehledu není vybrán žádný kvarel !"));
            close();
            return;
        }
        // With ORDER BY rowid, row 0 is the first-inserted row if the id occurs more than once.
        const Rows row = db.query(QStringLiteral("SELECT * FROM kvarely WHERE id = ? ORDER BY rowid"), {number});
        if (row.isEmpty()) {
            warn(ctx_, QStringLiteral("Vybraný kvarel již v databázi neexistuje !"));
            close();
            return;
        }
        st.KvarId = int16_t(number);
        const int types = evaluationTypeCount(db);

        loaded_.id = int16_t(row.value(0, "id").toInt());
        const std::pair<QString LoadedKvarel::*, const char*> itemFields[] = {{&LoadedKvarel::stredisko, "stredisko"},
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
        // Copies the eleven text columns into loaded_ through the member pointers; the controls
        // are set from these copies.
        for (const auto& [member, field] : itemFields)
            loaded_.*member = row.text(0, field);
        cmbStredisko.setText(loaded_.stredisko);
        cmbCinnost.setText(loaded_.cinnost);
        cmbSlozka.setText(loaded_.slozka);
        txtKvarel.setText(loaded_.kvarel);
        cmbDopad.setText(loaded_.dopad);
        cmbMonitoring.setText(loaded_.monitoring);

        loaded_.vazba = fromDbBool(row.value(0, "vazba"));
        (loaded_.vazba ? optVazbaA : optVazbaN).setValue(true);

        fillEvaluationLabels(types);
        for (int i = 1; i <= 10; ++i) {
            // Evaluation slots above the type count stay empty. Their combo boxes were hidden by
            // fillEvaluationLabels and are not set.
            loaded_.hodnoceni[i] = i <= types ? trim(row.text(0, QStringLiteral("hodnoceni%1").arg(i))) : QString();
            if (i <= types) cmbHodnoceni[i]->setText(loaded_.hodnoceni[i]);
        }
        const QVariant klasifikace = row.value(0, "klasifikace");
        // A null klasifikace becomes the empty text, not "0", so a kvarel that was never
        // classified stays blank.
        loaded_.klasifikace = klasifikace.isNull() ? QString() : numberText(klasifikace.toDouble());
        txtKlasifikace.setText(loaded_.klasifikace);

        const Rows legislativa = db.query(
            QStringLiteral("SELECT predpis, paragraf, odstavec, pozadavek FROM legislativa WHERE id_kvarelu = ? "
                           "ORDER BY rowid"),
            {number});
        // At most kMaxEntries entries are loaded, into slots 1..pocetZaznamu; database row n − 1
        // goes to slot n.
        pocetZaznamu = int16_t(qMin(legislativa.count(), kMaxEntries));
        for (int n = 1; n <= pocetZaznamu; ++n) {
            entries.predpis[n] = legislativa.text(n - 1, "predpis");
            entries.paragraf[n] = legislativa.text(n - 1, "paragraf");
            entries.odstavec[n] = legislativa.text(n - 1, "odstavec");
            entries.pozadavek[n] = legislativa.text(n - 1, "pozadavek");
        }
        // A copy of the entries as loaded, taken before the user can edit them.
        loadedEntries_ = entries;
        // Shows the first entry, or entry 0 when the kvarel has none.
        showEntry(pocetZaznamu > 0 ? 1 : 0);

        txtCil.setText(loaded_.cil);
        txtCilovaH.setText(loaded_.hodnota);
        cmbZdroje.setText(loaded_.zdroje);
        txtZodpovida.setText(loaded_.vlastnik);

        st.DatumTermin = fromDbDate(row.value(0, "termin"));
        medTermin.setText(dateBoxText(st.DatumTermin));
        loaded_.termin = formatDate(st.DatumTermin);
        st.DatumSplneno = fromDbDate(row.value(0, "splneno"));
        medSplneno.setText(dateBoxText(st.DatumSplneno));
        loaded_.splneno = dateBoxText(st.DatumSplneno);

        txtPoznamky.setText(loaded_.poznamky);

        lstDokumenty.clear();
        loaded_.dokumenty = trim(row.text(0, "dokumenty"));
        for (const QString& name : parseDocuments(loaded_.dokumenty))
            lstDokumenty.addItem(name);

        // Panel 1 shows who created the row and when; panel 2 shows the last change.
        stbKvar.setPanelWidth(1, 4200);
        stbKvar.setPanelWidth(2, 4800);
        stbKvar.setPanelText(1, auditPanel(QStringLiteral("Založil:"), row, "nuzivatel", "ndatum"));
        stbKvar.setPanelText(2, auditPanel(QStringLiteral("Poslední úprava:"), row, "muzivatel", "mdatum"));
        hasKvarel_ = true;
        st.KvarCombaAktivni = true;
        // Locking comes after all values are set and KvarCombaAktivni is on, so filling the
        // controls is unaffected.
        if (isReadOnly(action_)) lockForReadOnly();

        // The warning comes after the window is fully filled. entriesTruncated_ records that only
        // the first kMaxEntries are shown.
        if (legislativa.count() > kMaxEntries) {
            entriesTruncated_ = true;
            warn(ctx_, QStringLiteral("Kvarel má uloženo %1 záznamů legislativy; okno zobrazí prvních %2. "
                                      "Záznamy legislativy tohoto kvarelu nelze v okně měnit.")
                           .arg(legislativa.count())
                           .arg(kMaxEntries));
        }
    } catch (const DbError& e) {
        // Any engine failure during loading closes the window, including a failure after some
        // controls were already filled.
        ctx_.dialogs.message(
            {QStringLiteral("Kvarel nelze načíst: ") + e.message(), kTitle, Icon::Critical, Buttons::Ok, std::nullopt});
        close();
    }
}

// Captions come from names in order; if there are fewer names than typeCount, a visible label gets
// the empty caption. Controls above typeCount are hidden; none is made visible here.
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

// One header row with four columns; column 0 gets width 1 and so stays hidden.
void frmKvarely::setupTaskGrid() {
    grdUkoly.setSize(1, 4);
    const std::pair<const char*, int> columns[] = {{"", 1}, {"Termín", 900}, {"Zodpovídá", 2000}, {"Úkol", 12000}};
    for (int c = 0; c < 4; ++c) {
        grdUkoly.setText(0, c, QString::fromUtf8(columns[c].first));
        grdUkoly.setColWidth(c, columns[c].second);
    }
}

// Combo and text boxes are locked rather than disabled, so their text stays readable. The options,
// date boxes and entry buttons are disabled outright.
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
