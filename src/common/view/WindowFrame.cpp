#include "common/view/WindowFrame.h"

#include "common/Controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace zrv {

namespace {

class DialogKeys : public QObject {
public:
    DialogKeys(QWidget* view, Button* def, Button* cancel) : QObject(view), view_(view), def_(def), cancel_(cancel) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != view_ || e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Enter on a button presses that button, elsewhere the default.
            if (auto* focused = qobject_cast<QPushButton*>(view_->focusWidget())) {
                focused->click();
                return true;
            }
            if (def_) def_->userClick();
            return def_ != nullptr;
        }
        if (key == Qt::Key_Escape && cancel_) {
            cancel_->userClick();
            return true;
        }
        return false;
    }

private:
    QWidget* view_;
    QPointer<Button> def_;
    QPointer<Button> cancel_;
};

class ChildFrame : public QObject {
public:
    ChildFrame(QWidget* view, bool closable) : QObject(view), view_(view), closable_(closable) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == view_ && e->type() == QEvent::ParentChange) adopt();
        if (watched == view_ && e->type() == QEvent::Show && sub_) {
            sub()->setFixedSize(sub()->size().expandedTo(sub()->minimumSizeHint()));
            if (!closable_ && !guarding_) guard();
        }
        // The user's ways of closing the window; the program removes it
        // without a close event.
        if (watched == sub_ && e->type() == QEvent::Close && !closable_) {
            e->ignore();
            return true;
        }
        return false;
    }

private:
    // The sub-window is kept as the QObject it is to the end: while it is
    // being destroyed it is no QMdiSubWindow any more, and events still reach
    // this filter then.
    QMdiSubWindow* sub() const { return static_cast<QMdiSubWindow*>(sub_.data()); }

    void adopt() {
        auto* sub = qobject_cast<QMdiSubWindow*>(view_->parentWidget());
        if (!sub || sub == sub_.data()) return;
        sub_ = sub;
        Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (closable_)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        else
            flags |= Qt::WindowStaysOnTopHint;
        sub->setWindowFlags(flags);
        if (!closable_) sub->setSystemMenu(nullptr);
    }

    // Installed after the form host's own filter, so that this one sees the
    // close first; and the activation is taken back from other children.
    void guard() {
        guarding_ = true;
        sub_->installEventFilter(this);
        if (QMdiArea* area = sub()->mdiArea()) {
            const QPointer<QObject> self = sub_;
            connect(area, &QMdiArea::subWindowActivated, this, [area, self](QMdiSubWindow* active) {
                if (!self || !active || static_cast<QObject*>(active) == self.data()) return;
                QTimer::singleShot(0, area, [area, self] {
                    auto* sub = static_cast<QMdiSubWindow*>(self.data());
                    if (sub && sub->isVisible()) area->setActiveSubWindow(sub);
                });
            });
        }
    }

    QWidget* view_;
    QPointer<QObject> sub_;
    bool closable_;
    bool guarding_ = false;
};

}  // namespace

void installDialogKeys(QWidget* view, Button* defaultButton, Button* cancelButton) {
    new DialogKeys(view, defaultButton, cancelButton);
}

void useFixedChildFrame(QWidget* view, bool closable) { new ChildFrame(view, closable); }

}  // namespace zrv
