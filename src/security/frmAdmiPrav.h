// The rights editor: one group's rights string as 32 check boxes, read when
// the window loads and written back by OK, 64 characters long. Ticking the
// administrator ticks and locks every other box; clearing it clears and
// unlocks them. A code list's modify box needs its view box. Both rules run
// when the program sets a box as well as on a click.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"
#include "security/Right.h"

#include <vector>

namespace zrv {

struct Context;

class frmAdmiPrav : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmAdmiPrav");
    explicit frmAdmiPrav(Context& ctx);

    void load() override;
    void cmdOk_Click();
    void cmdStorno_Click();

    // The box of a right; null for a position no box shows.
    CheckBox* box(Right r) const;
    // Sets a box as the program does; its rules run when its state changes.
    void setBox(CheckBox& box, bool ticked);
    // The stored row of the group shown; -1 before a load found it.
    qint64 rowId() const { return rowId_; }

    Button cmdOk{this, QStringLiteral("cmdOk")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};
    Label fraSkupina{this, QStringLiteral("fraSkupina")};
    Label lblsKUPINA{this, QStringLiteral("lblsKUPINA")};
    TextBox txtSkupina{this, QStringLiteral("txtSkupina")};
    Label fraVolby{this, QStringLiteral("fraVolby")};
    Label lblKvarely{this, QStringLiteral("lblKvarely")};
    Label Label3{this, QStringLiteral("Label3")};
    Label Label1{this, QStringLiteral("Label1")};
    Label lblCiselniky{this, QStringLiteral("lblCiselniky")};
    Label Label2{this, QStringLiteral("Label2")};

    CheckBox chkAdministrator{this, QStringLiteral("chkAdministrator")};
    CheckBox chkAKvarely{this, QStringLiteral("chkAKvarely")};
    CheckBox chkADilci{this, QStringLiteral("chkADilci")};
    CheckBox chkATisk{this, QStringLiteral("chkATisk")};
    CheckBox chkAMPolozka{this, QStringLiteral("chkAMPolozka")};
    CheckBox chkAMHodnoceni{this, QStringLiteral("chkAMHodnoceni")};
    CheckBox chkAMPozadavek{this, QStringLiteral("chkAMPozadavek")};
    CheckBox chkAMProgram{this, QStringLiteral("chkAMProgram")};
    CheckBox chkAMDilci{this, QStringLiteral("chkAMDilci")};
    CheckBox chkAMPoznamky{this, QStringLiteral("chkAMPoznamky")};
    CheckBox chkAMDokumenty{this, QStringLiteral("chkAMDokumenty")};
    CheckBox chkHPopis{this, QStringLiteral("chkHPopis")};
    CheckBox chkHVypocet{this, QStringLiteral("chkHVypocet")};
    CheckBox chkStrediska{this, QStringLiteral("chkStrediska")};
    CheckBox chkStrediskaModi{this, QStringLiteral("chkStrediskaModi")};
    CheckBox chkCinnosti{this, QStringLiteral("chkCinnosti")};
    CheckBox chkCinnostiModi{this, QStringLiteral("chkCinnostiModi")};
    CheckBox chkSlozky{this, QStringLiteral("chkSlozky")};
    CheckBox chkSlozkyModi{this, QStringLiteral("chkSlozkyModi")};
    CheckBox chkMonitoring{this, QStringLiteral("chkMonitoring")};
    CheckBox chkMonitoringModi{this, QStringLiteral("chkMonitoringModi")};
    CheckBox chkPredpisy{this, QStringLiteral("chkPredpisy")};
    CheckBox chkPredpisyModi{this, QStringLiteral("chkPredpisyModi")};
    CheckBox chkZdroje{this, QStringLiteral("chkZdroje")};
    CheckBox chkZdrojeModi{this, QStringLiteral("chkZdrojeModi")};
    CheckBox chkDopady{this, QStringLiteral("chkDopady")};
    CheckBox chkDopadyModi{this, QStringLiteral("chkDopadyModi")};
    CheckBox chkNVlastni{this, QStringLiteral("chkNVlastni")};
    CheckBox chkNDoporucene{this, QStringLiteral("chkNDoporucene")};
    CheckBox chkNDatabaze{this, QStringLiteral("chkNDatabaze")};
    CheckBox chkNDokumenty{this, QStringLiteral("chkNDokumenty")};
    CheckBox chkNHranice{this, QStringLiteral("chkNHranice")};

private:
    // The group's name as the opener hands it over, and its row there.
    QString groupName(qint64& listedRowId) const;
    bool readGroup(const QString& name, qint64 listedRowId, QString& prava);
    void boxChanged(CheckBox& box);
    void administratorRule();
    void pairRule(CheckBox& box);
    // The boxes but the administrator's, in position order.
    std::vector<CheckBox*> others() const;

    Context& ctx_;
    qint64 rowId_ = -1;
    std::vector<CheckBox*> handling_;  // boxes whose rules are running
};

}  // namespace zrv
