// The one rule by which a command reports the error that ended it, with the
// errors a real file gives: a write lock another connection holds, and a
// statement the engine refuses.
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "support/ScriptedDialogs.h"
#include "support/ShortBusyTimeout.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace zrv::test {
namespace {

const QString kKey = QStringLiteral("tajné-heslo");

TEST(FailureTextTest, BusyAndOtherErrorsWithAndWithoutTheWindowsSentence) {
    // Shortens how long a write waits for the lock, so the insert blocked below fails quickly.
    const ShortBusyTimeout shortTimeout(100);
    TempDir dir;
    const auto db = Database::open(dir.path("t.db"), kKey, Database::Mode::Create);
    db->execute(QStringLiteral("CREATE TABLE t (s TEXT NOT NULL)"));
    // A second connection to the same file, to hold the write lock.
    const auto other = Database::open(dir.path("t.db"), kKey);

    // Placeholders with code 0, replaced by the errors caught below.
    DbError busy(0, QString()), refused(0, QString());
    {
        // Holding an open transaction with a write blocks db's insert, which fails as busy;
        // leaving the block rolls it back.
        Database::Transaction held(*other);
        other->execute(QStringLiteral("INSERT INTO t VALUES ('a')"));
        try {
            db->execute(QStringLiteral("INSERT INTO t VALUES ('b')"));
        } catch (const DbError& e) {
            busy = e;
        }
    }
    try {
        // NOT NULL refuses this row: an error that is not busy and has a code of its own.
        db->execute(QStringLiteral("INSERT INTO t VALUES (NULL)"));
    } catch (const DbError& e) {
        refused = e;
    }
    ASSERT_TRUE(busy.isBusy());
    ASSERT_FALSE(refused.isBusy());
    ASSERT_NE(refused.code(), 0);
    const QString description = refused.message();

    const QString lead = QStringLiteral("Hodnocení se nepodařilo uložit, nic nebylo změněno");
    // Busy errors join the lead with ". " and show an exclamation; other errors join it with ": ",
    // or take the default prefix, and show a critical icon.
    const struct {
        const char* name;
        const DbError& error;
        QString lead;
        QString text;
        Icon icon;
    } cases[] = {
        {"busy, no sentence", busy, QString(), busyMessage(), Icon::Exclamation},
        {"busy, the window's sentence", busy, lead, lead + QStringLiteral(". ") + busyMessage(), Icon::Exclamation},
        {"refused, no sentence", refused, QString(), QStringLiteral("Příkaz se nepodařilo provést: ") + description,
         Icon::Critical},
        {"refused, the window's sentence", refused, lead, lead + QStringLiteral(": ") + description, Icon::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureText(c.error, c.lead), c.text);
        // The scripted dialogs accept only this exact text, so showFailure must show the same text
        // failureText builds.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(c.text);
        showFailure(dialogs, c.error, QStringLiteral("Hodnocení"), c.lead);
        ASSERT_TRUE(dialogs.done());
        EXPECT_EQ(dialogs.messages().back().title, QStringLiteral("Hodnocení"));
        EXPECT_EQ(dialogs.messages().back().icon, c.icon);
    }
}

}  // namespace
}  // namespace zrv::test
