// The overview of kvarely "Kvarely - přehled": the grid grdKvar rebuilt on
// every activation and by "Obnovit" from PrehledSloupce, PrehledFiltr and the
// sort, the sort and filter boxes that accept only list choices, the status
// text of the selected kvarel and the right-button popup mnuKvarGrd. The
// grid's header is written back into PrehledSloupce (and the setting
// "prehled") only after a rebuild since loading has succeeded.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"
#include "register/ColumnList.h"

namespace zrv {

struct Context;

class frmKvarelyGrid : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmKvarelyGrid");
    static constexpr int kColumnsAtLoad = 30;
    static constexpr int kDefaultColumnWidth = 960;  // twips, a column never filled

    explicit frmKvarelyGrid(Context& ctx);

    void load() override;
    void activate() override;
    void unload() override;

    void cmdObnovit_Click();
    void cmdVyber_Click();
    void cmdNastaveni_Click();
    void cmbTrideni_Click();
    void cmbTrideni_Change();
    void cmbFiltr_Change();
    void optSmer_Click();
    void grdKvar_RowColChange();
    void grdKvar_MouseUp(int button);

    // NaplnPrehled with PrehledSloupce and PrehledFiltr; a failure of the
    // engine is reported and leaves the stored layout alone. True on success.
    bool rebuild();
    // The header as a column list: trimmed caption, "#", width, "#" for each
    // column from 1. Moves the current cell along the header row.
    QString headerColumnList();
    // PrehledSloupce from the header, stored as "prehled"; only once a
    // rebuild since loading has succeeded.
    void writeHeaderBack();
    // The header, sort box and direction kept in their variables.
    void keepLayoutAndSort();

    // Where the resize rule puts the controls for the outer size W × H
    // (twips); sizes never below 0.
    struct Placement {
        int gridWidth, gridHeight, frameTop, nastaveniTop, vyberTop;
    };
    static Placement placementFor(int w, int h);

    Grid grdKvar{this, QStringLiteral("grdKvar")};
    Label lblTrideni{this, QStringLiteral("lblTrideni")};
    ComboBox cmbTrideni{this, QStringLiteral("cmbTrideni")};
    OptionButton optVzestupne{this, QStringLiteral("optVzestupne"), QStringLiteral("smer")};
    OptionButton optSestupne{this, QStringLiteral("optSestupne"), QStringLiteral("smer")};
    Label lblFiltr{this, QStringLiteral("lblFiltr")};
    ComboBox cmbFiltr{this, QStringLiteral("cmbFiltr")};
    Button cmdObnovit{this, QStringLiteral("cmdObnovit")};
    Button cmdVyber{this, QStringLiteral("cmdVyber")};
    Button cmdNastaveni{this, QStringLiteral("cmdNastaveni")};
    StatusBar stbGrid{this, QStringLiteral("stbGrid"), 1};

private:
    void showStatus();
    Context& ctx_;
    bool filledSinceLoad_ = false;
};

}  // namespace zrv
