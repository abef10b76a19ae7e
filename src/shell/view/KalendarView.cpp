#include "shell/view/KalendarView.h"

#include "common/view/Binders.h"
#include "shell/frmKalendar.h"
#include "shell/view/ShellBinders.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QVBoxLayout>

namespace zrv {

KalendarView::KalendarView(frmKalendar& form) {
    setObjectName(form.name());
    auto* calendar = new QCalendarWidget(this);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    bind(form.cldDatum, calendar);
    auto* layout = new QVBoxLayout(this);
    const int margin = twipsToPixels(120, this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(calendar);
    setFocusProxy(calendar);
}

bool KalendarView::event(QEvent* e) {
    // The host makes this a window of its own by reparenting it; the frame
    // (close box only) and the modality are set once that has happened.
    if (e->type() == QEvent::ParentChange && isWindow() && !adjusting_) {
        adjusting_ = true;
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowModality(Qt::ApplicationModal);
        adjusting_ = false;
    }
    return QWidget::event(e);
}

void KalendarView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (placed_) return;
    placed_ = true;
    if (QWidget* owner = parentWidget()) move(owner->frameGeometry().center() - rect().center());
}

}  // namespace zrv
