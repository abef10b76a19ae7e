// The overview of every partial task: a grid sorted by one of four fields in
// either direction, re-read on every activation and by "Obnovit", and the
// main texts of the selected task's kvarel beside it. It only reads.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

#include <QVector>

namespace zrv {

struct Context;

class frmUkolyGrd : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmUkolyGrd");
    explicit frmUkolyGrd(Context& ctx);

    void load() override;
    void activate() override;
    void NactiPrehledUkolu();
    void grdUkoly_RowColChange();

    // The sort choices in the order of the list, and the field of each.
    static const QStringList& sortChoices();
    static QString sortField(const QString& choice);
    bool ascending() const { return ascending_; }

    Grid grdUkoly{this, QStringLiteral("grdUkoly")};
    Label lblKvarel{this, QStringLiteral("lblKvarel")};
    TextBox txtKvarel{this, QStringLiteral("txtKvarel")};
    Label lblStredisko{this, QStringLiteral("lblStredisko")};
    TextBox txtStredisko{this, QStringLiteral("txtStredisko")};
    Label lblCinnost{this, QStringLiteral("lblCinnost")};
    TextBox txtCinnost{this, QStringLiteral("txtCinnost")};
    Label lblDopad{this, QStringLiteral("lblDopad")};
    TextBox txtDopad{this, QStringLiteral("txtDopad")};
    Label lblSplneno{this, QStringLiteral("lblSplneno")};
    TextBox txtSplneno{this, QStringLiteral("txtSplneno")};
    Control fraTrideni{this, QStringLiteral("fraTrideni")};
    Label lblTrideni{this, QStringLiteral("lblTrideni")};
    ComboBox cmbTrideni{this, QStringLiteral("cmbTrideni")};
    OptionButton optVzestupne{this, QStringLiteral("optVzestupne"), QStringLiteral("smer")};
    OptionButton optSestupne{this, QStringLiteral("optSestupne"), QStringLiteral("smer")};
    Button cmdObnovit{this, QStringLiteral("cmdObnovit")};

private:
    Context& ctx_;
    bool ascending_ = true;
    bool guardTyping_ = false;
    QVector<qint64> kvarelOfRow_;  // id_kvarelu of grid rows 1..n
};

}  // namespace zrv
