// The choice of the database file: the dialog's properties, the ".mdb" rule,
// and the restart through Main when the path changes.
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "schema/NewDatabaseFile.h"
#include "shell/DatabaseChoice.h"
#include "shell/Login.h"
#include "shell/MDIKvarely.h"
#include "shell/Startup.h"
#include "shell/frmLogin.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zrv {
namespace {

using test::ScriptedDialogs;
using test::TempDir;

// Stored as the database path before every test. It is also the answer that counts as "no change".
const QString kStored = QStringLiteral("/data/zrv/stara.mdb");
const QString kMessage = QStringLiteral("Proběhne přihlášení k nově zvolené databázi");

// The initial folder comes from initialFolderOf. It is nullopt without a separator, and a root
// keeps "/" while "C:\" loses its backslash.
TEST(InitialFolder, IsThePartBeforeTheLastSeparatorAmongTheFirst200Characters) {
    // The first 199 characters are "C:\" and 196 letters, so the backslash before "b" is the 200th
    // character.
    const QString deep = QStringLiteral("C:\\") + QString(196, QLatin1Char('a')) + QStringLiteral("\\b\\zrv.mdb");
    const struct {
        QString databaze;
        std::optional<QString> folder;
    } cases[] = {
        {QString(), std::nullopt},
        {QStringLiteral("zrv.mdb"), std::nullopt},
        {QStringLiteral("C:\\data\\zrv.mdb"), QStringLiteral("C:\\data")},
        {QStringLiteral("C:\\stare.mdb"), QStringLiteral("C:")},
        {QStringLiteral("/home/eva/zrv.mdb"), QStringLiteral("/home/eva")},
        {QStringLiteral("/stare.mdb"), QStringLiteral("/")},
        // The backslash after "b" stands at 202: the folder ends at 200.
        {deep, deep.left(199)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.folder, initialFolderOf(c.databaze)) << c.databaze.toStdString();
}

// SetUp stores a database path, the two setting names and a documents folder, then runs Main.
// After Main the main window exists and ctx.st mirrors the stored values.
class DatabaseChoiceTest : public testing::Test {
protected:
    void SetUp() override {
        settings.write(keys::databaze, kStored);
        settings.write(keys::nastcis, QStringLiteral("moje"));
        settings.write(keys::nasthod, QStringLiteral("doporučené"));
        settings.write(keys::dokumenty, QStringLiteral("/data/dokumenty"));
        registerShellForms(ctx);
        registerLoginForms(ctx, [] { return QStringLiteral("eva"); });
        Main(ctx);
    }
    MDIKvarely* main() { return ctx.forms.find<MDIKvarely>(MDIKvarely::kName); }
    // The stored values that the choice resets, and the mirrors.
    void expectUnchanged() {
        EXPECT_EQ(kStored, settings.read(keys::databaze));
        EXPECT_EQ(QStringLiteral("moje"), settings.read(keys::nastcis));
        EXPECT_EQ(QStringLiteral("/data/dokumenty"), settings.read(keys::dokumenty));
        EXPECT_EQ(kStored, ctx.st.Databaze);
        EXPECT_EQ(QStringLiteral("moje"), ctx.st.NastCis);
    }

    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

// A stored path yields its folder and appears in the title. fileMustExist is false because a typed
// name without ".mdb" is accepted and completed.
TEST_F(DatabaseChoiceTest, TheDialogOpensInTheStoredFolderUnderItsTitle) {
    dialogs.expectFile(std::nullopt);
    chooseDatabase(ctx);
    const FileRequest& r = dialogs.lastFileRequest();
    EXPECT_EQ(FileRequest::Mode::Open, r.mode);
    EXPECT_EQ(QStringLiteral("Aktuální databáze : /data/zrv/stara.mdb"), r.title);
    EXPECT_EQ(QStringLiteral("/data/zrv"), r.initialDir);
    EXPECT_EQ(QStringLiteral("mdb databáze (*.mdb)"), r.filter);
    EXPECT_EQ(1, r.filterIndex);
    EXPECT_FALSE(r.fileMustExist);
    EXPECT_FALSE(r.fileName);  // the name of the last use stays

    // No stored path: the bare title, and the folder of the last use.
    ctx.st.Databaze.clear();
    dialogs.expectFile(std::nullopt);
    chooseDatabase(ctx);
    EXPECT_EQ(QStringLiteral("Aktuální databáze : "), dialogs.lastFileRequest().title);
    EXPECT_FALSE(dialogs.lastFileRequest().initialDir);
    // With no stored path, the dialog control keeps the folder set by the first showing.
    EXPECT_EQ(QStringLiteral("/data/zrv"), main()->cdlMain.initialDir);
}

// The three answers are Cancel, the stored path, and the stored path without ".mdb". The last one
// becomes "/data/zrv/stara.mdb" once completed, so none of the three stores anything, shows a
// message or restarts.
TEST_F(DatabaseChoiceTest, CancelOrTheStoredPathChangesNothing) {
    ctx.st.Prihlasen = true;
    MDIKvarely* before = main();
    for (const std::optional<QString>& answer :
         {std::optional<QString>(), std::optional<QString>(kStored), std::optional<QString>("/data/zrv/stara")}) {
        dialogs.expectFile(answer);
        chooseDatabase(ctx);
        expectUnchanged();
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_TRUE(ctx.st.Prihlasen);
        EXPECT_EQ(before, main());
    }
}

// ".mdb" is appended unless the name already ends with it in any letter case. For example,
// "/data/nova.txt" becomes "/data/nova.txt.mdb" and "NOVA.MDB" stays as it is. The path itself is
// compared with its case, so "STARA.mdb" counts as a new path.
TEST_F(DatabaseChoiceTest, AnotherPathIsStoredAndTheProgramStartsAfresh) {
    const struct {
        const char* chosen;
        const char* stored;
    } cases[] = {
        {"/data/zrv/STARA.mdb", "/data/zrv/STARA.mdb"},  // letter case counts
        {"/data/nova", "/data/nova.mdb"},
        {"/data/nova.txt", "/data/nova.txt.mdb"},
        {"/data/NOVA.MDB", "/data/NOVA.MDB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The previous row cleared these values and restarted, so each row restores them along
        // with a logged-in state.
        settings.write(keys::databaze, kStored);
        settings.write(keys::nastcis, QStringLiteral("moje"));
        ctx.st.Prihlasen = true;
        ctx.st.BezDotazuKonec = false;
        ctx.st.AktUzivatel = QStringLiteral("Administrator");
        MDIKvarely* before = main();
        // Made visible so that the new main window can be shown to start with the menu hidden.
        before->mnuKvarely.setVisible(true);

        dialogs.expectFile(QString::fromLatin1(c.chosen));
        dialogs.expectMessage(kMessage);
        chooseDatabase(ctx);

        const Message& m = dialogs.messages().back();
        EXPECT_EQ(QStringLiteral("Změna databáze"), m.title);
        EXPECT_EQ(Icon::Exclamation, m.icon);
        EXPECT_EQ(Buttons::Ok, m.buttons);
        EXPECT_EQ(QLatin1String(c.stored), settings.read(keys::databaze));
        // A change of database empties all three stored values.
        for (const QString& key : {keys::nastcis, keys::nasthod, keys::dokumenty})
            EXPECT_TRUE(settings.read(key).isEmpty()) << key.toStdString();
        // Main has run again: a new main window, nobody logged in.
        EXPECT_EQ(QLatin1String(c.stored), ctx.st.Databaze);
        EXPECT_TRUE(ctx.st.Dokumenty.isEmpty());
        // The mirrors are reset to the undefined name, not to the cleared stored values.
        EXPECT_EQ(QStringLiteral("nedefinované"), ctx.st.NastCis);
        EXPECT_EQ(QStringLiteral("nedefinované"), ctx.st.NastHod);
        EXPECT_FALSE(ctx.st.Prihlasen);
        EXPECT_TRUE(ctx.st.BezDotazuKonec);
        MDIKvarely* after = main();
        ASSERT_TRUE(after);
        EXPECT_NE(before, after);
        EXPECT_FALSE(after->mnuKvarely.visible());
        EXPECT_TRUE(after->mnuPrihlaseni.visible());
        // The former login is still named until the next one.
        EXPECT_EQ(QStringLiteral("Uživatel : Administrator"), after->stbMdi.panelText(1));
        EXPECT_EQ(QStringLiteral("Aktuální nastavení (hodnoceni/číselníky) : nedefinované/nedefinované"),
                  after->stbMdi.panelText(2));
    }
}

// While the item is disabled, onClick shows nothing. Once it is enabled, exactly one file dialog
// is shown and cancelled.
TEST_F(DatabaseChoiceTest, TheCommandRunsOnlyWhileItsItemIsEnabled) {
    MDIKvarely* m = main();
    m->mnuDatabaze.setEnabled(false);
    // Nothing is asked: the scripted dialogs fail on an unexpected showing.
    m->mnuDatabaze.onClick();
    m->mnuDatabaze.setEnabled(true);
    dialogs.expectFile(std::nullopt);
    m->mnuDatabaze.onClick();
}

// The file is created with the database password of the settings, and "nova" is typed without an
// extension. Completing the name to "nova.mdb" selects that file. After the restart, mnuPrihlaseni
// logs in as Administrator, and the admin rights appear.
TEST_F(DatabaseChoiceTest, ANewFileIsChosenAndLoggedInto) {
    TempDir dir;
    const QString file = dir.path(QStringLiteral("nova.mdb"));
    NewDatabaseFile::create(file, settings.databasePassword());
    dialogs.expectFile(dir.path(QStringLiteral("nova")));
    dialogs.expectMessage(kMessage);
    main()->mnuDatabaze.userClick();
    dialogs.expectModal(frmLogin::kName, [](Form& f) {
        auto& login = static_cast<frmLogin&>(f);
        login.txtUserName.userEdit(QStringLiteral("Administrator"));
        login.cmdOK.userClick();
    });
    main()->mnuPrihlaseni.userClick();
    EXPECT_TRUE(ctx.st.Prihlasen);
    EXPECT_EQ(file, ctx.st.db->path());
    EXPECT_TRUE(main()->mnuAdministrace.visible());
    EXPECT_TRUE(main()->mnuSkupiny.enabled());
}

}  // namespace
}  // namespace zrv
