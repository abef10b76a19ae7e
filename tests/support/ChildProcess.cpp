/*
 * Runs this same test program again as a child process in a named role, and lets the test talk to
 * it in lines of UTF-8 text over the child's standard input and output. Roles go into one
 * name-to-function map, through registerChildRole, while static objects are initialised. main()
 * then calls runChildRoleIfAsked, which runs the role named after "--zrv-child" with the remaining
 * arguments. On the test's side, startChild launches the child, tell and ask send command lines,
 * and waitForLine, nextLine and finish read trimmed lines against a deadline; in the child, say
 * and hear are the matching ends.
 */
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace zrv::test {

namespace {

const QString kChildFlag = QStringLiteral("--zrv-child");

// A function-local static, so the map exists before the first registration made by another file's
// static initialiser.
std::map<std::string, ChildRole>& roles() {
    static std::map<std::string, ChildRole> r;
    return r;
}

}  // namespace

bool registerChildRole(const char* name, ChildRole role) {
    // A second role with the same name replaces the first; the true result lets the macro use the
    // call to initialise a static bool.
    roles()[name] = std::move(role);
    return true;
}

int runChildRoleIfAsked() {
    const QStringList args = QCoreApplication::arguments();
    // The program name, the flag and a role name are needed; anything else means the program runs
    // as tests.
    if (args.size() < 3 || args.at(1) != kChildFlag) return -1;
    const auto it = roles().find(args.at(2).toStdString());
    if (it == roles().end()) {
        fprintf(stderr, "no child role %s\n", qPrintable(args.at(2)));
        return 127;
    }
    return it->second(args.mid(3));
}

std::unique_ptr<QProcess> startChild(const QString& role, const QStringList& arguments) {
    auto child = std::make_unique<QProcess>();
    // The child's error output goes straight to this process's, so its diagnostics reach the test
    // log while its standard output stays free for the lines.
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), QStringList{kChildFlag, role} + arguments);
    EXPECT_TRUE(child->waitForStarted(120000)) << role.toStdString();
    return child;
}

bool waitForLine(QProcess& child, const QString& line, int timeoutMs, QStringList* seen) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (child.canReadLine()) {
            const QString got = QString::fromUtf8(child.readLine()).trimmed();
            if (got == line) return true;
            if (seen) *seen << got;
        }
        // Lines already buffered are read first, so a child that ended after printing the awaited
        // line still counts.
        if (child.state() == QProcess::NotRunning || deadline.hasExpired()) return false;
        // Waits at most one second and at least 1 ms per round, so the child's state and the
        // deadline are checked again; e.g. with 2500 ms left it waits 1000.
        child.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000)));
    }
}

QString nextLine(QProcess& child, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!child.canReadLine()) {
        if (child.state() == QProcess::NotRunning || deadline.hasExpired()) return QString();
        child.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 1000)));
    }
    return QString::fromUtf8(child.readLine()).trimmed();
}

QStringList finish(QProcess& child, int timeoutMs) {
    EXPECT_TRUE(child.state() == QProcess::NotRunning || child.waitForFinished(timeoutMs));
    QStringList lines;
    while (child.canReadLine())
        lines << QString::fromUtf8(child.readLine()).trimmed();
    // A last line without a newline is kept as well.
    const QString rest = QString::fromUtf8(child.readAll()).trimmed();
    if (!rest.isEmpty()) lines << rest;
    return lines;
}

void tell(QProcess& child, const QString& line) {
    child.write((line + QLatin1Char('\n')).toUtf8());
    child.waitForBytesWritten();
}

QString ask(QProcess& child, const QString& command, int timeoutMs) {
    tell(child, command);
    return nextLine(child, timeoutMs);
}

void say(const QString& line) {
    // Flushed at once because a piped standard output is block-buffered and the test would
    // otherwise wait for the line.
    printf("%s\n", line.toUtf8().constData());
    fflush(stdout);
}

std::optional<QString> hear() {
    std::string line;
    // Reads one character at a time up to the newline; at end of input a partial line is still
    // returned, and only an empty remainder gives none.
    for (int c = getchar(); c != EOF; c = getchar()) {
        if (c == '\n') return QString::fromUtf8(line).trimmed();
        line += char(c);
    }
    if (line.empty()) return std::nullopt;
    return QString::fromUtf8(line).trimmed();
}

}  // namespace zrv::test
