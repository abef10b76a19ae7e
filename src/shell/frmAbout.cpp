#include "shell/frmAbout.h"

#include "common/Context.h"
#include "common/Dialogs.h"

namespace zrv {

frmAbout::frmAbout(Context& ctx) : Form(kName), ctx_(ctx) {
    setSize(5730, 3900);
    // The opening quotation mark is U+201A, the closing one an apostrophe,
    // and the text ends with a blank.
    lblDescription.setCaption(
        QStringLiteral("Aplikace Pelotrix zajišťuje sledování, ohodnocování a reportování "
                       "\u201Aenvironmentálních' kvarelů v rámci ZRV. "));
    lblDisclaimer.setCaption(
        QStringLiteral("Upozornění: Tento program je chráněn autorským právem. Jeho šíření bez "
                       "souhlasu autora je zakázáno."));
    cmdOK.setCaption(QStringLiteral("OK"));
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);
    cmdSysInfo.setCaption(QStringLiteral("&System Info..."));
    cmdOK.onClick = [this] { close(); };
    cmdSysInfo.onClick = [this] { StartSysInfo(); };
}

void frmAbout::load() {
    setCaption(QStringLiteral("About ") + kAppTitle);
    lblVersion.setCaption(QStringLiteral("Verze : 2.1.12"));
    lblTitle.setCaption(kAppTitle);
}

void frmAbout::StartSysInfo() {
    // The program is looked up in the Windows registry only; elsewhere there
    // is no entry to find, so the lookup always ends in the message.
    ctx_.dialogs.inform(QStringLiteral("System Information Is Unavailable At This Time"));
}

}  // namespace zrv
