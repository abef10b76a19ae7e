// The type name dialog: asks for the name of a new type ("Nové hodnocení") or
// a new name of the selected one ("Změna názvu hodnocení") and refuses a name
// another tab already bears. Hands the name back in NazevHodnoceni, empty
// when cancelled.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

#include <QStringList>

namespace zrv {

struct Context;

class frmHodnoceniAdd : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmHodnoceniAdd");

    explicit frmHodnoceniAdd(Context& ctx);

    void load() override;
    void activate() override;
    void txtHodnoceni_Change();
    void cmdOk_Click();
    void cmdStorno_Click();

    bool accepted() const { return accepted_; }

    // True when `name` is taken among `tabs`. Tab `renamed` (from 1; 0 none)
    // is compared exactly after trimming; every other tab as the engine
    // counts types, so that a case variant cannot merge two types.
    static bool nameTaken(const QStringList& tabs, int renamed, const QString& name);

Q_SIGNALS:
    void caretToEndRequested();

private:
    Context& ctx_;
    bool accepted_ = false;

public:
    Label fraHodnoceniAdd{this, QStringLiteral("fraHodnoceniAdd")};
    TextBox txtHodnoceni{this, QStringLiteral("txtHodnoceni")};
    Button cmdOk{this, QStringLiteral("cmdOk")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};
};

}  // namespace zrv
