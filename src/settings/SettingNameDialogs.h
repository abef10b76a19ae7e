// The two dialogs that hand a setting's name to the settings window through
// NazevNastaveni: the name of a new own setting (refused when any saved
// setting carries it) and the choice of a saved own setting. The empty text
// means that the user cancelled. Neither dialog writes to the database.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"

namespace zrv {

struct Context;

// "Nastavení - název": the name box and OK / Storno.
class frmNastaveniNazev : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmNastaveniNazev");
    explicit frmNastaveniNazev(Context& ctx);

    void load() override;
    void cmdOK_Click();
    void cmdStorno_Click();

    Control fraNast{this, QStringLiteral("fraNast")};
    Label lblNazev{this, QStringLiteral("lblNazev")};
    TextBox txtNazevNastaveni{this, QStringLiteral("txtNazevNastaveni")};
    Button cmdOK{this, QStringLiteral("cmdOK")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    void refuse(const QString& text);
    Context& ctx_;
};

// "Výběr nastavení": a list of the saved own settings; typed text is cleared.
class frmNastaveniVyber : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmNastaveniVyber");
    explicit frmNastaveniVyber(Context& ctx);

    void load() override;
    void cmdOK_Click();
    void cmdStorno_Click();

    Control fraNast{this, QStringLiteral("fraNast")};
    Label lblNazev{this, QStringLiteral("lblNazev")};
    ComboBox cmbNazevNastaveni{this, QStringLiteral("cmbNazevNastaveni")};
    Button cmdOK{this, QStringLiteral("cmdOK")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    Context& ctx_;
};

}  // namespace zrv
