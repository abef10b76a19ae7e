/*
 * Builds and runs the frame window: the constructor lays out the menu bar, appends nine hidden
 * grid popups and wires the frame's own commands behind commandAllowed. load either applies the
 * rights of a logged-in user or hides the menus until a login, after which showAfterLogin shows
 * them again. activate refreshes the status bar and resets the overview's sort state. queryUnload
 * closes the child windows before asking about unsaved settings, and the timer tick rereads the
 * rights while someone is logged in.
 */
#include "shell/MDIKvarely.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "security/RightsString.h"
#include "security/UplatniPrava.h"
#include "security/UplatniPravaKvarel.h"
#include "shell/DatabaseChoice.h"
#include "shell/Login.h"
#include "shell/MenuCommands.h"
#include "shell/PopupHandover.h"

namespace zrv {

namespace {
// Compared exactly in exitQuestionApplies: a setting name of this text counts as unsaved.
const QString kNedefinovane = QStringLiteral("nedefinované");
}

MDIKvarely::MDIKvarely(Context& ctx) : Form(kName, Kind::Frame), cdlMain(ctx.fileDialog), ctx_(ctx) {
    setCaption(QStringLiteral("Pelotrix"));
    // The six top menus come first; buildPopups appends the nine popups after them.
    menuBar_ = {&mnuKvarely, &mnuHodnoceni, &mnuCiselniky, &mnuNastaveni, &mnuAdministrace, &mnuNapoveda};
    mnuStatusBar.setChecked(true);
    buildPopups();

    mnuKvarelyKonec.onClick = [this] {
        if (commandAllowed(mnuKvarelyKonec)) close();
    };
    // Toggles from the checked state, which starts true to match the visible status bar.
    mnuStatusBar.onClick = [this] {
        if (!commandAllowed(mnuStatusBar)) return;
        const bool show = !mnuStatusBar.checked();
        stbMdi.setVisible(show);
        mnuStatusBar.setChecked(show);
    };
    wireMenuCommands(*this, ctx);
    wirePopupCommands(*this, ctx);
    mnuDatabaze.onClick = [this, &ctx] {
        if (commandAllowed(mnuDatabaze)) runCommand(ctx, [&ctx] { chooseDatabase(ctx); });
    };
    mnuPrihlaseni.onClick = [this, &ctx] {
        if (commandAllowed(mnuPrihlaseni)) runCommand(ctx, [&ctx] { logIn(ctx); });
    };
}

void MDIKvarely::buildPopups() {
    // Hidden top-level menus, shown only as popups over the list grids.
    static const char* const names[] = {"Cinn", "Stre", "Sloz", "Moni", "Pred", "Zdro", "Dopa", "Ukol", "Kvar"};
    for (const char* n : names) {
        const QString base = QStringLiteral("mnu%1Grd").arg(QLatin1String(n));
        auto* p = new MenuItem(this, base, QStringLiteral("%1Grd").arg(QLatin1String(n)));
        p->setVisible(false);
        new MenuItem(this, base + QStringLiteral("Novy"), QStringLiteral("&Nový"), p);
        new MenuItem(this, base + QStringLiteral("Bar1"), QStringLiteral("-"), p);
        new MenuItem(this, base + QStringLiteral("Upravit"), QStringLiteral("&Upravit"), p);
        new MenuItem(this, base + QStringLiteral("Vymazat"), QStringLiteral("&Vymazat"), p);
        new MenuItem(this, base + QStringLiteral("Zobrazit"), QStringLiteral("&Zobrazit"), p);
        menuBar_.push_back(p);
        popups_.push_back(p);
    }
    // The overview's popup also holds the named layouts, hidden.
    MenuItem* kvar = popup(QStringLiteral("mnuKvarGrd"));
    (new MenuItem(this, QStringLiteral("mnuKvarGrdBar2"), QStringLiteral("-"), kvar))->setVisible(false);
    auto* layouts = new MenuItem(this, QStringLiteral("mnuKvarGrdUlozNastav"), QStringLiteral("&Nastavení"), kvar);
    layouts->setVisible(false);
    // Only the enabled flag, set by the rights, is checked, not commandAllowed.
    layouts->onClick = [this, layouts] {
        if (layouts->enabled())
            runCommand(ctx_, [this] { ctx_.forms.showModal(QStringLiteral("frmKvarelyNastUloz")); });
    };
}

MenuItem* MDIKvarely::popup(const QString& name) const {
    for (MenuItem* m : popups_)
        if (m->objectName() == name) return m;
    return nullptr;
}

// Searches every child MenuItem, so popup items are found too, whereas popup() looks only at the
// nine popup heads.
MenuItem* MDIKvarely::menu(const QString& name) const { return findChild<MenuItem*>(name); }

void MDIKvarely::allowItem(const QString& name, bool on) {
    // A name with no item is ignored.
    if (MenuItem* item = menu(name)) item->setEnabled(on);
}

QVector<MenuItem*> MDIKvarely::hiddenBeforeLogin() {
    return {&mnuKvarely,  &mnuHodnoceni, &mnuCiselniky, &mnuAdministrace, &mnuVlastNast,
            &mnuDopoNast, &mnuDokumenty, &mnuHranice,   &mnuStatusBar,    &mnuPrihlaseni};
}

void MDIKvarely::hideBeforeLogin() {
    for (MenuItem* m : hiddenBeforeLogin())
        if (m != &mnuPrihlaseni) m->setVisible(false);
    // Přihlášení stays visible while a database path is stored, so a login is still possible.
    if (trim(ctx_.st.Databaze).isEmpty()) mnuPrihlaseni.setVisible(false);
    // Stays set until a login clears it, so closing before any login skips the exit question.
    ctx_.st.BezDotazuKonec = true;
}

void MDIKvarely::showAfterLogin() {
    for (MenuItem* m : hiddenBeforeLogin())
        m->setVisible(true);
}

void MDIKvarely::load() {
    setSize(9915, 7845);
    if (ctx_.st.Prihlasen) {
        try {
            UplatniPrava(ctx_);
        } catch (const DbError& e) {
            // Rights that cannot be read grant nothing until the timer's
            // next tick reads them; the user is told once, here.
            applyRights(RightsString(), ctx_.st, this);
            showFailure(ctx_.dialogs, e);
        }
        // Nastavení is enabled after the rights are applied, whatever they set for it.
        mnuNastaveni.setEnabled(true);
    } else {
        hideBeforeLogin();
    }
}

void MDIKvarely::activate() {
    AppState& st = ctx_.st;
    stbMdi.setPanelText(1, QStringLiteral("Uživatel : ") + st.AktUzivatel);
    stbMdi.setPanelWidth(1, 3000);
    showSettingNames();
    stbMdi.setPanelWidth(2, 15600);
    // Each return to the frame resets the overview's sort to ascending with no sort column.
    st.PrehledVzestupne = true;
    st.PrehledTrideni.clear();
    st.PrehledPotlacitZmenu = false;
}

void MDIKvarely::showSettingNames() {
    stbMdi.setPanelText(2, QStringLiteral("Aktuální nastavení (hodnoceni/číselníky) : ") + ctx_.st.NastHod +
                               QStringLiteral("/") + ctx_.st.NastCis);
}

bool MDIKvarely::exitQuestionApplies() const {
    const AppState& st = ctx_.st;
    // With a name nedefinované but BezDotazuKonec true, as when nobody has logged in since load,
    // the program ends without asking.
    return (st.NastHod == kNedefinovane || st.NastCis == kNedefinovane) && !st.BezDotazuKonec;
}

bool MDIKvarely::queryUnload() {
    // The child windows close by their own rules before the question.
    if (!ctx_.forms.unloadAllExcept(this)) return false;
    if (!exitQuestionApplies()) return true;
    const Answer a =
        ctx_.dialogs.message({QStringLiteral("Nastavení číselníků nebo hodnocení není uloženo, nebo je nedefinované ! "
                                             "Chcete přesto aplikaci ZRV ukončit?"),
                              QStringLiteral("Neuložené nastavení"), Icon::Question, Buttons::YesNo, Answer::Yes});
    // Any answer but Yes keeps the program open; Yes is the default button.
    return a == Answer::Yes;
}

void MDIKvarely::tmrPrava_Timer() {
    if (!ctx_.st.Prihlasen) return;
    try {
        UplatniPrava(ctx_);
        // The kvarel rights are reread only while KvarOtevren is set.
        if (ctx_.st.KvarOtevren) UplatniPravaKvarel(ctx_);
    } catch (const DbError&) {
        // The file could not be read just now: the rights stay as they were
        // and the next tick tries again.
    }
}

}  // namespace zrv
