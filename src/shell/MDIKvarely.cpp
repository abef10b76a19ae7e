#include "shell/MDIKvarely.h"

#include "common/Context.h"
#include "common/Text.h"

namespace zrv {

namespace {
const QString kNedefinovane = QStringLiteral("nedefinované");
}

MDIKvarely::MDIKvarely(Context& ctx) : Form(kName, Kind::Frame), ctx_(ctx) {
    setCaption(QStringLiteral("Pelotrix"));
    menuBar_ = {&mnuKvarely, &mnuHodnoceni, &mnuCiselniky, &mnuNastaveni, &mnuAdministrace, &mnuNapoveda};
    mnuStatusBar.setChecked(true);
    buildPopups();

    mnuKvarelyKonec.onClick = [this] { close(); };
    mnuStatusBar.onClick = [this] {
        const bool show = !mnuStatusBar.checked();
        stbMdi.setVisible(show);
        mnuStatusBar.setChecked(show);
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
    }
}

MenuItem* MDIKvarely::popup(const QString& name) const {
    for (MenuItem* m : menuBar_)
        if (m->objectName() == name && !m->parentMenu() && m->items().size() == 5 && name.endsWith(QLatin1String("Grd")))
            return m;
    return nullptr;
}

MenuItem* MDIKvarely::menu(const QString& name) const { return findChild<MenuItem*>(name); }

void MDIKvarely::hideBeforeLogin() {
    for (MenuItem* m : {&mnuKvarely, &mnuHodnoceni, &mnuCiselniky, &mnuAdministrace, &mnuVlastNast, &mnuDopoNast,
                        &mnuDokumenty, &mnuHranice, &mnuStatusBar})
        m->setVisible(false);
    if (trim(ctx_.st.Databaze).isEmpty()) mnuPrihlaseni.setVisible(false);
    ctx_.st.BezDotazuKonec = true;
}

void MDIKvarely::load() {
    setSize(9915, 7845);
    if (ctx_.st.Prihlasen) {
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
    return (st.NastHod == kNedefinovane || st.NastCis == kNedefinovane) && !st.BezDotazuKonec;
}

bool MDIKvarely::queryUnload() {
    // The child windows close by their own rules before the question.
    if (!ctx_.forms.unloadAllExcept(this)) return false;
    if (!exitQuestionApplies()) return true;
    const Answer a = ctx_.dialogs.message(
        {QStringLiteral("Nastavení číselníků nebo hodnocení není uloženo, nebo je nedefinované ! "
                        "Chcete přesto aplikaci ZRV ukončit?"),
         QStringLiteral("Neuložené nastavení"), Icon::Question, Buttons::YesNo, Answer::Yes});
    return a == Answer::Yes;
}

void MDIKvarely::tmrPrava_Timer() {
    if (!ctx_.st.Prihlasen) return;
}

}  // namespace zrv
