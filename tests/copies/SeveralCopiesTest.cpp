// Several copies of the program on one file, each a real process: logins,
// reads and saves while another copy writes, the same item added by two
// copies at once, and a lock held past the busy timeout.
#include "codelists/CodeList.h"
#include "codelists/CodeListEditForm.h"
#include "codelists/CodeListFixture.h"
#include "codelists/CodeListSave.h"
#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "copies/HalfPageWrites.h"
#include "schema/NewDatabaseFile.h"
#include "shell/Login.h"
#include "shell/Startup.h"
#include "shell/frmLogin.h"
#include "support/ChildProcess.h"
#include "support/HeldLock.h"
#include "support/ScopedHook.h"
#include "support/ScriptedDialogs.h"
#include "support/ShortBusyTimeout.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace zrv::test {
namespace {

const CodeList& centres() { return codeLists()[0]; }

// Waits up to a minute for the file that tells a child to go on.
bool waitForFile(const QString& path) {
    for (int i = 0; i < 60000; ++i) {
        if (QFile::exists(path)) return true;
        QThread::msleep(1);
    }
    return false;
}

void touch(const QString& path) { QFile(path).open(QIODevice::WriteOnly); }

QString integrity(const QString& path) {
    return Database::open(path, defaultDatabasePassword())->scalar("PRAGMA integrity_check").toString();
}

// The user of a child: answers every question with its first button and
// remembers the last text.
class AnsweringDialogs : public Dialogs {
public:
    Answer message(const Message& m) override {
        last = m.text;
        return m.buttons == Buttons::YesNo || m.buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    std::optional<QString> chooseFile(FileDialogState&, const FileRequest&) override { return std::nullopt; }
    void showModal(Form&) override {}
    QString last;
};

// Another copy that writes: one centre per transaction, until the file
// args[1] appears; says how many it wrote.
ZRV_CHILD_ROLE(writeRows) {
    try {
        auto db = Database::open(args.at(0), defaultDatabasePassword());
        int written = 0;
        while (!QFile::exists(args.at(1))) {
            Database::Transaction tx(*db);
            db->execute("INSERT INTO strediska (stredisko, nuzivatel) VALUES (?, 'pisar')",
                        {QStringLiteral("w%1").arg(written)});
            tx.commit();
            if (++written == 1) say(QStringLiteral("ready"));
            QThread::msleep(2);
        }
        say(QStringLiteral("written %1").arg(written));
        return 0;
    } catch (const DbError& e) {
        say(QStringLiteral("error ") + e.message());
        return 2;
    }
}

// Another copy whose user adds the centres "položka 0" to "položka <args[2]-1>"
// through the save of the edit window. The file args[1] appears holding the
// moment (ms since the epoch) of the first save; each further save starts a
// slot later, so that both copies press the button at the same moment. Says
// each outcome and the message shown.
constexpr int kSlotMs = 50;

ZRV_CHILD_ROLE(addItems) {
    MemorySettingsStore settings;
    AnsweringDialogs dialogs;
    Context ctx(settings, dialogs);
    ctx.st.db = Database::open(args.at(0), defaultDatabasePassword());
    ctx.st.Prihlasen = true;
    ctx.st.AktUzivatel = QStringLiteral("Administrator");
    say(QStringLiteral("ready"));
    if (!waitForFile(args.at(1))) return 3;
    QThread::msleep(20);  // the moment is written just after the file appears
    QFile go(args.at(1));
    if (!go.open(QIODevice::ReadOnly)) return 4;
    const qint64 start = go.readAll().trimmed().toLongLong();
    const int count = args.at(2).toInt();
    for (int i = 0; i < count; ++i) {
        const qint64 wait = start + qint64(i) * kSlotMs - QDateTime::currentMSecsSinceEpoch();
        if (wait > 0) QThread::msleep(wait);
        dialogs.last.clear();
        const SaveOutcome o =
            saveCodeListItem(ctx, centres(), {WindowAction::Novy, QString(), -1, QStringLiteral("položka %1").arg(i)});
        say(QStringLiteral("%1\t%2\t%3").arg(i).arg(int(o)).arg(dialogs.last));
    }
    return 0;
}

// Another copy that adds a centre once it reads a line: it says "waiting"
// when the file's readers keep its save from writing, and "paused" with the
// first page of the save half written, going on after another line; "saved"
// at the end.
ZRV_CHILD_ROLE(saveCaughtHalfWritten) {
    writeFirstPageInHalves(
        [] {
            say(QStringLiteral("paused"));
            hear();
        },
        [] { say(QStringLiteral("waiting")); });
    // The check it waits for may be slow on a busy machine.
    Database::setBusyTimeout(120000);
    auto db = Database::open(args.at(0), defaultDatabasePassword());
    say(QStringLiteral("ready"));
    if (!hear()) return 2;
    Database::Transaction tx(*db);
    db->execute("INSERT INTO strediska (stredisko) VALUES ('rozepsaná')");
    tx.commit();
    say(QStringLiteral("saved"));
    return 0;
}

// The program of the test: the shell started on the file, logins through
// the login dialog.
class Copy {
public:
    explicit Copy(const QString& path) {
        registerShellForms(ctx);
        registerLoginForms(ctx, [] { return QString(); });
        settings.write(keys::databaze, path);
        Main(ctx);
    }
    // `told`: the message the attempt is expected to show.
    void logInAsAdministrator(const QString& told = QString()) {
        dialogs.expectModal(frmLogin::kName, [](Form& f) {
            auto& login = static_cast<frmLogin&>(f);
            login.txtUserName.userEdit(QStringLiteral("Administrator"));
            login.txtPassword.userEdit(QString());
            login.cmdOK.userClick();
        });
        if (!told.isEmpty()) dialogs.expectMessage(told);
        logIn(ctx);
    }
    MemorySettingsStore settings;
    ScriptedDialogs dialogs;
    Context ctx{settings, dialogs};
};

TEST(SeveralCopies, LoginsReadsAndSavesSucceedWhileAnotherCopyWrites) {
    TempDir dir;
    const QString path = dir.path("zrv.mdb");
    NewDatabaseFile::create(path, defaultDatabasePassword());
    const QString stop = dir.path("stop");
    auto writer = startChild("writeRows", {path, stop});
    ASSERT_TRUE(waitForLine(*writer, "ready"));

    Copy copy(path);
    constexpr int kRounds = 12;
    qint64 seen = 0;
    for (int i = 0; i < kRounds; ++i) {
        SCOPED_TRACE(i);
        copy.logInAsAdministrator();
        ASSERT_TRUE(copy.ctx.st.Prihlasen);
        ASSERT_TRUE(copy.dialogs.messages().empty()) << copy.dialogs.messages().back().text.toStdString();
        const qint64 now =
            copy.ctx.st.db->scalar("SELECT count(*) FROM strediska WHERE nuzivatel = 'pisar'").toLongLong();
        EXPECT_GE(now, seen);
        seen = now;
        EXPECT_EQ(
            saveCodeListItem(copy.ctx, centres(), {WindowAction::Novy, QString(), -1, QStringLiteral("p%1").arg(i)}),
            SaveOutcome::Saved);
    }
    // The writer is still at work after the copy's last read: its next row
    // comes, however busy the machine.
    const QDeadlineTimer patience(120000);
    while (copy.ctx.st.db->scalar("SELECT count(*) FROM strediska WHERE nuzivatel = 'pisar'").toLongLong() <= seen) {
        ASSERT_FALSE(patience.hasExpired()) << "the writer added no row after the last read";
        QThread::msleep(5);
    }
    touch(stop);
    const QStringList out = finish(*writer);
    ASSERT_EQ(writer->exitCode(), 0) << out.join('\n').toStdString();
    ASSERT_FALSE(out.isEmpty());
    const QString last = out.last();
    ASSERT_TRUE(last.startsWith("written ")) << last.toStdString();
    const int written = last.mid(8).toInt();
    EXPECT_GT(written, seen);

    // Nothing either copy saved is lost.
    auto db = Database::open(path, defaultDatabasePassword());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM strediska WHERE nuzivatel = 'pisar'").toInt(), written);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM strediska WHERE nuzivatel = 'Administrator'").toInt(), kRounds);
    EXPECT_EQ(integrity(path), "ok");
}

TEST(SeveralCopies, TheSameItemAddedByTwoCopiesAtOnceIsStoredOnceAndTheOtherIsTold) {
    TempDir dir;
    const QString path = dir.path("zrv.mdb");
    NewDatabaseFile::create(path, defaultDatabasePassword());
    const QString go = dir.path("go");
    constexpr int kItems = 40;
    auto first = startChild("addItems", {path, go, QString::number(kItems)});
    auto second = startChild("addItems", {path, go, QString::number(kItems)});
    ASSERT_TRUE(waitForLine(*first, "ready"));
    ASSERT_TRUE(waitForLine(*second, "ready"));
    {
        QFile f(go);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 200));
    }

    QMap<int, QStringList> outcomes;  // item number: "saved" / "duplicate" of each copy
    for (QProcess* child : {first.get(), second.get()}) {
        const QStringList lines = finish(*child);
        EXPECT_EQ(child->exitCode(), 0);
        for (const QString& line : lines) {
            const QStringList f = line.split('\t');  // the message is cut off when empty
            ASSERT_GE(f.size(), 2) << line.toStdString();
            const auto outcome = SaveOutcome(f.at(1).toInt());
            if (outcome == SaveOutcome::Saved && f.value(2).isEmpty())
                outcomes[f.at(0).toInt()] << "saved";
            else if (outcome == SaveOutcome::Duplicate && f.value(2) == centres().duplicateText)
                outcomes[f.at(0).toInt()] << "duplicate";
            else
                ADD_FAILURE() << "unexpected outcome: " << line.toStdString();
        }
    }
    ASSERT_EQ(outcomes.size(), kItems);
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
        QStringList o = it.value();
        o.sort();
        EXPECT_EQ(o, (QStringList{"duplicate", "saved"})) << "položka " << it.key();
    }
    auto db = Database::open(path, defaultDatabasePassword());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM strediska WHERE stredisko LIKE 'položka %'").toInt(), kItems);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM (SELECT DISTINCT stredisko FROM strediska "
                         "WHERE stredisko LIKE 'položka %')")
                  .toInt(),
              kItems);
    EXPECT_EQ(integrity(path), "ok");
}

TEST(SeveralCopies, ASaveKeptWaitingPastTheTimeoutSaysTheFileIsBusyAndKeepsTheText) {
    const ShortBusyTimeout shortTimeout(300);
    CodeListBench b;
    b.ctx.st.NastCis = QStringLiteral("moje");
    HeldLock held(b.db().path());

    CodeListEditForm* e = b.showEdit(centres(), "novy");
    ASSERT_TRUE(e);
    e->txtPolozka.userEdit(QStringLiteral("  Nová položka "));
    b.dialogs.expectMessage(busyMessage());
    e->cmdUlozit.userClick();
    EXPECT_EQ(b.dialogs.messages().back().icon, Icon::Exclamation);
    ASSERT_TRUE(b.isOpen(centres()));
    EXPECT_EQ(e->txtPolozka.text(), QStringLiteral("  Nová položka "));
    EXPECT_EQ(b.ctx.st.NastCis, QStringLiteral("moje"));

    // The other copy's save ends without keeping its row: pressed again, the
    // save goes through.
    held.release();
    e->cmdUlozit.userClick();
    EXPECT_FALSE(b.isOpen(centres()));
    EXPECT_EQ(b.items(centres()), QStringList{"Nová položka"});
    EXPECT_EQ(b.ctx.st.NastCis, QStringLiteral("nedefinované"));
}

// A file cut short by 1,000 bytes, and the engine's words on it.
QString cutShort(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size() - 1000;
    EXPECT_TRUE(f.resize(size));
    return QStringLiteral("page %1 has an invalid size of %2 bytes (expected 4096 bytes)")
        .arg(size / 4096 + 1)
        .arg(size % 4096);
}

TEST(SeveralCopies, ALoginWhileAnotherCopyHoldsTheFile) {
    const ShortBusyTimeout shortTimeout(300);
    enum Outcome { LoggedIn, Busy, Damaged };
    struct Case {
        bool exclusive;  // the lock that keeps readers out too, else the write lock
        bool cut;        // the file less its last 1,000 bytes
        Outcome outcome;
    };
    // A copy writing is never taken for damage, nor damage for a copy
    // writing; a file that cannot be read cannot be called damaged.
    for (const Case c :
         {Case{false, false, LoggedIn}, Case{true, false, Busy}, Case{false, true, Damaged}, Case{true, true, Busy}}) {
        SCOPED_TRACE(std::string(c.exclusive ? "exclusive" : "write") + (c.cut ? " cut" : ""));
        TempDir dir;
        const QString path = dir.path("zrv.mdb");
        NewDatabaseFile::create(path, defaultDatabasePassword());
        const QString engineText = c.cut ? cutShort(path) : QString();
        HeldLock held(path, c.exclusive ? HeldLock::Kind::Exclusive : HeldLock::Kind::Write);

        Copy copy(path);
        const QString damaged = damagedFileMessage(path, engineText);
        copy.logInAsAdministrator(c.outcome == Busy ? busyMessage() : c.outcome == Damaged ? damaged : QString());
        EXPECT_EQ(copy.ctx.st.Prihlasen, c.outcome == LoggedIn);
        if (c.outcome != LoggedIn && !copy.dialogs.messages().empty()) {
            EXPECT_EQ(copy.dialogs.messages().back().icon, c.outcome == Busy ? Icon::Exclamation : Icon::Critical);
        }

        held.release();
        if (c.outcome == Busy) {
            copy.logInAsAdministrator(c.cut ? damaged : QString());
            EXPECT_EQ(copy.ctx.st.Prihlasen, !c.cut);
        }
    }
}

// The check of a file opened before another copy began to write it: it
// waits for that copy, and past the timeout says busy, never whole or
// damaged from what it read beneath the copy's lock.
TEST(SeveralCopies, TheCheckOfAFileWaitsForACopyWritingIt) {
    const ShortBusyTimeout shortTimeout(300);
    struct Case {
        bool exclusive;
        bool cut;
        bool busy;
    };
    for (const Case c :
         {Case{true, false, true}, Case{true, true, true}, Case{false, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(std::string(c.exclusive ? "exclusive" : "write") + (c.cut ? " cut" : ""));
        TempDir dir;
        const QString path = dir.path("zrv.mdb");
        NewDatabaseFile::create(path, defaultDatabasePassword());
        const QString engineText = c.cut ? cutShort(path) : QString();
        auto db = Database::open(path, defaultDatabasePassword());
        HeldLock held(path, c.exclusive ? HeldLock::Kind::Exclusive : HeldLock::Kind::Write);

        if (c.busy) {
            try {
                const QString damage = db->firstDamage();
                ADD_FAILURE() << "read beneath the lock: " << damage.toStdString();
            } catch (const DbError& e) {
                EXPECT_TRUE(e.isBusy()) << e.message().toStdString();
                EXPECT_EQ(e.message(), busyMessage());
            }
        } else {
            EXPECT_EQ(db->firstDamage().toStdString(), engineText.toStdString());
        }
        held.release();
        EXPECT_EQ(db->firstDamage().toStdString(), engineText.toStdString());
    }
}

// Another copy saves between the check's first read and its reading of the
// pages: the save waits until the check has read them all, so that no page
// caught half written shows as damage.
TEST(SeveralCopies, TheCheckKeepsACopysSaveOutWhileItReads) {
    TempDir dir;
    const QString path = dir.path("zrv.mdb");
    NewDatabaseFile::create(path, defaultDatabasePassword());
    auto db = Database::open(path, defaultDatabasePassword());
    auto saver = startChild("saveCaughtHalfWritten", {path});
    ASSERT_TRUE(waitForLine(*saver, "ready"));

    QString save;  // how far the other copy's save got before the check read
    QString damage;
    {
        ScopedHook<void()> pause(Database::beforePageCheckForTest, [&] { save = ask(*saver, QStringLiteral("save")); });
        damage = db->firstDamage();
    }
    tell(*saver, QStringLiteral("go on"));
    saver->closeWriteChannel();
    EXPECT_TRUE(waitForLine(*saver, "saved"));
    finish(*saver);
    EXPECT_EQ(saver->exitCode(), 0);

    EXPECT_EQ(save.toStdString(), "waiting");
    EXPECT_EQ(damage.toStdString(), "");
    EXPECT_EQ(db->firstDamage().toStdString(), "");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM strediska WHERE stredisko = 'rozepsaná'").toInt(), 1);
}

}  // namespace
}  // namespace zrv::test
