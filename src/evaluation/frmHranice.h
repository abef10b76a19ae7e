// The significance threshold window "Hranice významnosti": a whole number in
// the settings store (value hranice) and in Hranice. The text is read as a
// number of the user's regional format and rounded half to even.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"
#include "security/Right.h"

#include <QLocale>

namespace zrv {

struct Context;

class frmHranice : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmHranice");
    static constexpr Right kRight = Right::Threshold;

    explicit frmHranice(Context& ctx);

    void load() override;
    void cmdUlozit_Click();
    void cmdStorno_Click() { close(); }

    // The regional number format; the program's default locale unless set.
    void setRegionalFormat(const QLocale& locale) { locale_ = locale; }

private:
    Context& ctx_;
    QLocale locale_;

public:
    Label lblHranice;
    TextBox txtHranice;
    Button cmdUlozit;
    Button cmdStorno;
};

}  // namespace zrv
