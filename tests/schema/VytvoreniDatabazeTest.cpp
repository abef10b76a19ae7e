// The command that creates a new database file: its dialog, the question
// before replacing a file, and what a failure leaves on disk.
#include "common/Context.h"
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "schema/MdbFileName.h"
#include "schema/VytvoreniDatabaze.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace zrv::test {
namespace {

// The exact overwrite question that ScriptedDialogs matches before answering it.
const QString kExists = QStringLiteral("Databáze již existuje! Chcete ji přepsat?");
// Content that is not a database, so a byte comparison shows whether the old file was left exactly
// as it was.
const QByteArray kOldBytes = "an older file that must survive";

class VytvoreniDatabazeTest : public ::testing::Test {
protected:
    // Each call builds a new command over the shared ctx and cdlMain; beforeTable is called with
    // table names during creation, and the failure test throws from it.
    void run(const schema::BeforeTable& beforeTable = {}) { VytvoreniDatabaze(ctx, cdlMain).run(beforeTable); }

    // Hidden files are listed too, so a leftover file whose name starts with a dot would still
    // show up.
    QStringList files() const { return QDir(dir.root()).entryList(QDir::Files | QDir::Hidden); }
    void writeOld(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kOldBytes);
    }
    // Returns an empty array when the file cannot be opened, so a missing file never equals
    // kOldBytes.
    QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opens the file with the default password; a count of 2 shows the seed users were written.
    int users(const QString& path) {
        return Database::open(path, defaultDatabasePassword())->scalar("select count(*) from uzivatele").toInt();
    }

    TempDir dir;
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
    // File dialog state handed to the command; its fileName carries the name from the dialog's
    // last use.
    FileDialogState cdlMain;
};

TEST_F(VytvoreniDatabazeTest, CancelledDialogCreatesNothing) {
    cdlMain.fileName = dir.path("minule.mdb");
    // The file dialog returns no name, as on cancel; the command must then neither write a file
    // nor ask anything, even though cdlMain names a file.
    dialogs.expectFile(std::nullopt);
    run();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(VytvoreniDatabazeTest, NewFileIsMadeSilentlyAndChangesNeitherOpenDatabaseNorSettings) {
    const QString working = dir.path("prace.mdb");
    // A real working database with table t, then a second handle that ctx keeps as the open
    // database.
    Database::open(working, defaultDatabasePassword(), Database::Mode::Create)->execute("create table t (x)");
    ctx.st.db = Database::open(working, defaultDatabasePassword());
    ctx.st.Databaze = working;
    // Kept to prove the command does not replace the open handle.
    const Database* before = ctx.st.db.get();
    cdlMain.fileName = working;

    // Given without an extension, the name gets ".mdb" appended, as withMdbExtension does.
    dialogs.expectFile(dir.path("nova"));
    run();

    const FileRequest& request = dialogs.lastFileRequest();
    EXPECT_EQ(request.mode, FileRequest::Mode::Save);
    EXPECT_EQ(request.title, "Vytvoření nové databáze");
    EXPECT_EQ(request.filter, "mdb databáze (*.mdb)");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(request.initialDir, QDir::toNativeSeparators(QDir::rootPath()));
    EXPECT_FALSE(request.fileName.has_value());  // the dialog keeps the name of its last use
    // The state written back by the dialog still holds the working file, not the newly created
    // one.
    EXPECT_EQ(dialogs.lastFileState.fileName, working);

    EXPECT_EQ(files(), QStringList({"nova.mdb", "prace.mdb"}));
    EXPECT_EQ(users(dir.path("nova.mdb")), 2);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(ctx.st.db.get(), before);
    // Table t is still readable and empty through the old handle, so the working file was not
    // touched.
    EXPECT_EQ(ctx.st.db->scalar("select count(*) from t").toInt(), 0);
    EXPECT_EQ(ctx.st.Databaze, working);
    // Creating a file writes no settings key.
    EXPECT_TRUE(settings.values().isEmpty());
}

TEST_F(VytvoreniDatabazeTest, ExistingFileIsReplacedOnlyAfterYes) {
    // With an upper-case extension no second ".mdb" is appended, so the question concerns this
    // very file.
    const QString path = dir.path("stara.MDB");
    writeOld(path);

    dialogs.expectFile(path).expectMessage(kExists, Answer::No);
    run();
    // Answering No leaves the bytes unchanged after exactly one question.
    EXPECT_EQ(bytes(path), kOldBytes);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const Message& asked = dialogs.messages().front();
    EXPECT_EQ(asked.title, "Již existující databáze");
    EXPECT_EQ(asked.icon, Icon::Question);
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, Answer::Yes);

    dialogs.expectFile(path).expectMessage(kExists, Answer::Yes);
    run();
    // After Yes the file is replaced in place and no other file remains.
    EXPECT_EQ(files(), QStringList({"stara.MDB"}));
    EXPECT_EQ(users(path), 2);
}

TEST_F(VytvoreniDatabazeTest, OpenDatabaseOfTheUserIsNotReplaced) {
    const QString path = dir.path("prace.mdb");
    Database::open(path, defaultDatabasePassword(), Database::Mode::Create)->execute("create table t (x)");
    ctx.st.db = Database::open(path, defaultDatabasePassword());
    const QByteArray before = bytes(path);

    dialogs.expectFile(path)
        .expectMessage(kExists, Answer::Yes)
        .expectMessage("Databáze je používána ! překontrolujte, zda nejste k této databázi přihlášeni.");
    run();
    EXPECT_EQ(dialogs.messages().back().title, QString());  // the application title
    // The refusal leaves the bytes and the open handle's table as they were.
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(ctx.st.db->scalar("select count(*) from t").toInt(), 0);
}

TEST_F(VytvoreniDatabazeTest, FailureMidwayLeavesNoTemporaryFileAndTheOldFileUntouched) {
    struct Case {
        const char* failingTable;
        bool existing;
    };
    for (const Case c : {Case{"kvarely", false}, Case{"ukoly", false}, Case{"ukoly", true}, Case{"dopady", true}}) {
        SCOPED_TRACE(std::string(c.failingTable) + (c.existing ? " existing" : " new"));
        const QString path = dir.path("nova.mdb");
        // The directory is shared by all iterations, so the file of the previous case is removed
        // first.
        QFile::remove(path);
        if (c.existing) writeOld(path);
        const QString failingTable = QString::fromLatin1(c.failingTable);
        QStringList made;
        // Throws DbError for the chosen table and records every other one, so made lists the
        // tables the hook let through.
        const auto failAt = [&](const QString& table) {
            if (table == failingTable) throw DbError(13, "Chyba databáze 13: disk je plný");
            made << table;
        };

        dialogs.expectFile(dir.path("nova"));
        if (c.existing) dialogs.expectMessage(kExists, Answer::Yes);
        dialogs.expectMessage("se nepodařilo vytvořit", Answer::Ok, true);
        run(failAt);

        const Message& failure = dialogs.messages().back();
        EXPECT_TRUE(failure.text.contains("disk je plný"));
        EXPECT_EQ(failure.icon, Icon::Critical);
        // The sentence about the original file appears only when an older file existed.
        EXPECT_EQ(failure.text.contains("Původní soubor zůstal beze změny."), c.existing);
        if (c.existing) {
            // Only the old file remains, with its old bytes; no temporary file is left beside it.
            EXPECT_EQ(files(), QStringList({"nova.mdb"}));
            EXPECT_EQ(bytes(path), kOldBytes);
        } else {
            EXPECT_TRUE(files().isEmpty());
        }
        // The throw stops creation at the failing table, which therefore never reaches made.
        EXPECT_FALSE(made.contains(failingTable));
    }
}

// ".mdb" is appended unless the name already ends in it in any letter case; names of four
// characters or fewer stay as they are: "abcd" and "c:\\a" stay, "abcde" becomes "abcde.mdb", and
// "nova.mdbx" gets the extension appended.
TEST(MdbFileName, ExtensionIsAppendedUnlessPresentOrNameTooShort) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"c:\\data\\nova", "c:\\data\\nova.mdb"},
        {"c:\\data\\NOVA.MDB", "c:\\data\\NOVA.MDB"},
        {"c:\\data\\nova.Mdb", "c:\\data\\nova.Mdb"},
        {"c:\\data\\nova.mdbx", "c:\\data\\nova.mdbx.mdb"},
        {"c:\\data\\nova.accdb", "c:\\data\\nova.accdb.mdb"},
        {"c:\\a", "c:\\a"},
        {"abcd", "abcd"},
        {"abcde", "abcde.mdb"},
        {".mdb", ".mdb"},
        {"a.mdb", "a.mdb"},
        {"", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(withMdbExtension(name), expected) << name.toStdString();
}

}  // namespace
}  // namespace zrv::test
