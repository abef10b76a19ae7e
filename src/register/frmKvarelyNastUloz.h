// The named layouts "Nastavení zobrazení": the user's own layouts and every
// layout named "default" offered by name; "Obnovit" applies one to the
// overview, "Uložit" saves the overview's columns under the name (asking
// before it replaces an own layout), "Vymazat" deletes the own layout. Names
// and logins are bound values; the replacement of a layout is one
// transaction. Only the layout administrator may save or delete "default".
#pragma once

#include "common/Controls.h"
#include "common/Database.h"
#include "common/Form.h"

namespace zrv {

struct Context;

class frmKvarelyNastUloz : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmKvarelyNastUloz");
    static constexpr int kNameLength = 20;     // kvarnastaveni.nastaveni
    static constexpr int kLayoutLength = 250;  // kvarnastaveni.hodnota

    explicit frmKvarelyNastUloz(Context& ctx);

    void load() override;
    void activate() override;
    void unload() override;

    void cmbNastaveni_Change();
    void cmdObnovit_Click();
    void cmdOk_Click();
    void cmdVymazat_Click();

    Label fraNazev{this, QStringLiteral("fraNazev")};
    Label lblNazev{this, QStringLiteral("lblNazev")};
    ComboBox cmbNastaveni{this, QStringLiteral("cmbNastaveni")};
    Button cmdObnovit{this, QStringLiteral("cmdObnovit")};
    Button cmdVymazat{this, QStringLiteral("cmdVymazat")};
    Button cmdOk{this, QStringLiteral("cmdOk")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    QString login() const;
    QString layoutName() const;
    int ownRowCount();
    void reportFailure(const QString& what, const DbError& e);
    Context& ctx_;
    Rows offered_;
};

}  // namespace zrv
