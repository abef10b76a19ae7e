// The desktop's opener reports whether a program took the file once the
// desktop's opener program has ended, without making the caller wait.
#include "common/view/QtDesktopOpener.h"
#include "support/StandInOpener.h"

#include <gtest/gtest.h>
#include <QTest>
#include <optional>

using namespace zrv;

namespace {

// Exit code 0 reports true, while 3 and 4 report false. The outcome arrives through the callback,
// so the test waits up to 60 seconds for it.
TEST(DesktopOpenerTest, OutcomeFollowsTheOpenersExitCode) {
    for (const auto& [exitCode, opened] : {std::pair{0, true}, std::pair{3, false}, std::pair{4, false}}) {
        SCOPED_TRACE(exitCode);
        test::StandInOpener standIn(exitCode);
        QtDesktopOpener opener;
        std::optional<bool> outcome;
        opener.open(QStringLiteral("/tmp/zprava.pdf"), [&](bool o) { outcome = o; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 60000));
        EXPECT_EQ(outcome, opened);
    }
}

// An empty PATH leaves no opener program to start, but the callback must still arrive, with false.
// PATH is restored before the outcome is checked.
TEST(DesktopOpenerTest, NoOpenerProgramMeansNotOpened) {
    test::TempDir empty;
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(empty.root()));
    QtDesktopOpener opener;
    std::optional<bool> outcome;
    opener.open(QStringLiteral("/tmp/zprava.pdf"), [&](bool o) { outcome = o; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 60000));
    qputenv("PATH", oldPath);
    EXPECT_EQ(outcome, false);
}

}  // namespace
