// A creation killed midway, in a real second process: the next creation
// removes what it left, but never the file of a creation still running.
#include "common/Database.h"
#include "common/SettingsStore.h"
#include "schema/NewDatabaseFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>

namespace zrv::test {
namespace {

// Creates args[0] and is killed before it defines the table args[1].
ZRV_CHILD_ROLE(createAndDie) {
    // The callback is called with each table name before that table is defined, so the process
    // dies partway through the build.
    NewDatabaseFile::create(args.at(0), defaultDatabasePassword(), [&](const QString& table) {
        // SIGKILL cannot be caught, so no cleanup or destructor runs and the partial files stay on
        // disk.
        if (table == args.at(1)) std::raise(SIGKILL);
    });
    return 0;
}

// Creates args[0], pausing before its first table until the file args[1]
// exists.
ZRV_CHILD_ROLE(createSlowly) {
    bool paused = false;
    // Only the first callback waits; "paused" makes every later table go through at once.
    NewDatabaseFile::create(args.at(0), defaultDatabasePassword(), [&](const QString&) {
        if (paused) return;
        paused = true;
        // Tells the parent that the build has started and its files exist, so it can list them.
        say(QStringLiteral("building"));
        // Waits at most 30000 × 10 ms, about 300 s, for the parent to create the go file.
        for (int i = 0; i < 30000 && !QFile::exists(args.at(1)); ++i)
            QThread::msleep(10);
    });
    return 0;
}

// Hidden files are listed too, so leftovers with dot names are counted, and sorting by name keeps
// comparisons stable.
QStringList files(const TempDir& dir) { return QDir(dir.root()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

QByteArray bytes(const QString& path) {
    QFile f(path);
    // An unreadable or missing file reads as empty bytes, which never equals the old content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tables of a complete file.
int tables(const QString& path) {
    return Database::open(path, defaultDatabasePassword())
        ->scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'")
        .toInt();
}

TEST(InterruptedCreation, WhatAKilledCreationLeftIsRemovedByTheNext) {
    const QByteArray old = "an older file that must survive";
    // The kill is tried at the first and the last table of the layout.
    for (const char* table : {"kvarely", "dopady"}) {
        SCOPED_TRACE(table);
        TempDir dir;
        const QString path = dir.path("zrv.mdb");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        auto child = startChild(QStringLiteral("createAndDie"), {path, QString::fromLatin1(table)});
        finish(*child);
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit);
        // The older file must be untouched by the killed creation, even though leftovers exist
        // beside it.
        EXPECT_EQ(bytes(path), old);
        EXPECT_GT(files(dir).size(), 1) << "the killed creation left nothing to remove";

        // The next creation must clear those leftovers and leave one complete file with all 18
        // tables.
        NewDatabaseFile::create(path, defaultDatabasePassword());
        EXPECT_EQ(files(dir), QStringList{"zrv.mdb"});
        EXPECT_EQ(tables(path), 18);
    }
}

TEST(InterruptedCreation, TheFileOfACreationStillRunningIsLeftAlone) {
    TempDir dir;
    const QString path = dir.path("zrv.mdb");
    const QString go = dir.path("go");
    auto child = startChild(QStringLiteral("createSlowly"), {path, go});
    ASSERT_TRUE(waitForLine(*child, QStringLiteral("building")));
    // The names present while the child is paused belong to a creation still running.
    const QStringList during = files(dir);

    // A creation in this process on the same path must not delete any of those names.
    NewDatabaseFile::create(path, defaultDatabasePassword());
    for (const QString& f : during)
        EXPECT_TRUE(QFile::exists(dir.path(f))) << f.toStdString();

    // Creating the go file releases the paused child so it can finish.
    QFile(go).open(QIODevice::WriteOnly);
    finish(*child);
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0);
    // Once both are done, only the signal file and the database remain.
    EXPECT_EQ(files(dir), (QStringList{"go", "zrv.mdb"}));
    EXPECT_EQ(tables(path), 18);
}

}  // namespace
}  // namespace zrv::test
