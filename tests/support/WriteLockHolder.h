// Another copy of the program in the middle of a save, a real process: it
// holds the file's write lock from its start until the test lets it go, so
// that every write of this copy meanwhile waits out its busy timeout and
// fails as busy, however long it waits. Header only: the role is registered
// in the test program that includes it.
#pragma once

#include "common/Database.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <memory>

ZRV_CHILD_ROLE(writeLockHolder) {
    auto db = zrv::Database::open(args.at(0), zrv::defaultDatabasePassword());
    db->execute("BEGIN IMMEDIATE");
    db->execute("INSERT INTO strediska (stredisko) VALUES ('rozepsaná')");
    zrv::test::say(QStringLiteral("locked"));
    // Until the test closes the input.
    while (zrv::test::hear()) {
    }
    db->execute("ROLLBACK");
    return 0;
}

namespace zrv::test {

class WriteLockHolder {
public:
    // Returns once the other copy holds the lock of the file at `path`.
    explicit WriteLockHolder(const QString& path) : child_(startChild(QStringLiteral("writeLockHolder"), {path})) {
        EXPECT_TRUE(waitForLine(*child_, QStringLiteral("locked")));
    }
    ~WriteLockHolder() { release(); }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    // Returns once the other copy has let the lock go and ended.
    void release() {
        if (!child_) return;
        child_->closeWriteChannel();
        finish(*child_);
        EXPECT_EQ(child_->exitCode(), 0);
        child_.reset();
    }

private:
    std::unique_ptr<QProcess> child_;
};

}  // namespace zrv::test
