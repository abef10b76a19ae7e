// Pieces shared by the views of the administration windows: a frame with a
// caption, a column of buttons, and the focus that the window's
// logic asked for before its view was shown.
#pragma once

#include <initializer_list>

class QWidget;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QLineEdit;

namespace zrv {

class Form;
class Label;
class Button;

QGroupBox* frameFor(Label& caption, QWidget* parent);
QPushButton* buttonFor(Button& button, QWidget* parent);
// Buttons stacked from the top; the last one set apart at the bottom.
QVBoxLayout* buttonColumn(QWidget* parent, std::initializer_list<Button*> top, Button* bottom);
// A line edit for a password: each character shown as "*", not as the
// style's bullet.
QLineEdit* passwordEdit(QWidget* parent);
// Moves the focus, once the view is shown, to the control the logic chose.
void followFocusWhenShown(QWidget* view, Form& form);

}  // namespace zrv
