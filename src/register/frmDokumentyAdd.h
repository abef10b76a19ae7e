// The document picker: the files of the documents folder that end in .rtf,
// .doc, .xls or .pdf (letter case ignored). "Přidat" hands the selected name
// back in VybranyDokument; any other close hands back the empty text.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

namespace zrv {

struct Context;

class frmDokumentyAdd : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmDokumentyAdd");
    explicit frmDokumentyAdd(Context& ctx);

    void load() override;
    void cmdPridat_Click();
    void cmdStorno_Click();

    // The matching files of a folder, sorted by name.
    static QStringList documentFiles(const QString& folder);

    Control fraPridat{this, QStringLiteral("fraPridat")};
    ListBox fltPridat{this, QStringLiteral("fltPridat")};
    Button cmdPridat{this, QStringLiteral("cmdPridat")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    Context& ctx_;
};

}  // namespace zrv
