// The rights of a group's string on the main window's items, the seven flags
// and the record window, read from a real database file.
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "schema/NewDatabaseFile.h"
#include "security/UplatniPrava.h"
#include "security/UplatniPravaKvarel.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

namespace zrv {
namespace {

using test::ScriptedDialogs;
using test::TempDir;

// The string given to "admin" for full rights has '1' at positions 1, 7–9, 13–19, 25–26, 31–42 and
// 60–64, and blanks elsewhere. Positions 43 and 44 are blank, yet the seed-admin case still
// expects their items enabled through position 1.
const QString kAdmin = QStringLiteral("1     111   1111111     11    111111111111                 11111");

// Every item that a position governs, in the order of the menus.
QStringList governedItems() {
    // The order matters because enabledItems() walks this list and every expectation is compared
    // as an ordered list. Expected lists must therefore keep this menu order.
    QStringList items = {"mnuSkupiny",        "mnuUzivatele",       "mnuKvarPreh",       "mnuUkoly",
                         "mnuKvarTisk",       "mnuKvarGrdNovy",     "mnuKvarGrdUpravit", "mnuKvarGrdVymazat",
                         "mnuHodnoceniPopis", "mnuHodnoceniVypocet"};
    // Each code list pairs its menu item with the prefix its grid popup items use. For example,
    // "mnuStrediska" goes with "Stre", which gives mnuStreGrdZobrazit … mnuStreGrdVymazat.
    const char* lists[][2] = {{"mnuStrediska", "Stre"},  {"mnuCinnosti", "Cinn"}, {"mnuSlozky", "Sloz"},
                              {"mnuMonitoring", "Moni"}, {"mnuPredpisy", "Pred"}, {"mnuZdroje", "Zdro"},
                              {"mnuDopady", "Dopa"}};
    for (const auto& l : lists) {
        items << QLatin1String(l[0]);
        // View positions enable Zobrazit and modify positions enable Novy, Upravit and Vymazat, as
        // the codeList cases below expect.
        for (const char* i : {"Zobrazit", "Novy", "Upravit", "Vymazat"})
            items << QStringLiteral("mnu%1Grd%2").arg(QLatin1String(l[1]), QLatin1String(i));
    }
    // These five items are governed by positions 60–64 in turn, per the per-position table below.
    items << "mnuVlastNast"
          << "mnuDopoNast"
          << "mnuDatabaze"
          << "mnuDokumenty"
          << "mnuHranice";
    // That makes 50 names: 10 single items, 7 × 5 code-list items, then the 5 items above.
    return items;
}

// 64 blanks with the given characters at the given positions (from 1).
QString rights(std::map<int, char> at, int length = 64) {
    QString s(length, QLatin1Char(' '));
    for (const auto& [pos, c] : at)
        s[pos - 1] = QLatin1Char(c);
    return s;
}

// The characters follow a fixed flag order that positions 13–19 set one by one. For example,
// "1000000" means only PravoModPolozka, which position 13 grants.
QString flags(const AppState& st) {
    QString s;
    for (bool f : {st.PravoModPolozka, st.PravoModHodnoceni, st.PravoModPozadavek, st.PravoModProgram, st.PravoModDilci,
                   st.PravoModPoznamky, st.PravoModDokumenty})
        s += f ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

class RightsTest : public testing::Test {
protected:
    // The file is created at path before Main runs and before the fixture opens its own handle,
    // which the tests use for direct SQL. Each test then starts logged in as Administrator.
    void SetUp() override {
        NewDatabaseFile::create(path, settings.databasePassword());
        registerShellForms(ctx);
        Main(ctx);
        ctx.st.db = Database::open(path, settings.databasePassword());
        logInAs(QStringLiteral("Administrator"));
    }

    // Only the state fields change here. Nothing is read or checked against the database, so a
    // login with no row, such as "odstraneny", is still taken.
    void logInAs(const QString& login) {
        ctx.st.AktUzivatel = login;
        ctx.st.Prihlasen = true;
    }
    // The ASSERT_EQ fails when the UPDATE touches anything other than exactly one row. Being
    // inside a void helper, it ends only this helper and not the calling test.
    void setPrava(const QString& group, const QString& prava) {
        ASSERT_EQ(1, db().execute(QStringLiteral("UPDATE skupiny SET prava = ? WHERE skupina = ?"), {prava, group}));
    }
    void setGroupOf(const QString& login, const QString& group) {
        ASSERT_EQ(1,
                  db().execute(QStringLiteral("UPDATE uzivatele SET skupina = ? WHERE uzivatel = ?"), {group, login}));
    }
    // Because the result keeps governedItems() order, it can be compared directly against expected
    // lists written in menu order.
    QStringList enabledItems() {
        QStringList on;
        for (const QString& name : governedItems())
            if (main().menu(name)->enabled()) on << name;
        return on;
    }
    Database& db() { return *ctx.st.db; }
    MDIKvarely& main() { return *ctx.forms.find<MDIKvarely>(MDIKvarely::kName); }

    // Members initialise in declaration order, so dir must come before path, and settings and
    // dialogs before ctx, which takes references to them.
    TempDir dir;
    QString path = dir.path(QStringLiteral("zrv.mdb"));
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

TEST_F(RightsTest, GroupStringsEnableTheirItemsAndSetTheFlags) {
    const QStringList all = governedItems();
    // Builds a copy of the full list with the given items removed, keeping the menu order.
    auto allBut = [&all](const QStringList& off) {
        QStringList on = all;
        for (const QString& o : off)
            on.removeAll(o);
        return on;
    };
    struct Case {
        const char* label;
        // An empty prava switches the case to logging in as "hostar" in "users", so the seed
        // string of "users" is read as stored.
        QString prava;  // empty: the seed string of "users"
        QStringList enabled;
        const char* flags;
    };
    // In the last case position 32 alone enables only the popup's Novy/Upravit/Vymazat, without
    // mnuStrediska or Zobrazit, which needs 31. In the shorter-string case "0     1" leaves 1 at
    // '0' and 7 at '1', so mnuKvarPreh joins the two items no '0' disables.
    const Case cases[] = {
        // Blank positions 43 and 44 are granted by position 1.
        {"seed admin", kAdmin, all, "1111111"},
        {"seed users", QString(), {"mnuKvarPreh", "mnuKvarGrdUpravit", "mnuDatabaze", "mnuDokumenty"}, "0111111"},
        // No "0" at 13..19: "Upravit" and "Vymazat" stay; position 13 still
        // takes "Nový".
        {"new group", QStringLiteral(" "), {"mnuKvarGrdUpravit", "mnuKvarGrdVymazat"}, "0000000"},
        {"administrator with 13..19 all 0",
         rights({{1, '1'}, {13, '0'}, {14, '0'}, {15, '0'}, {16, '0'}, {17, '0'}, {18, '0'}, {19, '0'}}),
         allBut({"mnuKvarGrdNovy", "mnuKvarGrdUpravit", "mnuKvarGrdVymazat"}), "1111111"},
        {"administrator with 17 at 0", rights({{1, '1'}, {17, '0'}}), allBut({"mnuKvarGrdNovy", "mnuKvarGrdVymazat"}),
         "1111111"},
        {"string shorter than the positions",
         QStringLiteral("0     1"),
         {"mnuKvarPreh", "mnuKvarGrdUpravit", "mnuKvarGrdVymazat"},
         "0000000"},
        {"modify right without the view right",
         rights({{31, '0'}, {32, '1'}, {13, '1'}}),
         {"mnuKvarGrdNovy", "mnuKvarGrdUpravit", "mnuKvarGrdVymazat", "mnuStreGrdNovy", "mnuStreGrdUpravit",
          "mnuStreGrdVymazat"},
         "1000000"},
    };
    // All cases share one database, and each non-users case overwrites admin's string. The result
    // therefore depends only on the current string and not on earlier cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.prava.isEmpty()) {
            setGroupOf(QStringLiteral("hostar"), QStringLiteral("users"));
            logInAs(QStringLiteral("hostar"));
        } else {
            setPrava(QStringLiteral("admin"), c.prava);
            logInAs(QStringLiteral("Administrator"));
        }
        // The rights are applied directly here, without going through the timer tick.
        UplatniPrava(ctx);
        EXPECT_EQ(c.enabled, enabledItems());
        EXPECT_EQ(QLatin1String(c.flags), flags(ctx.st));
    }
}

// Items outside the governed list are disabled first, and the rights must leave them disabled.
// This covers the task popup's Novy while no record window is open.
TEST_F(RightsTest, ItemsNoRightGovernsAreLeftAsTheyAre) {
    MDIKvarely& m = main();
    for (const char* name : {"mnuNastaveni", "mnuZmena", "mnuPrihlaseni", "mnuKvarGrdZobrazit", "mnuUkolGrdNovy",
                             "mnuVDatabaze", "mnuStatusBar"})
        m.menu(QLatin1String(name))->setEnabled(false);
    // Hiding mnuKvarTisk checks that only the enabled state is set: the item is enabled by kAdmin
    // but stays hidden.
    m.mnuKvarTisk.setVisible(false);
    UplatniPrava(ctx);
    for (const char* name : {"mnuNastaveni", "mnuZmena", "mnuPrihlaseni", "mnuKvarGrdZobrazit", "mnuUkolGrdNovy",
                             "mnuVDatabaze", "mnuStatusBar"})
        EXPECT_FALSE(m.menu(QLatin1String(name))->enabled()) << name;
    EXPECT_TRUE(m.mnuKvarTisk.enabled());
    EXPECT_FALSE(m.mnuKvarTisk.visible());
}

// The rights find the items by name; a misspelt one would be skipped silently.
TEST_F(RightsTest, EveryItemTheRightsLookUpIsOnTheMainWindow) {
    // Both lists are sorted before comparing, so only the set of names must agree and not their
    // order.
    QStringList used = governedMenuItemNames();
    QStringList documented = governedItems();
    used.sort();
    documented.sort();
    EXPECT_EQ(documented, used);
    // The task popup names are looked up as well, although governedItems() does not list them.
    for (const QString& name : governedMenuItemNames() + taskPopupItemNames())
        EXPECT_TRUE(main().menu(name)) << name.toStdString();
}

TEST_F(RightsTest, AMissingUserOrGroupGrantsNothing) {
    // Each pass first applies full rights so that a change can be seen. It then points
    // Administrator at a group "smazana" with no row, or logs in as a login with no row.
    for (const char* missing : {"group", "user"}) {
        SCOPED_TRACE(missing);
        setPrava(QStringLiteral("admin"), kAdmin);
        UplatniPrava(ctx);
        ASSERT_TRUE(main().mnuSkupiny.enabled());
        if (QLatin1String(missing) == QLatin1String("group"))
            setGroupOf(QStringLiteral("Administrator"), QStringLiteral("smazana"));
        else
            logInAs(QStringLiteral("odstraneny"));
        UplatniPrava(ctx);
        // Only the two items that no '0' disables stay enabled, and every flag is off.
        EXPECT_EQ(QStringList({"mnuKvarGrdUpravit", "mnuKvarGrdVymazat"}), enabledItems());
        EXPECT_EQ(QStringLiteral("0000000"), flags(ctx.st));
        // The group and login are restored so the next pass starts from a valid admin user again.
        setGroupOf(QStringLiteral("Administrator"), QStringLiteral("admin"));
        logInAs(QStringLiteral("Administrator"));
    }
}

TEST_F(RightsTest, TheTimerReappliesAChangedStringWithinOneTick) {
    MDIKvarely& m = main();
    // The first tick applies the full "admin" string from SetUp, so mnuSkupiny becomes enabled.
    m.tmrPrava_Timer();
    EXPECT_TRUE(m.mnuSkupiny.enabled());

    // Another copy's rights editor takes the administrator right away.
    setPrava(QStringLiteral("admin"), rights({{7, '1'}}));
    m.tmrPrava_Timer();
    EXPECT_FALSE(m.mnuSkupiny.enabled());
    EXPECT_TRUE(m.mnuKvarPreh.enabled());

    // Nobody logged in: the tick does nothing.
    ctx.st.Prihlasen = false;
    // The full string is restored, but with Prihlasen false the tick must not apply it, so
    // mnuSkupiny stays off.
    setPrava(QStringLiteral("admin"), kAdmin);
    m.tmrPrava_Timer();
    EXPECT_FALSE(m.mnuSkupiny.enabled());

    // A file that cannot be read keeps the rights as they were.
    ctx.st.Prihlasen = true;
    // With the skupiny table dropped the string cannot be read. The tick must not throw and must
    // leave the items from the last successful tick.
    db().execute(QStringLiteral("DROP TABLE skupiny"));
    EXPECT_NO_THROW(m.tmrPrava_Timer());
    EXPECT_FALSE(m.mnuSkupiny.enabled());
    EXPECT_TRUE(m.mnuKvarPreh.enabled());
}

TEST_F(RightsTest, AMainWindowLoadedWhileLoggedInAppliesTheRights) {
    // Positions 7 and 62 are granted, so after the reload mnuKvarPreh and mnuDatabaze are enabled
    // along with the two popup items no '0' disables.
    setPrava(QStringLiteral("admin"), rights({{7, '1'}, {62, '1'}}));
    ctx.st.NastCis = ctx.st.NastHod = QStringLiteral("vlastní");  // no exit question
    // The main window is unloaded and shown again while still logged in, so the rights must be
    // applied by the load itself.
    ASSERT_TRUE(ctx.forms.unload(MDIKvarely::kName));
    ctx.forms.show(MDIKvarely::kName);
    EXPECT_EQ(QStringList({"mnuKvarPreh", "mnuKvarGrdUpravit", "mnuKvarGrdVymazat", "mnuDatabaze"}), enabledItems());
    // mnuNastaveni is not governed by any position, so it stays enabled.
    EXPECT_TRUE(main().mnuNastaveni.enabled());
}

// The record window as far as the rights see it: its controls by name.
class RecordStandIn : public Form {
public:
    // Creates the controls as children under the names the rights look up. The two option buttons
    // share the group "vazba".
    RecordStandIn() : Form(kRecordWindowName) {
        for (const char* name : {"txtKvarel", "txtParagraf", "txtOdstavec", "txtPozadavek", "txtCil", "txtCilovaH",
                                 "txtZodpovida", "txtPoznamky"})
            new TextBox(this, QLatin1String(name));
        for (const char* name :
             {"cmbStredisko", "cmbCinnost", "cmbSlozka", "cmbDopad", "cmbMonitoring", "cmbPredpis", "cmbZdroje"})
            new ComboBox(this, QLatin1String(name));
        for (int i = 1; i <= 10; ++i)
            new ComboBox(this, QStringLiteral("cmbHodnoceni%1").arg(i));
        new OptionButton(this, QStringLiteral("optVazbaA"), QStringLiteral("vazba"));
        new OptionButton(this, QStringLiteral("optVazbaN"), QStringLiteral("vazba"));
        new MaskedDateBox(this, QStringLiteral("medTermin"));
        new MaskedDateBox(this, QStringLiteral("medSplneno"));
        for (const char* name : {"cmdVypocitat", "cmdPridat", "cmdOdebrat"})
            new Button(this, QLatin1String(name));
    }

    // The controls that take input: boxes not locked, others enabled.
    QStringList open() const {
        QStringList result;
        for (Control* c : findChildren<Control*>()) {
            bool on = c->enabled();
            if (auto* t = qobject_cast<TextBox*>(c)) on = !t->locked();
            if (auto* cb = qobject_cast<ComboBox*>(c)) on = !cb->locked();
            if (on) result << c->objectName();
        }
        result.sort();
        return result;
    }
};

class RecordWithAction : public RecordStandIn, public LoadedAction {
public:
    // The base RecordStandIn is default-constructed with the same controls.
    explicit RecordWithAction(QString action) : action_(std::move(action)) {}
    // The stored action text is turned into a WindowAction through windowAction. The last case of
    // the record test expects this action, not KvarAkce, to decide what opens.
    std::optional<WindowAction> loadedAction() const override { return windowAction(action_); }

private:
    QString action_;
};

TEST_F(RightsTest, TheFlagsLockTheRecordWindowAndThePartialTaskPopup) {
    // These names are written in sorted order, the order open() returns.
    const QStringList polozka = {"cmbCinnost",   "cmbDopad",  "cmbMonitoring", "cmbSlozka",
                                 "cmbStredisko", "optVazbaA", "optVazbaN",     "txtKvarel"};
    // A fresh window that the rights have never touched has every control open. This gives the
    // full sorted list that the cases subtract from.
    const QStringList all = RecordStandIn().open();
    QStringList withoutPolozka = all;
    for (const QString& p : polozka)
        withoutPolozka.removeAll(p);

    struct Case {
        const char* label;
        const char* kvarAkce;
        const char* loadedAction;  // null: the window does not tell its own
        QString prava;
        QStringList open;
        bool popupItems;
    };
    // In this string position 13 is '0' and 14–19 are '1'. So every control opens except those in
    // polozka, and the task popup stays enabled through 17.
    const QString users = QStringLiteral("0     100   0111111     00    000000000000                 00110");
    const Case cases[] = {
        {"upravit, group users", "upravit", nullptr, users, withoutPolozka, true},
        {"novy, partial tasks denied", "novy", nullptr,
         rights({{13, '1'}, {14, '1'}, {15, '1'}, {16, '1'}, {17, '0'}, {18, '1'}, {19, '1'}}), all, false},
        {"zobrazit, every flag true", "zobrazit", nullptr, kAdmin, {"cmdVypocitat"}, true},
        {"vymazat, every flag true", "vymazat", nullptr, kAdmin, {"cmdVypocitat"}, true},
        // KvarAkce changed by a popup item after the window was loaded.
        {"loaded for zobrazit, KvarAkce upravit", "upravit", "zobrazit", kAdmin, {"cmdVypocitat"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A null loadedAction becomes an empty string, which selects the plain RecordStandIn in
        // the factory below.
        const QString loaded = c.loadedAction ? QLatin1String(c.loadedAction) : QString();
        // Registering again for each case replaces the factory, so each show builds the window
        // variant of that case.
        ctx.forms.registerForm(kRecordWindowName, [loaded]() -> std::unique_ptr<Form> {
            if (loaded.isEmpty()) return std::make_unique<RecordStandIn>();
            return std::make_unique<RecordWithAction>(loaded);
        });
        // KvarAkce and the string are set before the window is shown. KvarOtevren is set after it,
        // so the next tick treats the record window as open.
        ctx.st.KvarAkce = QLatin1String(c.kvarAkce);
        setPrava(QStringLiteral("admin"), c.prava);
        auto* record = static_cast<RecordStandIn*>(ctx.forms.show(kRecordWindowName));
        ctx.st.KvarOtevren = true;
        main().tmrPrava_Timer();
        EXPECT_EQ(c.open, record->open());
        for (const char* item : {"mnuUkolGrdNovy", "mnuUkolGrdUpravit", "mnuUkolGrdVymazat"})
            EXPECT_EQ(c.popupItems, main().menu(QLatin1String(item))->enabled()) << item;
        // The popup's Zobrazit stays enabled in every case, whatever position 17 holds.
        EXPECT_TRUE(main().menu(QStringLiteral("mnuUkolGrdZobrazit"))->enabled());
        // The window is unloaded so the next case builds a new one from its own factory.
        ctx.forms.unload(record);
        ctx.st.KvarOtevren = false;
    }
}

// Each position on its own: granting it alone enables exactly its items,
// sets exactly its flag and opens exactly its controls of the record window,
// as a string stored by any earlier version names them.
TEST_F(RightsTest, EachPositionGrantsExactlyItsOwnItems) {
    // Position 14 opens cmdVypocitat and the ten rating combo boxes cmbHodnoceni1 …
    // cmbHodnoceni10.
    QStringList hodnoceni{"cmdVypocitat"};
    for (int i = 1; i <= 10; ++i)
        hodnoceni << QStringLiteral("cmbHodnoceni%1").arg(i);
    // Odd code-list positions (view) give the menu item plus Zobrazit. Even positions (modify)
    // give Novy, Upravit and Vymazat, because the view position is not set in the same string.
    const auto codeList = [](const char* menuItem, const char* popup, bool modify) {
        if (modify)
            return QStringList{QStringLiteral("mnu%1GrdNovy").arg(QLatin1String(popup)),
                               QStringLiteral("mnu%1GrdUpravit").arg(QLatin1String(popup)),
                               QStringLiteral("mnu%1GrdVymazat").arg(QLatin1String(popup))};
        return QStringList{QLatin1String(menuItem), QStringLiteral("mnu%1GrdZobrazit").arg(QLatin1String(popup))};
    };
    struct Case {
        int position;
        QStringList items;  // besides the popup's "&Upravit" and "&Vymazat", which no "0" disables
        const char* flags;
        QStringList record;  // the record window's controls that take input
    };
    const Case cases[] = {
        {7, {"mnuKvarPreh"}, "0000000", {}},
        {8, {"mnuUkoly"}, "0000000", {}},
        {9, {"mnuKvarTisk"}, "0000000", {}},
        {13,
         {"mnuKvarGrdNovy"},
         "1000000",
         {"cmbStredisko", "cmbCinnost", "cmbSlozka", "txtKvarel", "cmbDopad", "cmbMonitoring", "optVazbaA",
          "optVazbaN"}},
        {14, {}, "0100000", hodnoceni},
        {15, {}, "0010000", {"cmbPredpis", "txtParagraf", "txtOdstavec", "txtPozadavek"}},
        {16, {}, "0001000", {"txtCil", "txtCilovaH", "cmbZdroje", "txtZodpovida", "medTermin", "medSplneno"}},
        {17, {}, "0000100", {}},
        {18, {}, "0000010", {"txtPoznamky"}},
        {19, {}, "0000001", {"cmdPridat", "cmdOdebrat"}},
        {25, {"mnuHodnoceniPopis"}, "0000000", {}},
        {26, {"mnuHodnoceniVypocet"}, "0000000", {}},
        {31, codeList("mnuStrediska", "Stre", false), "0000000", {}},
        {32, codeList("mnuStrediska", "Stre", true), "0000000", {}},
        {33, codeList("mnuCinnosti", "Cinn", false), "0000000", {}},
        {34, codeList("mnuCinnosti", "Cinn", true), "0000000", {}},
        {35, codeList("mnuSlozky", "Sloz", false), "0000000", {}},
        {36, codeList("mnuSlozky", "Sloz", true), "0000000", {}},
        {37, codeList("mnuMonitoring", "Moni", false), "0000000", {}},
        {38, codeList("mnuMonitoring", "Moni", true), "0000000", {}},
        {39, codeList("mnuPredpisy", "Pred", false), "0000000", {}},
        {40, codeList("mnuPredpisy", "Pred", true), "0000000", {}},
        {41, codeList("mnuZdroje", "Zdro", false), "0000000", {}},
        {42, codeList("mnuZdroje", "Zdro", true), "0000000", {}},
        {43, codeList("mnuDopady", "Dopa", false), "0000000", {}},
        {44, codeList("mnuDopady", "Dopa", true), "0000000", {}},
        {60, {"mnuVlastNast"}, "0000000", {}},
        {61, {"mnuDopoNast"}, "0000000", {}},
        {62, {"mnuDatabaze"}, "0000000", {}},
        {63, {"mnuDokumenty"}, "0000000", {}},
        {64, {"mnuHranice"}, "0000000", {}},
    };
    // One factory and KvarAkce "upravit" serve all cases, so only the single granted position
    // decides which controls open.
    ctx.forms.registerForm(kRecordWindowName, [] { return std::make_unique<RecordStandIn>(); });
    ctx.st.KvarAkce = QStringLiteral("upravit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        setPrava(QStringLiteral("admin"), rights({{c.position, '1'}}));
        auto* record = static_cast<RecordStandIn*>(ctx.forms.show(kRecordWindowName));
        ctx.st.KvarOtevren = true;
        main().tmrPrava_Timer();
        // The expected list is built by filtering governedItems(), which keeps it in menu order.
        // mnuKvarGrdUpravit and mnuKvarGrdVymazat are always added.
        QStringList enabled;
        for (const QString& item : governedItems())
            if (c.items.contains(item) || item == QLatin1String("mnuKvarGrdUpravit") ||
                item == QLatin1String("mnuKvarGrdVymazat"))
                enabled << item;
        EXPECT_EQ(enabled, enabledItems());
        EXPECT_EQ(QLatin1String(c.flags), flags(ctx.st));
        // The expectation is sorted because open() returns its names sorted.
        QStringList open = c.record;
        open.sort();
        EXPECT_EQ(open, record->open());
        for (const char* item : {"mnuUkolGrdNovy", "mnuUkolGrdUpravit", "mnuUkolGrdVymazat"})
            EXPECT_EQ(c.position == 17, main().menu(QLatin1String(item))->enabled()) << item;
        ctx.forms.unload(record);
        ctx.st.KvarOtevren = false;
    }
}

}  // namespace
}  // namespace zrv
