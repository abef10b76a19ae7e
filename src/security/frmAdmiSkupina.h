// The groups window: the groups in stored order, re-read on every
// activation; removes a group that no user belongs to ("admin" never), opens
// the add-group dialog and the rights editor for the chosen group. Each entry
// stands for its own stored row, so a removal leaves alone a group that
// differs only in letter case.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

#include <QVector>

namespace zrv {

struct Context;

class frmAdmiSkupina : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmAdmiSkupina");
    explicit frmAdmiSkupina(Context& ctx);

    void load() override;
    void activate() override;  // fills the list again
    void cmdPridat_Click();
    void cmdOdebrat_Click();
    void cmdPrava_Click();
    void cmdStorno_Click();

    // The stored row of the selected entry; -1 when none is selected.
    qint64 selectedRowId() const;

    Label fraUzivatele{this, QStringLiteral("fraUzivatele")};
    ListBox lstSkupiny{this, QStringLiteral("lstSkupiny")};
    Button cmdPridat{this, QStringLiteral("cmdPridat")};
    Button cmdOdebrat{this, QStringLiteral("cmdOdebrat")};
    Button cmdPrava{this, QStringLiteral("cmdPrava")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    bool fillList();
    void warn(const QString& text, bool critical);

    Context& ctx_;
    QVector<qint64> rowIds_;  // of the entries, in list order
};

}  // namespace zrv
