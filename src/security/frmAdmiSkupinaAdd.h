// The add-group dialog: stores a new group under its trimmed name with the
// rights string of a single blank, refusing a name that exists in any letter
// case, then offers the rights editor for it.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

namespace zrv {

struct Context;

class frmAdmiSkupinaAdd : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmAdmiSkupinaAdd");
    explicit frmAdmiSkupinaAdd(Context& ctx);

    void load() override;
    void activate() override;  // the focus into the name box
    void cmdUlozit_Click();
    void cmdStorno_Click();

    Label fraSkupina{this, QStringLiteral("fraSkupina")};
    Label lblSkupina{this, QStringLiteral("lblSkupina")};
    TextBox txtSkupina{this, QStringLiteral("txtSkupina")};
    Label Frame2{this, QStringLiteral("Frame2")};
    Label lblText1{this, QStringLiteral("lblText1")};
    Label lblText2{this, QStringLiteral("lblText2")};
    Button cmdUlozit{this, QStringLiteral("cmdUlozit")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    Context& ctx_;
};

}  // namespace zrv
