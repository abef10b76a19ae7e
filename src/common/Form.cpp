/*
 * Implements the Form setters. Each one stores its value and emits the signal a view redraws from;
 * the caption signals only when it actually changes, while size and position always signal.
 * Closing and popups are only requested through signals, which the registry and the view carry
 * out.
 */
#include "common/Form.h"

#include "common/Controls.h"

namespace zrv {

// The form's object name is set to its name.
Form::Form(const QString& name, Kind kind) : name_(name), kind_(kind) { setObjectName(name); }

void Form::setCaption(const QString& c) {
    if (caption_ == c) return;
    caption_ = c;
    Q_EMIT captionChanged();
}

void Form::setSize(int widthTwips, int heightTwips) {
    width_ = widthTwips;
    height_ = heightTwips;
    Q_EMIT geometryChanged();
}

void Form::setPosition(int leftTwips, int topTwips) {
    left_ = leftTwips;
    top_ = topTwips;
    Q_EMIT geometryChanged();
}

// The form does not unload itself here: the registry connects this signal to its own unload when
// it loads the form.
void Form::close() { Q_EMIT closeRequested(); }

void Form::popupMenu(MenuItem* menu) {
    lastPopup_ = menu;
    Q_EMIT popupRequested(menu);
}

// findChild searches all descendants by object name and returns null when nothing matches or the
// match is not a Control.
Control* Form::control(const QString& name) const { return findChild<Control*>(name); }

}  // namespace zrv
