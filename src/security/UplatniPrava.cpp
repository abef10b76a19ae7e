#include "security/UplatniPrava.h"

#include "common/Context.h"
#include "common/Database.h"
#include "security/RightsString.h"
#include "shell/MDIKvarely.h"

namespace zrv {

namespace {

// A menu item that one position governs alone.
struct Governed {
    int position;
    const char* item;
};
constexpr Governed kKvarely[] = {{7, "mnuKvarPreh"}, {8, "mnuUkoly"}, {9, "mnuKvarTisk"}};
constexpr Governed kHodnoceni[] = {{25, "mnuHodnoceniPopis"}, {26, "mnuHodnoceniVypocet"}};
constexpr Governed kNastaveni[] = {
    {60, "mnuVlastNast"}, {61, "mnuDopoNast"}, {62, "mnuDatabaze"}, {63, "mnuDokumenty"}, {64, "mnuHranice"},
};

// A code list: its view right at `position`, its modify right at the next.
struct CodeList {
    int position;
    const char* menuItem;
    const char* popup;
};
constexpr CodeList kCodeLists[] = {
    {31, "mnuStrediska", "mnuStreGrd"},  {33, "mnuCinnosti", "mnuCinnGrd"}, {35, "mnuSlozky", "mnuSlozGrd"},
    {37, "mnuMonitoring", "mnuMoniGrd"}, {39, "mnuPredpisy", "mnuPredGrd"}, {41, "mnuZdroje", "mnuZdroGrd"},
    {43, "mnuDopady", "mnuDopaGrd"},
};

// The kvarel's parts that may be modified, positions 13 to 19.
constexpr int kFirstModify = 13;
constexpr int kLastModify = 19;

// Where the states go: the items of the main window (none when it is not
// loaded), and the names met, when they are being listed.
struct MainMenus {
    MDIKvarely* window = nullptr;
    QStringList* names = nullptr;
};

void enable(const MainMenus& main, const QString& name, bool on) {
    if (main.names) main.names->append(name);
    if (!main.window) return;
    if (MenuItem* item = main.window->menu(name)) item->setEnabled(on);
}

void enable(const MainMenus& main, const char* name, bool on) { enable(main, QLatin1String(name), on); }

template <size_t N>
void applyGoverned(const RightsString& rights, const MainMenus& main, const Governed (&items)[N]) {
    for (const Governed& g : items)
        enable(main, g.item, rights.granted(g.position));
}

void applyRightsTo(const RightsString& rights, AppState& st, const MainMenus& main) {
    // The administration is the administrator's alone.
    enable(main, "mnuSkupiny", rights.holdsOne(1));
    enable(main, "mnuUzivatele", rights.holdsOne(1));
    applyGoverned(rights, main, kKvarely);

    // The overview's popup: its editing items depend on the characters "0"
    // at 13..19 as well, whatever position 1 holds; the order matters.
    enable(main, "mnuKvarGrdNovy", true);
    enable(main, "mnuKvarGrdVymazat", true);
    enable(main, "mnuKvarGrdUpravit", true);
    st.PravoModPolozka = rights.granted(13);
    if (!st.PravoModPolozka) enable(main, "mnuKvarGrdNovy", false);
    st.PravoModHodnoceni = rights.granted(14);
    st.PravoModPozadavek = rights.granted(15);
    st.PravoModProgram = rights.granted(16);
    st.PravoModDilci = rights.granted(17);
    st.PravoModPoznamky = rights.granted(18);
    st.PravoModDokumenty = rights.granted(19);
    int zeros = 0;
    for (int p = kFirstModify; p <= kLastModify; ++p)
        if (rights.holdsZero(p)) ++zeros;
    if (zeros == kLastModify - kFirstModify + 1) {
        enable(main, "mnuKvarGrdNovy", false);
        enable(main, "mnuKvarGrdVymazat", false);
        enable(main, "mnuKvarGrdUpravit", false);
    }
    if (zeros > 0) {
        enable(main, "mnuKvarGrdNovy", false);
        enable(main, "mnuKvarGrdVymazat", false);
    }

    applyGoverned(rights, main, kHodnoceni);
    for (const CodeList& c : kCodeLists) {
        const QString popup = QLatin1String(c.popup);
        enable(main, QLatin1String(c.menuItem), rights.granted(c.position));
        enable(main, popup + QStringLiteral("Zobrazit"), rights.granted(c.position));
        for (const char* item : {"Novy", "Upravit", "Vymazat"})
            enable(main, popup + QLatin1String(item), rights.granted(c.position + 1));
    }
    applyGoverned(rights, main, kNastaveni);
}

}  // namespace

void applyRights(const RightsString& rights, AppState& st, MDIKvarely* main) { applyRightsTo(rights, st, {main}); }

QStringList governedMenuItemNames() {
    // Every item is set at least once whatever the string holds.
    AppState scratch;
    QStringList names;
    applyRightsTo(RightsString(), scratch, {nullptr, &names});
    names.removeDuplicates();
    return names;
}

void UplatniPrava(Context& ctx) {
    // Read first, apply after: a failed read leaves every item as it was.
    RightsString rights;
    if (ctx.st.db)
        if (auto read = RightsString::read(*ctx.st.db, ctx.st.AktUzivatel)) rights = *read;
    applyRights(rights, ctx.st, ctx.forms.find<MDIKvarely>(MDIKvarely::kName));
}

}  // namespace zrv
