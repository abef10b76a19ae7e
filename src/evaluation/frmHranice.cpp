#include "evaluation/frmHranice.h"

#include "common/Context.h"
#include "common/Dialogs.h"
#include "common/Numbers.h"
#include "common/SettingsStore.h"
#include "common/Text.h"
#include "security/CurrentRights.h"

#include <cmath>

namespace zrv {

namespace {

const QString kCaption = QStringLiteral("Hranice významnosti");

}  // namespace

frmHranice::frmHranice(Context& ctx)
    : Form(kName),
      ctx_(ctx),
      lblHranice(this, QStringLiteral("lblHranice")),
      txtHranice(this, QStringLiteral("txtHranice")),
      cmdUlozit(this, QStringLiteral("cmdUlozit")),
      cmdStorno(this, QStringLiteral("cmdStorno")) {
    setCaption(kCaption);
    lblHranice.setCaption(QStringLiteral("Hranice významnosti :"));
    txtHranice.setMaxLength(50);
    cmdUlozit.setCaption(QStringLiteral("Uložit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void frmHranice::load() {
    setSize(3915, 2295);
    txtHranice.setText(QString::number(ctx_.st.Hranice));
    txtHranice.setFocus(true);
}

void frmHranice::cmdUlozit_Click() {
    AppState& st = ctx_.st;
    if (requireRight(st, ctx_.dialogs, kRight,
                     {QStringLiteral("Nemáte oprávnění měnit hranici významnosti !"), kCaption, Icon::Exclamation,
                      Buttons::Ok, std::nullopt}) != RightCheck::Granted)
        return;
    // The number as the user's regional format writes it: under a decimal
    // comma "12,5" is twelve and a half.
    const QString t = trim(txtHranice.text());
    bool isNumber = false;
    const double v = t.isEmpty() ? 0 : locale_.toDouble(t, &isNumber);
    // The locale also reads "inf" and "nan", which are no numbers here.
    if (!isNumber || !std::isfinite(v)) {
        ctx_.dialogs.inform(QStringLiteral("Hranice významnosti musí být číslo!"), kCaption, Icon::Critical);
        txtHranice.setFocus(true);
        return;
    }
    // Rounded half to even; a threshold that does not fit is refused before
    // anything is stored, since a stored one would break every later start.
    const std::optional<int16_t> value = toInteger16(v);
    if (!value) {
        ctx_.dialogs.inform(QStringLiteral("Hranice významnosti musí být číslo od -32768 do 32767!"), kCaption,
                            Icon::Critical);
        txtHranice.setFocus(true);
        return;
    }
    // The whole number is stored: the next start reads what this session uses.
    ctx_.settings.write(keys::hranice, QString::number(*value));
    st.Hranice = *value;
    close();
}

}  // namespace zrv
