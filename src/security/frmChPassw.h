// The password change of the logged-in user: the old password must match the
// one typed at login and the stored hash; the new one, confirmed, is stored
// as a hash. AktHeslo follows only when exactly one row took it.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

namespace zrv {

struct Context;

class frmChPassw : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmChPassw");
    explicit frmChPassw(Context& ctx);

    void load() override;
    void activate() override;  // the focus into the old password
    void cmdOk_Click();
    void cmdStorno_Click();

    Label lblOldPassw{this, QStringLiteral("lblOldPassw")};
    TextBox txtOldPassw{this, QStringLiteral("txtOldPassw")};
    Label lblNewPassw{this, QStringLiteral("lblNewPassw")};
    TextBox txtNewPassw{this, QStringLiteral("txtNewPassw")};
    Label lblNewPasswC{this, QStringLiteral("lblNewPasswC")};
    TextBox txtNewPasswC{this, QStringLiteral("txtNewPasswC")};
    Button cmdOk{this, QStringLiteral("cmdOk")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    Context& ctx_;
};

}  // namespace zrv
