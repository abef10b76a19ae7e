// The users window: "login (group)" entries in stored order, re-read on every
// activation; removes the chosen user, never the one logged in (in any letter
// case) nor "administrator". Each entry keeps its stored login and row, so a
// login holding "(" is removed whole and a sibling differing only in letter
// case stays.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

#include <QStringList>
#include <QVector>

namespace zrv {

struct Context;

class frmUzivatele : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmUzivatele");
    explicit frmUzivatele(Context& ctx);

    void load() override;
    void activate() override;  // fills the list again
    void cmdPridat_Click();
    void cmdOdebrat_Click();
    void cmdStorno_Click();

    // The stored login of the selected entry, trimmed; empty for none.
    QString selectedLogin() const;

    Label fraUzivatele{this, QStringLiteral("fraUzivatele")};
    ListBox lstUsers{this, QStringLiteral("lstUsers")};
    Button cmdPridat{this, QStringLiteral("cmdPridat")};
    Button cmdOdebrat{this, QStringLiteral("cmdOdebrat")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    bool fillList();
    void warn(const QString& text);

    Context& ctx_;
    QStringList logins_;      // as stored, in list order
    QVector<qint64> rowIds_;  // of the entries, in list order
};

}  // namespace zrv
