// The About window: title, version and description of the program. Its
// system-information button finds no system-information program on this
// platform and says so; it never runs a command line taken from outside.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

namespace zrv {

struct Context;

class frmAbout : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmAbout");
    explicit frmAbout(Context& ctx);

    void load() override;

    // Starts the system-information program, or reports that there is none.
    void StartSysInfo();

    Label lblTitle{this, QStringLiteral("lblTitle")};
    Label lblVersion{this, QStringLiteral("lblVersion")};
    Label lblDescription{this, QStringLiteral("lblDescription")};
    Label lblDisclaimer{this, QStringLiteral("lblDisclaimer")};
    Button cmdOK{this, QStringLiteral("cmdOK")};
    Button cmdSysInfo{this, QStringLiteral("cmdSysInfo")};

private:
    Context& ctx_;
};

}  // namespace zrv
