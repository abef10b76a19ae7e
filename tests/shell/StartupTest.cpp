// Start-up: the flags it resets, the six settings it reads and the main
// window it shows; the shared status of the current setting names.
#include "common/Context.h"
#include "common/SettingsStore.h"
#include "shell/MDIKvarely.h"
#include "shell/ObnovStavNastaveni.h"
#include "shell/Startup.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace zrv;

namespace {

// Each test gets a fresh in-memory settings store, scripted dialogs and a Context built on both,
// so nothing stored or shown carries over between tests.
class StartupTest : public ::testing::Test {
protected:
    // The shell forms are registered before any test calls Main.
    StartupTest() { registerShellForms(ctx); }
    // Gives null while the main window form is not loaded, which is why the tests assert it before
    // using it.
    MDIKvarely* mainWindow() { return ctx.forms.find<MDIKvarely>(MDIKvarely::kName); }
    // Panel 2 holds the current setting names; this dereferences mainWindow() unchecked, so call
    // it only after Main has shown the window.
    QString panel2() { return mainWindow()->stbMdi.panelText(2); }

    MemorySettingsStore settings;
    test::ScriptedDialogs dialogs;
    // Declared after settings and dialogs because members are built in declaration order and ctx
    // takes references to both.
    Context ctx{settings, dialogs};
};

TEST_F(StartupTest, EmptyStoreStartsNotLoggedInWithUndefinedSettingNames) {
    // Set to true first, so the expectations prove that Main clears these flags rather than
    // finding them false already.
    ctx.st.ExportStorno = ctx.st.KvarOtevren = ctx.st.Prihlasen = true;
    ctx.st.PocetOdebranych = 3;
    Main(ctx);
    const AppState& st = ctx.st;
    EXPECT_FALSE(st.ExportStorno || st.KvarOtevren || st.Prihlasen);
    // Main leaves these three flags true.
    EXPECT_TRUE(st.HodnComboAktivni && st.PrehledRadekAktivni && st.KvarCombaAktivni);
    EXPECT_EQ(st.PocetOdebranych, 0);
    ASSERT_TRUE(st.wks);
    EXPECT_EQ(st.wks->name, "wks");
    EXPECT_EQ(st.wks->user, "admin");
    EXPECT_TRUE(st.Databaze.isEmpty() && st.Dokumenty.isEmpty() && st.PrehledSloupce.isEmpty());
    EXPECT_EQ(st.Hranice, 0);
    // An empty store gives both setting names the text "nedefinované".
    EXPECT_EQ(st.NastCis, "nedefinované");
    EXPECT_EQ(st.NastHod, "nedefinované");
    ASSERT_TRUE(mainWindow());
    EXPECT_TRUE(st.BezDotazuKonec);  // set by the main window's load
    // The hodnocení name comes first and the číselníky name second, e.g. "doporučené/nedefinované"
    // for NastHod "doporučené" and NastCis "nedefinované".
    EXPECT_EQ(panel2(), "Aktuální nastavení (hodnoceni/číselníky) : nedefinované/nedefinované");
    EXPECT_EQ(mainWindow()->stbMdi.panelText(1), "Uživatel : ");
}

// Stored text is kept untrimmed; the threshold takes only its leading digits ("12abc" gives 12); a
// name of blanks alone becomes "nedefinované", while " moje " keeps its spaces.
TEST_F(StartupTest, StoredValuesAreTakenAsReadAndBlankNamesBecomeUndefined) {
    settings.write(keys::databaze, QStringLiteral("/data/zrv.mdb"));
    settings.write(keys::dokumenty, QStringLiteral(" /doc "));
    settings.write(keys::prehled, QStringLiteral("Kvarel#3000#"));
    settings.write(keys::hranice, QStringLiteral("12abc"));
    settings.write(keys::nastcis, QStringLiteral("   "));
    settings.write(keys::nasthod, QStringLiteral(" moje "));
    Main(ctx);
    EXPECT_EQ(ctx.st.Databaze, "/data/zrv.mdb");
    EXPECT_EQ(ctx.st.Dokumenty, " /doc ");
    EXPECT_EQ(ctx.st.PrehledSloupce, "Kvarel#3000#");
    EXPECT_EQ(ctx.st.Hranice, 12);
    EXPECT_EQ(ctx.st.NastCis, "nedefinované");
    EXPECT_EQ(ctx.st.NastHod, " moje ");
}

TEST_F(StartupTest, ThresholdOutOfRangeSkipsTheRestAndStillShowsTheMainWindow) {
    // Numbers too large for double included: they are out of range, not 0.
    const QString tooLarge[] = {QStringLiteral("40000"), QStringLiteral("1e309"), QStringLiteral("-1e309"),
                                QString(400, QLatin1Char('9'))};
    for (const QString& hranice : tooLarge) {
        // Only the first 20 characters go into the trace, since one value has 400 digits.
        SCOPED_TRACE(hranice.left(20).toStdString());
        // Reset on each pass; the 5 shows that a rejected threshold is never assigned, and the
        // empty names show that the steps after it did not run.
        ctx.st.Hranice = 5;
        ctx.st.NastCis.clear();
        ctx.st.NastHod.clear();
        settings.write(keys::hranice, hranice);
        settings.write(keys::nastcis, QStringLiteral("vlastní"));
        settings.write(keys::databaze, QStringLiteral("/data/zrv.mdb"));
        Main(ctx);
        EXPECT_EQ(ctx.st.Hranice, 5);
        EXPECT_TRUE(ctx.st.NastCis.isEmpty());
        EXPECT_TRUE(ctx.st.NastHod.isEmpty());
        EXPECT_EQ(ctx.st.Databaze, "/data/zrv.mdb");  // read before the failing step
        EXPECT_FALSE(ctx.st.Prihlasen);
        ASSERT_TRUE(mainWindow());
        EXPECT_FALSE(mainWindow()->mnuKvarely.visible());
    }
}

TEST_F(StartupTest, ObnovStavNastaveniShowsAndStoresBothNames) {
    Main(ctx);
    // Panel 1 is set by hand to check that the refresh leaves it alone.
    mainWindow()->stbMdi.setPanelText(1, QStringLiteral("Uživatel : jan"));
    ctx.st.NastHod = QStringLiteral("doporučené");
    ctx.st.NastCis = QStringLiteral("nedefinované");
    ObnovStavNastaveni(ctx);
    EXPECT_EQ(panel2(), "Aktuální nastavení (hodnoceni/číselníky) : doporučené/nedefinované");
    EXPECT_EQ(mainWindow()->stbMdi.panelText(1), "Uživatel : jan");
    EXPECT_EQ(settings.read(keys::nastcis), "nedefinované");
    EXPECT_EQ(settings.read(keys::nasthod), "doporučené");
}

}  // namespace
