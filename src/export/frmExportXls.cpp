/*
 * Drives the "Export do MS Excel" window. The constructor sets the captions and wires the buttons,
 * load sizes the window, and activate refills the sort and filter lists with nothing chosen.
 * Export runs through cmdExport_Click into exportCommand. That method checks the right and the
 * choice, stores the filter, reads the source, asks for confirmation, then runs ExportRun with
 * every control disabled. While the run is going, queryUnload turns a close into a stop request
 * through abort_ and ExportStorno. After a stopped run, closeAfterRun lets the view finish the
 * close.
 */
#include "export/frmExportXls.h"

#include "common/Context.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/SharedTables.h"
#include "common/Text.h"
#include "export/AnimCopyProgress.h"
#include "export/ExportRun.h"
#include "export/ExportSource.h"
#include "security/CurrentRights.h"

namespace zrv {

namespace {

// Used both as the window caption and as the title of the failure and rights messages.
const QString kTitle = QStringLiteral("Export do MS Excel");

}  // namespace

// The form is registered and shown under kName.
frmExportXls::frmExportXls(Context& ctx) : Form(kName), ctx_(ctx) {
    lblRazeni.setCaption(QStringLiteral("Řazeno podle :"));
    optVzestupne.setCaption(QStringLiteral("Vzestupně"));
    optSestupne.setCaption(QStringLiteral("Sestupně"));
    lblFiltr.setCaption(QStringLiteral("Filtr :"));
    lblNadpis.setCaption(QStringLiteral("Nadpis formuláře (nepovinný):"));
    const auto boxes = fieldBoxes();
    // The captions come from the same table that fieldBoxes uses for control names, so box i and
    // caption i always belong to the same field.
    for (int i = 0; i < kFieldBoxCount; ++i)
        boxes[i]->setCaption(QString::fromUtf8(kExportFields[i].caption));
    chkDilci.setCaption(QStringLiteral("Dílčí úkoly"));
    chkKvarelyN.setCaption(QStringLiteral("Kvarely"));
    chkDilciN.setCaption(QStringLiteral("Dílčí úkoly"));
    chkLegislativaN.setCaption(QStringLiteral("Legislativa"));
    cmdExport.setCaption(QStringLiteral("Export"));
    cmdStorno.setCaption(QStringLiteral("Storno"));

    // A typed text is emptied at once: a box holds nothing or a choice.
    cmbTrideni.onChange = [this] { cmbTrideni.setText(QString()); };
    // Storno only closes; during a run it is disabled along with every other control.
    cmbFiltr.onChange = [this] { cmbFiltr.setText(QString()); };
    cmdExport.onClick = [this] { cmdExport_Click(); };
    cmdStorno.onClick = [this] { close(); };
}

std::array<CheckBox*, kFieldBoxCount> frmExportXls::fieldBoxes() {
    std::array<CheckBox*, kFieldBoxCount> boxes{};
    for (int i = 0; i < kFieldBoxCount; ++i) {
        // A name with no direct child gives a null entry, which only the assertion in debug builds
        // catches.
        boxes[i] = findChild<CheckBox*>(QLatin1String(kExportFields[i].control), Qt::FindDirectChildrenOnly);
        Q_ASSERT(boxes[i]);
    }
    return boxes;
}

void frmExportXls::load() {
    setCaption(kTitle);
    setSize(7740, 6390);
    // optVzestupne and optSestupne share the group "poradi"; descending is the default.
    optSestupne.setValue(true);
}

// Runs on each activation, so the lists follow the current field captions and filter choices.
// Index -1 with empty text means neither a sort nor a filter is chosen.
void frmExportXls::activate() {
    QStringList sorts;
    for (const FieldCaption& c : fieldCaptions())
        sorts << c.caption;
    cmbTrideni.setItems(sorts);
    cmbTrideni.setListIndex(-1);
    cmbTrideni.setText(QString());
    QStringList filters;
    for (const FilterChoice& c : filterChoices())
        filters << c.caption;
    cmbFiltr.setItems(filters);
    cmbFiltr.setListIndex(-1);
    cmbFiltr.setText(QString());
}

// Returning false keeps the window open. The run sees abort_ through the progress object and
// ExportStorno through the shared state.
bool frmExportXls::queryUnload() {
    if (!running_) return true;
    abort_ = true;
    ctx_.st.ExportStorno = true;
    return false;
}

ExportOptions frmExportXls::options() const {
    ExportOptions o;
    // fieldBoxes is not const, but here it is only used to read the boxes.
    const auto boxes = const_cast<frmExportXls*>(this)->fieldBoxes();
    for (int i = 0; i < kFieldBoxCount; ++i)
        o.fields[i] = boxes[i]->checked();
    o.dilci = chkDilci.checked();
    o.kvarelyN = chkKvarelyN.checked();
    o.dilciN = chkDilciN.checked();
    o.legislativaN = chkLegislativaN.checked();
    o.nadpis = txtNadpis.text();
    return o;
}

// Acts on every direct child, buttons included.
void frmExportXls::setControlsEnabled(bool enabled) {
    for (Control* c : findChildren<Control*>(Qt::FindDirectChildrenOnly))
        c->setEnabled(enabled);
}

void frmExportXls::cmdExport_Click() {
    // letEventsThrough pumps events during a run, so a second click can reach this point while the
    // first run is still going.
    if (running_) return;
    try {
        exportCommand();
    } catch (const DbError& e) {
        // Only DbError is shown here; any other exception passes on to the caller.
        showFailure(ctx_.dialogs, e, kTitle, QStringLiteral("Export se nezdařil"));
    }
}

void frmExportXls::exportCommand() {
    // With no database open, Export does nothing.
    if (!ctx_.st.db) return;
    if (requireRight(ctx_.st, ctx_.dialogs, Right::Export,
                     {QStringLiteral("Nemáte oprávnění k exportu do MS Excel !"), kTitle, Icon::Exclamation,
                      Buttons::Ok, std::nullopt}) != RightCheck::Granted)
        return;
    const ExportOptions opts = options();
    // At least one sheet field or one data sheet must be ticked.
    if (!opts.anyField() && !opts.anyDataSheet()) {
        ctx_.dialogs.inform(QStringLiteral("Nebyly vybrány exportované položky"), QStringLiteral("Expor do MS Excel"));
        return;
    }
    // The filter is kept for the overview before anything is selected.
    ctx_.st.PrehledFiltr = KvarelFilter::fromCaption(cmbFiltr.text(), ctx_.st.Hranice).value_or(KvarelFilter{});
    // An unknown filter caption gives the default KvarelFilter.
    const QString sortField = fieldForCaption(trim(cmbTrideni.text()));
    // Everything the sheets show is read now, at one moment, and no lock is
    // held while the user answers.
    ExportSource source = ExportSource::read(*ctx_.st.db, ctx_.st.PrehledFiltr, sortField, !optVzestupne.value(), opts);
    // The selection is kept even when it holds no rows or the user answers No.
    selection_ = source.kvarely();

    const int n = source.count();
    if (n == 0) {
        ctx_.dialogs.inform(QStringLiteral("Stanoveným podmínkám nevyhovuje žádný záznam."),
                            QStringLiteral("0 záznamů k exportu"), Icon::Exclamation);
        return;
    }
    // One record gets its own singular wording; any other count is put into the plural text.
    const QString question =
        n == 1 ? QStringLiteral("Stanoveným podmínkám vyhovuje 1 záznam. Chcete pokračovat v exportu ?")
               : QStringLiteral("Stanoveným podmínkám vyhovuje  %1 záznamů. Chcete pokračovat v exportu ? ").arg(n);
    if (ctx_.dialogs.message({question, QStringLiteral("počet záznamů exportu"), Icon::Question, Buttons::YesNo,
                              std::nullopt}) != Answer::Yes)
        return;

    // These are set before the progress object is built, because the progress object is given
    // abort_.
    running_ = true;
    abort_ = false;
    // A Storno left from an earlier run must not stop this one.
    ctx_.st.ExportStorno = false;
    setControlsEnabled(false);
    AnimCopyProgress progress(ctx_, letEventsThrough, abort_);
    ExportRun run(ctx_, ctx_.fileDialog, source, opts, progress);
    // A writer set on the form replaces the run's own writer.
    if (writeFile) run.writeFile = writeFile;
    try {
        run.run();
    } catch (...) {
        running_ = false;
        setControlsEnabled(true);
        throw;
    }
    running_ = false;
    setControlsEnabled(true);
    // abort_ is set by queryUnload during the run. The view's closeAfterRun then finishes the
    // close that was asked for, and the window is not shown again.
    if (abort_) {
        if (closeAfterRun) closeAfterRun();
        return;
    }
    // The progress window has gone; the window under it may be another one.
    ctx_.forms.show(kName);
}

}  // namespace zrv
