#include "security/UplatniPrava.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Form.h"
#include "security/GovernedItems.h"
#include "security/RightsString.h"

namespace zrv {

namespace {

// A menu item that one position governs alone.
struct Governed {
    Right right;
    const char* item;
};
constexpr Governed kKvarely[] = {
    {Right::Overview, "mnuKvarPreh"}, {Right::TaskOverview, "mnuUkoly"}, {Right::Export, "mnuKvarTisk"}};
constexpr Governed kHodnoceni[] = {{Right::Scales, "mnuHodnoceniPopis"}, {Right::Algorithms, "mnuHodnoceniVypocet"}};
constexpr Governed kNastaveni[] = {
    {Right::OwnSettings, "mnuVlastNast"},   {Right::RecommendedSetting, "mnuDopoNast"},
    {Right::DatabaseChoice, "mnuDatabaze"}, {Right::DocumentsFolder, "mnuDokumenty"},
    {Right::Threshold, "mnuHranice"},
};

// A code list: its view right, and the modify right at the next position.
struct CodeList {
    Right view;
    const char* menuItem;
    const char* popup;
};
constexpr CodeList kCodeLists[] = {
    {Right::ViewCentres, "mnuStrediska", "mnuStreGrd"},    {Right::ViewActivities, "mnuCinnosti", "mnuCinnGrd"},
    {Right::ViewComponents, "mnuSlozky", "mnuSlozGrd"},    {Right::ViewMonitoring, "mnuMonitoring", "mnuMoniGrd"},
    {Right::ViewRegulations, "mnuPredpisy", "mnuPredGrd"}, {Right::ViewSources, "mnuZdroje", "mnuZdroGrd"},
    {Right::ViewImpacts, "mnuDopady", "mnuDopaGrd"},
};

// The kvarel's parts that may be modified, positions 13 to 19.
constexpr Right kModifyParts[] = {
    Right::ModifyItem,  Right::ModifyEvaluation, Right::ModifyRegulationEntries, Right::ModifyProgramme,
    Right::ModifyTasks, Right::ModifyNotes,      Right::ModifyDocuments,
};

// Where the states go: the items of the main window (none when it is not
// loaded), and the names met, when they are being listed.
struct MainMenus {
    GovernedItems* window = nullptr;
    QStringList* names = nullptr;
};

void enable(const MainMenus& main, const QString& name, bool on) {
    if (main.names) main.names->append(name);
    if (!main.window) return;
    main.window->allowItem(name, on);
}

void enable(const MainMenus& main, const char* name, bool on) { enable(main, QLatin1String(name), on); }

template <size_t N>
void applyGoverned(const RightsString& rights, const MainMenus& main, const Governed (&items)[N]) {
    for (const Governed& g : items)
        enable(main, g.item, rights.granted(g.right));
}

void applyRightsTo(const RightsString& rights, AppState& st, const MainMenus& main) {
    // The administration is the administrator's alone.
    enable(main, "mnuSkupiny", rights.holdsOne(Right::Administrator));
    enable(main, "mnuUzivatele", rights.holdsOne(Right::Administrator));
    applyGoverned(rights, main, kKvarely);

    // The overview's popup: its editing items depend on the characters "0"
    // at 13..19 as well, whatever position 1 holds; the order matters.
    enable(main, "mnuKvarGrdNovy", true);
    enable(main, "mnuKvarGrdVymazat", true);
    enable(main, "mnuKvarGrdUpravit", true);
    st.PravoModPolozka = rights.granted(Right::ModifyItem);
    if (!st.PravoModPolozka) enable(main, "mnuKvarGrdNovy", false);
    st.PravoModHodnoceni = rights.granted(Right::ModifyEvaluation);
    st.PravoModPozadavek = rights.granted(Right::ModifyRegulationEntries);
    st.PravoModProgram = rights.granted(Right::ModifyProgramme);
    st.PravoModDilci = rights.granted(Right::ModifyTasks);
    st.PravoModPoznamky = rights.granted(Right::ModifyNotes);
    st.PravoModDokumenty = rights.granted(Right::ModifyDocuments);
    int zeros = 0;
    for (Right r : kModifyParts)
        if (rights.holdsZero(r)) ++zeros;
    if (zeros == int(std::size(kModifyParts))) {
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
        const Right modify = Right(position(c.view) + 1);
        enable(main, QLatin1String(c.menuItem), rights.granted(c.view));
        enable(main, popup + QStringLiteral("Zobrazit"), rights.granted(c.view));
        for (const char* item : {"Novy", "Upravit", "Vymazat"})
            enable(main, popup + QLatin1String(item), rights.granted(modify));
    }
    applyGoverned(rights, main, kNastaveni);
}

}  // namespace

void applyRights(const RightsString& rights, AppState& st, GovernedItems* main) { applyRightsTo(rights, st, {main}); }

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
    applyRights(rights, ctx.st, ctx.forms.find<GovernedItems>(kMainWindowName));
}

}  // namespace zrv
