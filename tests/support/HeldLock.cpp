/*
 * Runs a second process that takes a lock on a database file and keeps it until told to stop. The
 * constructor waits for the child's "locked" line, and release ends the child and checks its exit
 * code.
 */
#include "support/HeldLock.h"

#include "common/Database.h"
#include "common/SettingsStore.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

// Holds the lock named by args[1] ("write" or "exclusive") of the file
// args[0] until its input ends, then rolls back.
ZRV_CHILD_ROLE(holdLock) {
    auto db = zrv::Database::open(args.at(0), zrv::defaultDatabasePassword());
    if (args.at(1) == QLatin1String("exclusive")) {
        db->execute("BEGIN EXCLUSIVE");
    } else {
        db->execute("BEGIN IMMEDIATE");
        // Leaves a row half saved inside the write transaction; the rollback below discards it.
        db->execute("INSERT INTO strediska (stredisko) VALUES ('rozepsaná')");
    }
    zrv::test::say(QStringLiteral("locked"));
    while (zrv::test::hear()) {
    }
    db->execute("ROLLBACK");
    return 0;
}

namespace zrv::test {

HeldLock::HeldLock(const QString& path, Kind kind)
    : holder_(startChild(QStringLiteral("holdLock"),
                         {path, kind == Kind::Exclusive ? QStringLiteral("exclusive") : QStringLiteral("write")})) {
    EXPECT_TRUE(waitForLine(*holder_, QStringLiteral("locked")));
}

void HeldLock::release() {
    if (!holder_) return;
    // Closing the child's input ends its read loop, so it rolls back and exits.
    holder_->closeWriteChannel();
    finish(*holder_);
    EXPECT_EQ(holder_->exitCode(), 0);
    holder_.reset();
}

}  // namespace zrv::test
