// The column chooser "Kvarely - přehled - nastavení": the fields and the
// evaluation types on the left, the chosen ones on the right in the order
// they were moved; "Zobrazit" makes them the overview's columns with a fixed
// width per caption and rebuilds the overview. Starts empty every time.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

namespace zrv {

struct Context;

class frmKvarelyNast : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmKvarelyNast");
    explicit frmKvarelyNast(Context& ctx);

    void load() override;
    void cmdTam_Click();
    void cmdZpet_Click();
    void cmdUlozit_Click();
    void lstOd_Click();
    void lstDo_Click();

    // The width "Zobrazit" gives a chosen caption, in twips.
    static int widthFor(const QString& caption);

    Label fraNastaveni{this, QStringLiteral("fraNastaveni")};
    Label lblPole{this, QStringLiteral("lblPole")};
    ListBox lstOd{this, QStringLiteral("lstOd")};
    Button cmdTam{this, QStringLiteral("cmdTam")};
    Button cmdZpet{this, QStringLiteral("cmdZpet")};
    Label lblZobrazeni{this, QStringLiteral("lblZobrazeni")};
    ListBox lstDo{this, QStringLiteral("lstDo")};
    Button cmdUlozit{this, QStringLiteral("cmdUlozit")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    Context& ctx_;
};

}  // namespace zrv
