#include "shell/view/ShellBinders.h"

#include "common/Controls.h"
#include "common/Dates.h"
#include "common/view/Binders.h"
#include "shell/FolderList.h"
#include "shell/MonthCalendar.h"
#include "shell/ProgressBar.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <cmath>
#include <memory>

namespace zrv {

void bind(FolderList& c, QListWidget* w) {
    bindCommon(c, w);
    // The entries are rebuilt only when they change: a highlight alone must
    // not delete the item under the mouse.
    auto shown = std::make_shared<QStringList>();
    auto apply = [&c, w, shown] {
        const QSignalBlocker block(w);
        QStringList paths;
        for (const FolderList::Entry& e : c.entries())
            paths << e.path;
        if (paths != *shown) {
            *shown = paths;
            w->clear();
            const QIcon closed = w->style()->standardIcon(QStyle::SP_DirClosedIcon);
            const QIcon open = w->style()->standardIcon(QStyle::SP_DirOpenIcon);
            for (int i = 0; i < c.entries().size(); ++i) {
                const FolderList::Entry& e = c.entries().at(i);
                auto* item = new QListWidgetItem(i <= c.openIndex() ? open : closed,
                                                 QString(e.level * 2, QLatin1Char(' ')) + e.name, w);
                item->setToolTip(e.path);
            }
        }
        w->setCurrentRow(c.listIndex());
        if (QListWidgetItem* item = w->item(c.listIndex())) w->scrollToItem(item);
    };
    apply();
    QObject::connect(&c, &Control::changed, w, apply);
    QObject::connect(w, &QListWidget::currentRowChanged, &c, [&c](int row) {
        if (row != c.listIndex()) c.userHighlight(row);
    });
    // Queued: opening rebuilds the list that reports the activation.
    QObject::connect(w, &QListWidget::itemActivated, &c, [&c, w](QListWidgetItem* item) {
        const int row = w->row(item);
        QTimer::singleShot(0, &c, [&c, row] { c.userOpen(row); });
    });
}

void bind(MonthCalendar& c, QCalendarWidget* w) {
    bindCommon(c, w);
    w->setDateRange(firstBoxDate(), lastBoxDate());
    auto apply = [&c, w] {
        const QSignalBlocker block(w);
        if (c.value().isValid()) w->setSelectedDate(c.value());
    };
    apply();
    QObject::connect(&c, &Control::changed, w, apply);
    QObject::connect(w, &QCalendarWidget::clicked, &c, [&c](QDate d) { c.userPick(d); });
    QObject::connect(w, &QCalendarWidget::activated, &c, [&c](QDate d) { c.userPick(d); });
}

void bind(ProgressBar& c, QProgressBar* w) {
    bindCommon(c, w);
    constexpr int kSteps = 10000;
    auto apply = [&c, w] {
        // A bar of range 0..0 would show "busy"; an empty range shows empty.
        w->setRange(0, kSteps);
        const float span = c.max() - c.min();
        const float part = span > 0 ? (c.value() - c.min()) / span : 0.0f;
        w->setValue(int(std::lround(qBound(0.0f, part, 1.0f) * kSteps)));
    };
    apply();
    QObject::connect(&c, &Control::changed, w, apply);
}

void bind(Label& c, QGroupBox* w) {
    bindCommon(c, w);
    auto apply = [&c, w] { w->setTitle(c.caption()); };
    apply();
    QObject::connect(&c, &Control::changed, w, apply);
}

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
