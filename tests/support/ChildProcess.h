// A second real process for tests of several copies on one file: the test
// program starts itself again with "--zrv-child <role> <arguments>", and the
// role registered under that name runs instead of the tests.
#pragma once

#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zrv::test {

// A role's body; its result is the process's exit code.
using ChildRole = std::function<int(const QStringList& arguments)>;

bool registerChildRole(const char* name, ChildRole role);

// In main(), after the application object exists: runs the role named on the
// command line and returns its exit code; -1 when the program runs as tests.
int runChildRoleIfAsked();

// Starts this program in the role; fails the running test when it cannot.
std::unique_ptr<QProcess> startChild(const QString& role, const QStringList& arguments);

// Reads the child's output until a line equal to `line`; false when the child
// ended or the time ran out first. Lines read on the way are appended to
// `seen` when given.
bool waitForLine(QProcess& child, const QString& line, int timeoutMs = 120000, QStringList* seen = nullptr);

// The child's next output line; the empty text when the child ended or the
// time ran out first.
QString nextLine(QProcess& child, int timeoutMs = 120000);

// One line to the child's input, written before this returns.
void tell(QProcess& child, const QString& line);
// A command to the child, and its answer: the next line it says.
QString ask(QProcess& child, const QString& command, int timeoutMs = 120000);

// Waits for the child's end; its output lines (what waitForLine left).
QStringList finish(QProcess& child, int timeoutMs = 120000);

// In a role: one line to the test that started it, at once.
void say(const QString& line);
// In a role: the test's next line to it, trimmed; none once the test closed
// the role's input.
std::optional<QString> hear();

}  // namespace zrv::test

// Defines a role of this test program: ZRV_CHILD_ROLE(holdLock) { ... return 0; }
// with the arguments in `args`.
#define ZRV_CHILD_ROLE(name)                                       \
    static int name##ChildRole(const QStringList& args);           \
    [[maybe_unused]] static const bool name##ChildRoleRegistered = \
        ::zrv::test::registerChildRole(#name, name##ChildRole);    \
    static int name##ChildRole([[maybe_unused]] const QStringList& args)
