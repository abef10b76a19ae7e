// The login dialog: proposes the logon name (whole, though typing stops at 15
// characters) and takes a masked password of at most 10. OK becomes true only
// through cmdOK; Storno, Esc and the close box leave it false.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

#include <functional>

namespace zrv {

class frmLogin : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmLogin");
    using NameSource = std::function<QString()>;

    // `logonName` tells the name to propose; the system's by default.
    explicit frmLogin(NameSource logonName = {});

    void load() override;
    void activate() override;

    bool OK = false;

    Label lblLabels0{this, QStringLiteral("lblLabels0")};
    TextBox txtUserName{this, QStringLiteral("txtUserName")};
    Label lblLabels1{this, QStringLiteral("lblLabels1")};
    TextBox txtPassword{this, QStringLiteral("txtPassword")};
    Button cmdOK{this, QStringLiteral("cmdOK")};
    Button cmdCancel{this, QStringLiteral("cmdCancel")};

private:
    NameSource logonName_;
};

}  // namespace zrv
