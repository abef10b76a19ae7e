// The progress window of the export: caption, line and bar are set by the
// export; Storno only sets ExportStorno, which the export tests between
// records. The user cannot close it; the export closes it when done.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"
#include "shell/ProgressBar.h"

namespace zrv {

struct Context;

class frmAnimCopy : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmAnimCopy");
    explicit frmAnimCopy(Context& ctx);

    // Centres the window in the main window.
    void load() override;

    Label lblAdmi{this, QStringLiteral("lblAdmi")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};
    ProgressBar prbAnim{this, QStringLiteral("prbAnim")};

private:
    Context& ctx_;
};

}  // namespace zrv
