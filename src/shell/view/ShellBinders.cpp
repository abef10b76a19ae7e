/*
 * Connects three shell controls to their Qt widgets. Each bind calls bindCommon and applies the
 * control's state to the widget once, then again on every Control::changed. It sends user actions
 * back through the control's user methods. Signals are blocked while state is applied, so state
 * written by the control is not reported back as a user action.
 */
#include "shell/view/ShellBinders.h"

#include "common/Controls.h"
#include "common/Dates.h"
#include "common/view/Binders.h"
#include "shell/FolderList.h"
#include "shell/MonthCalendar.h"
#include "shell/ProgressBar.h"

#include <QCalendarWidget>
#include <QListWidget>
#include <QProgressBar>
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
    // Every copy of the lambda shares the shown list, so the comparison sees the paths last drawn.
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
                // Entries up to and including openIndex get the open-folder icon. Each level
                // indents by two spaces, so level 3 starts with six.
                auto* item = new QListWidgetItem(i <= c.openIndex() ? open : closed,
                                                 QString(e.level * 2, QLatin1Char(' ')) + e.name, w);
                item->setToolTip(e.path);
            }
        }
        w->setCurrentRow(c.listIndex());
        // Only an existing row is scrolled to; an index outside the list yields no item.
        if (QListWidgetItem* item = w->item(c.listIndex())) w->scrollToItem(item);
    };
    apply();
    QObject::connect(&c, &Control::changed, w, apply);
    QObject::connect(w, &QListWidget::currentRowChanged, &c, [&c](int row) {
        // Rows the control already holds are not reported again.
        if (row != c.listIndex()) c.userHighlight(row);
    });
    // Queued: opening rebuilds the list that reports the activation.
    QObject::connect(w, &QListWidget::itemActivated, &c, [&c, w](QListWidgetItem* item) {
        // The row is taken now because the item is gone once the list rebuilds.
        const int row = w->row(item);
        QTimer::singleShot(0, &c, [&c, row] { c.userOpen(row); });
    });
}

void bind(MonthCalendar& c, QCalendarWidget* w) {
    bindCommon(c, w);
    // Days outside firstBoxDate to lastBoxDate cannot be picked.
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
        // The value becomes a fraction of the range, clamped to 0..1. With min 0, max 40 and value
        // 10, the fraction is 0.25, shown as 2500 of 10000. A zero or reversed span shows 0.
        const float span = c.max() - c.min();
        const float part = span > 0 ? (c.value() - c.min()) / span : 0.0f;
        w->setValue(int(std::lround(qBound(0.0f, part, 1.0f) * kSteps)));
    };
    apply();
    QObject::connect(&c, &Control::changed, w, apply);
}

}  // namespace zrv
