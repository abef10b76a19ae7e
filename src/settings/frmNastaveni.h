// The settings window in one of two modes: own settings ("vlastni": the code
// lists together and/or the evaluation, under a name) or the recommended
// setting ("doporucene": each code list on its own and/or the evaluation,
// saved by the factory login only). It saves the chosen parts, restores them
// (then recalculates every kvarel) and deletes own settings. Each save and
// restore is one transaction; the setting names change only after it commits.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"
#include "security/Right.h"
#include "settings/SavedSettings.h"

#include <array>
#include <exception>

namespace zrv {

struct Context;
struct Message;

class frmNastaveni : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmNastaveni");
    explicit frmNastaveni(Context& ctx);

    void load() override;
    void ChkPristup();
    void cmdUlozit_Click();
    void cmdObnovit_Click();
    void cmdVymaz_Click();
    void cmdStorno_Click();

    // The mode the window was loaded in, and its help topic.
    bool ownMode() const { return own_; }
    int helpTopic() const;

    Control fraCiselnikyVse{this, QStringLiteral("fraCiselnikyVse")};
    Control fraCiselniky{this, QStringLiteral("fraCiselniky")};
    Control fraHodnoceni{this, QStringLiteral("fraHodnoceni")};
    CheckBox chkCiselnikyVse{this, QStringLiteral("chkCiselnikyVse")};
    CheckBox chkStrediska{this, QStringLiteral("chkStrediska")};
    CheckBox chkCinnosti{this, QStringLiteral("chkCinnosti")};
    CheckBox chkSlozky{this, QStringLiteral("chkSlozky")};
    CheckBox chkMonitoring{this, QStringLiteral("chkMonitoring")};
    CheckBox chkPredpisy{this, QStringLiteral("chkPredpisy")};
    CheckBox chkZdroje{this, QStringLiteral("chkZdroje")};
    CheckBox chkDopady{this, QStringLiteral("chkDopady")};
    CheckBox chkHodnoceni{this, QStringLiteral("chkHodnoceni")};
    Button cmdVymaz{this, QStringLiteral("cmdVymaz")};
    Button cmdUlozit{this, QStringLiteral("cmdUlozit")};
    Button cmdObnovit{this, QStringLiteral("cmdObnovit")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

    // The seven list boxes in the order of savedLists().
    std::array<CheckBox*, 7> listBoxes();

private:
    bool recommendedMode() const;
    bool isFactoryLogin() const;
    Message refusal() const;
    // The right's check before a dialog: false after its refusal or failure.
    bool allowed(Right right);
    // The refusal of a right found gone inside the write's transaction.
    void refuse();
    SettingParts chosenParts();
    void fail(const QString& what, const std::exception& error);

    Context& ctx_;
    bool own_ = true;
};

void registerSettingsForms(Context& ctx);

}  // namespace zrv
