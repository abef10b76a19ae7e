// The add-user dialog: a login, a password (the configured default proposed)
// and a group picked from the stored groups, refilled on every activation.
// Stores the login trimmed with the hash of the trimmed password, refusing a
// login that exists in any letter case; a group removed meanwhile stores
// nothing, silently.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

namespace zrv {

struct Context;

class frmUzivateleAdd : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmUzivateleAdd");
    explicit frmUzivateleAdd(Context& ctx);

    void load() override;
    void activate() override;  // the groups again, the focus into the login
    void cboSkupina_Change();  // typed text is refused: the box empties
    void cmdUlozit_Click();
    void cmdStorno_Click();

    Label Frame1{this, QStringLiteral("Frame1")};
    Label Label1{this, QStringLiteral("Label1")};
    TextBox txtLogin{this, QStringLiteral("txtLogin")};
    Label Label2{this, QStringLiteral("Label2")};
    TextBox txtPassword{this, QStringLiteral("txtPassword")};
    Label Label5{this, QStringLiteral("Label5")};
    ComboBox cboSkupina{this, QStringLiteral("cboSkupina")};
    Label Frame2{this, QStringLiteral("Frame2")};
    Label Label3{this, QStringLiteral("Label3")};
    Label Label4{this, QStringLiteral("Label4")};
    Button cmdUlozit{this, QStringLiteral("cmdUlozit")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    void refuse(const QString& text, const QString& title, Control& focus);

    Context& ctx_;
};

}  // namespace zrv
