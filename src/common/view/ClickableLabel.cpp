/*
 * Turns a left-button release over a bound label into its control's userClick, through an event
 * filter parented to the label widget.
 */
#include "common/view/ClickableLabel.h"

#include "common/Controls.h"

#include <QLabel>
#include <QMouseEvent>

namespace zrv {

ClickableLabel::ClickableLabel(Label& control, QLabel* widget) : QObject(widget), control_(&control) {
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(this);
}

bool ClickableLabel::eventFilter(QObject* watched, QEvent* event) {
    // The control is held weakly, so once it is destroyed clicks are ignored.
    if (event->type() != QEvent::MouseButtonRelease || !control_) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* label = static_cast<QWidget*>(watched);
    // A press dragged off the label before the release is no click.
    if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) control_->userClick();
    // Never consumes the event, so the label still handles the release itself.
    return false;
}

}  // namespace zrv
