#include "shell/MenuCommands.h"

#include "common/Context.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "schema/VytvoreniDatabaze.h"
#include "shell/Help.h"
#include "shell/MDIKvarely.h"

#include <exception>

namespace zrv {

namespace {

struct WindowCommand {
    MenuItem MDIKvarely::*item;
    const char* window;
    // False: the window is shown without being made the active one.
    bool focus;
    // Written before the window is shown; null for none.
    void (*prepare)(Context&);
};

const WindowCommand kWindowCommands[] = {
    {&MDIKvarely::mnuKvarPreh, "frmKvarelyGrid", true, nullptr},
    {&MDIKvarely::mnuUkoly, "frmUkolyGrd", true, nullptr},
    // A Storno left from an earlier export must not stop the next one.
    {&MDIKvarely::mnuKvarTisk, "frmExportXls", false, [](Context& ctx) { ctx.st.ExportStorno = false; }},
    {&MDIKvarely::mnuHodnoceniPopis, "frmHodnoceni", true, nullptr},
    {&MDIKvarely::mnuHodnoceniVypocet, "frmHodnoceniV", true, nullptr},
    {&MDIKvarely::mnuStrediska, "frmStreGrid", true, nullptr},
    {&MDIKvarely::mnuCinnosti, "frmCinnGrid", true, nullptr},
    {&MDIKvarely::mnuSlozky, "frmSlozkyGrid", true, nullptr},
    {&MDIKvarely::mnuMonitoring, "frmMoniGrid", true, nullptr},
    {&MDIKvarely::mnuPredpisy, "frmPredpisyGrid", true, nullptr},
    {&MDIKvarely::mnuZdroje, "frmZdrojeGrid", true, nullptr},
    {&MDIKvarely::mnuDopady, "frmDopadyGrid", true, nullptr},
    {&MDIKvarely::mnuVlastNast, "frmNastaveni", true,
     [](Context& ctx) { ctx.st.RezimNastaveni = QStringLiteral("vlastni"); }},
    {&MDIKvarely::mnuDopoNast, "frmNastaveni", true,
     [](Context& ctx) { ctx.st.RezimNastaveni = QStringLiteral("doporucene"); }},
    {&MDIKvarely::mnuDokumenty, "frmNastDoc", true, nullptr},
    {&MDIKvarely::mnuHranice, "frmHranice", true, nullptr},
    {&MDIKvarely::mnuSkupiny, "frmAdmiSkupina", true, nullptr},
    {&MDIKvarely::mnuUzivatele, "frmUzivatele", true, nullptr},
    // The password window puts the focus into its old-password box itself.
    {&MDIKvarely::mnuZmena, "frmChPassw", false, nullptr},
    {&MDIKvarely::mnuKvarty, "frmAbout", true, nullptr},
};

}  // namespace

bool commandAllowed(const MenuItem& item) {
    if (!item.visible() || !item.enabled()) return false;
    const auto* main = qobject_cast<const MDIKvarely*>(item.form());
    for (const MenuItem* m = item.parentMenu(); m; m = m->parentMenu()) {
        if (!m->enabled()) return false;
        const bool popupMenu = main && !m->parentMenu() && main->popup(m->objectName()) == m;
        if (!m->visible() && !popupMenu) return false;
    }
    return true;
}

void runCommand(Context& ctx, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        showFailure(ctx.dialogs, e);
    }
}

void wireMenuCommands(MDIKvarely& main, Context& ctx) {
    for (const WindowCommand& c : kWindowCommands) {
        MenuItem& item = main.*c.item;
        item.onClick = [&item, &ctx, c] {
            if (!commandAllowed(item)) return;
            if (c.prepare) c.prepare(ctx);
            runCommand(ctx, [&ctx, c] { ctx.forms.show(QString::fromLatin1(c.window), c.focus); });
        };
    }

    main.mnuKontext.onClick = [&main, &ctx] {
        if (!commandAllowed(main.mnuKontext)) return;
        // The outcome of opening the help is not examined; only a failure to
        // make the call is reported, by its description.
        try {
            showHelp(ctx, kHelpContents);
        } catch (const std::exception& e) {
            ctx.dialogs.inform(QString::fromUtf8(e.what()));
        }
    };

    main.mnuVDatabaze.onClick = [&main, &ctx] {
        if (!commandAllowed(main.mnuVDatabaze)) return;
        runCommand(ctx, [&main, &ctx] { VytvoreniDatabaze(ctx, main.cdlMain).run(); });
    };
}

}  // namespace zrv
