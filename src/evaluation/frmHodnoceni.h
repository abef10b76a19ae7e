// The evaluation scales window "Hodnocení": one tab per type in use, the ten
// frames of seven boxes, adding, renaming and removing types, and the save.
// The edits live in a HodnoceniModel; the controls show it.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"
#include "evaluation/HodnoceniModel.h"
#include "security/Right.h"

#include <array>
#include <memory>

namespace zrv {

struct Context;

class frmHodnoceni : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmHodnoceni");
    // The rights position of the menu item that opens the window.
    static constexpr Right kRight = Right::Scales;

    explicit frmHodnoceni(Context& ctx);

    void load() override;
    void activate() override;
    void unload() override;

    void tbsHodnoceni_Click();
    void cmdAdd_Click();
    void cmdRename_Click();
    void cmdRem_Click();
    void cmdUlozit_Click();
    void cmdStorno_Click();
    void txtPopis_Click(int cr);
    void txtPopis_GotFocus(int cr);
    void txtPopis_Change(int cr);
    void txtPopis_LostFocus(int cr);

    HodnoceniModel& model() { return model_; }
    TextBox& txtPopis(int cr) { return *boxes_.at(cr); }

Q_SIGNALS:
    // The view puts the caret of box `cr` at the start or the end.
    void caretRequested(int cr, bool atEnd);
    // The hourglass pointer while the save runs.
    void busyChanged(bool busy);

private:
    // Shows the model in the controls.
    void refresh();
    void selectAndShow(int tab);

    Context& ctx_;
    HodnoceniModel model_;
    std::array<std::unique_ptr<TextBox>, 98> boxes_;  // by row code
    bool checking_ = false;                           // the lost-focus check is showing its message
    bool closed_ = false;                             // unloaded; its boxes still lose the focus

public:
    TabStrip tbsHodnoceni{this, QStringLiteral("tbsHodnoceni")};
    std::array<std::unique_ptr<Label>, 10> fraHodnoceni;  // frame t at t - 1
    Label fraHod{this, QStringLiteral("fraHod")};
    Button cmdAdd{this, QStringLiteral("cmdAdd")};
    Button cmdRem{this, QStringLiteral("cmdRem")};
    Button cmdRename{this, QStringLiteral("cmdRename")};
    Button cmdUlozit{this, QStringLiteral("cmdUlozit")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};
    StatusBar stbHodnoceni{this, QStringLiteral("stbHodnoceni"), 1};
};

}  // namespace zrv
