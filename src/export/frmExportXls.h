// The export window "Export do MS Excel": the fields of the formatted sheet,
// the partial-task table, the data sheets, the filter and the order. Export
// checks the choice and the right, writes the filter into PrehledFiltr,
// selects and counts the kvarely, asks, and runs the export. The selection
// stays until the next Export.
#pragma once

#include "common/Controls.h"
#include "common/Database.h"
#include "common/Form.h"
#include "export/ExportOptions.h"
#include "export/ExportRun.h"

#include <array>
#include <functional>
#include <optional>

namespace zrv {

struct Context;

class frmExportXls : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmExportXls");
    explicit frmExportXls(Context& ctx);

    void load() override;
    void activate() override;
    // Closing during a run stops the run first (nothing is written).
    bool queryUnload() override;

    void cmdExport_Click();

    // Installed by the view: lets pending input through during a run.
    std::function<void()> letEventsThrough;
    // Asked by the view after a run that a closing request stopped.
    std::function<void()> closeAfterRun;
    // In place of the workbook writer when set (a test's slow stand-in).
    ExportRun::Writer writeFile;

    bool running() const { return running_; }
    // The selection of the last Export that got as far as selecting.
    const std::optional<Rows>& selection() const { return selection_; }
    ExportOptions options() const;

    Label lblRazeni{this, QStringLiteral("lblRazeni")};
    ComboBox cmbTrideni{this, QStringLiteral("cmbTrideni")};
    OptionButton optVzestupne{this, QStringLiteral("optVzestupne"), QStringLiteral("poradi")};
    OptionButton optSestupne{this, QStringLiteral("optSestupne"), QStringLiteral("poradi")};
    Label lblFiltr{this, QStringLiteral("lblFiltr")};
    ComboBox cmbFiltr{this, QStringLiteral("cmbFiltr")};

    Label lblNadpis{this, QStringLiteral("lblNadpis")};
    TextBox txtNadpis{this, QStringLiteral("txtNadpis")};
    CheckBox chkStredisko{this, QStringLiteral("chkStredisko")};
    CheckBox chkCinnost{this, QStringLiteral("chkCinnost")};
    CheckBox chkSlozka{this, QStringLiteral("chkSlozka")};
    CheckBox chkKvarel{this, QStringLiteral("chkKvarel")};
    CheckBox chkDopad{this, QStringLiteral("chkDopad")};
    CheckBox chkMonitoring{this, QStringLiteral("chkMonitoring")};
    CheckBox chkVazba{this, QStringLiteral("chkVazba")};
    CheckBox chkVyznamnost{this, QStringLiteral("chkVyznamnost")};
    CheckBox chkHodnoceni{this, QStringLiteral("chkHodnoceni")};
    CheckBox chkPredpis{this, QStringLiteral("chkPredpis")};
    CheckBox chkParagraf{this, QStringLiteral("chkParagraf")};
    CheckBox chkOdstavec{this, QStringLiteral("chkOdstavec")};
    CheckBox chkPozadavek{this, QStringLiteral("chkPozadavek")};
    CheckBox chkCil{this, QStringLiteral("chkCil")};
    CheckBox chkCilovaHodnota{this, QStringLiteral("chkCilovaHodnota")};
    CheckBox chkZdroje{this, QStringLiteral("chkZdroje")};
    CheckBox chkZodpovida{this, QStringLiteral("chkZodpovida")};
    CheckBox chkTermin{this, QStringLiteral("chkTermin")};
    CheckBox chkSplneno{this, QStringLiteral("chkSplneno")};
    CheckBox chkPoznamky{this, QStringLiteral("chkPoznamky")};
    CheckBox chkDilci{this, QStringLiteral("chkDilci")};

    CheckBox chkKvarelyN{this, QStringLiteral("chkKvarelyN")};
    CheckBox chkDilciN{this, QStringLiteral("chkDilciN")};
    CheckBox chkLegislativaN{this, QStringLiteral("chkLegislativaN")};

    Button cmdExport{this, QStringLiteral("cmdExport")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

    // The twenty field boxes in FieldBox order, found by their names in
    // the table of export fields.
    std::array<CheckBox*, kFieldBoxCount> fieldBoxes();

private:
    void exportCommand();
    void setControlsEnabled(bool enabled);

    Context& ctx_;
    std::optional<Rows> selection_;
    bool running_ = false;
    bool abort_ = false;
};

}  // namespace zrv
