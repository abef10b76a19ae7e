// Waiting in widget tests: for a modal window to act in, for a window left
// open by a failed step, for an event that will come. Every wait ends as soon
// as what it waits for has come, and is long enough for a loaded machine.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

namespace zrv::test {

// Types Czech text key by key, as the user does.
inline void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Runs `act` on the modal window of type T as soon as it is shown and has
// become the active window (its activation moves the focus and may fill its
// lists, and arrives a little after the showing on a busy machine). Set up
// before the step that shows the window: a poll that is never answered lives
// on to the program's end and fails nothing by itself.
template <typename T>
void whenModal(std::function<void(T*)> act) {
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) return;
        if (!w->isActiveWindow()) {
            w->activateWindow();
            return;
        }
        poll->stop();
        poll->deleteLater();
        act(w);
    });
    poll->start();
}

// A modal window that stays open for `ms` after it was first seen is a
// failure and is closed, so that a test waiting on it ends. The time counts
// from the window's showing, not from the start of the test: a slow machine
// reaches a window late, and then handles it as quickly as any other.
inline void closeStuckModals(QTimer& watchdog, int ms) {
    struct Seen {
        QPointer<QWidget> window;
        QElapsedTimer since;
    };
    auto seen = std::make_shared<Seen>();
    QObject::connect(&watchdog, &QTimer::timeout, [seen, ms] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            seen->window.clear();
            return;
        }
        if (seen->window != w) {
            seen->window = w;
            seen->since.start();
            return;
        }
        if (seen->since.elapsed() < ms) return;
        auto* box = qobject_cast<QMessageBox*>(w);
        ADD_FAILURE() << "a modal window stayed open: " << w->metaObject()->className() << ' '
                      << (box ? box->text() : w->windowTitle()).toStdString();
        seen->window.clear();
        w->close();
    });
    watchdog.start(std::min(ms, 500));
}

// How long a test waits for something that will come: long enough for a
// loaded sanitizer run, and no longer than it takes to come.
constexpr int kEventWaitMs = 60000;

// Lets events through until `done` holds or that time has passed; the
// assertions after it tell which.
template <typename Predicate>
void waitUntil(Predicate done) {
    (void)QTest::qWaitFor(done, kEventWaitMs);
}

}  // namespace zrv::test
