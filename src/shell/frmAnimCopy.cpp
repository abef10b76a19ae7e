#include "shell/frmAnimCopy.h"

#include "common/Context.h"
#include "shell/MDIKvarely.h"

namespace zrv {

namespace {
// Outer size in twips: the client area of 5205 × 2130 with the frame and
// caption of a fixed dialog.
constexpr int kWidth = 5295;
constexpr int kHeight = 2535;
}  // namespace

frmAnimCopy::frmAnimCopy(Context& ctx) : Form(kName), ctx_(ctx) {
    setSize(kWidth, kHeight);
    lblAdmi.setCaption(QStringLiteral("Popis"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdStorno.onClick = [this] { ctx_.st.ExportStorno = true; };
}

void frmAnimCopy::load() {
    if (const Form* main = ctx_.forms.find(MDIKvarely::kName); main && main->width() > 0)
        setPosition(qMax(0, main->width() / 2 - width() / 2), qMax(0, main->height() / 2 - height() / 2));
}

}  // namespace zrv
