// Generic binders: each ties one widget to its control model. Properties set
// by logic flow to the widget; the user's input flows back through the
// control's user*() calls. Bindings end with either side.
#pragma once

class QWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QLabel;
class QGroupBox;
class QCheckBox;
class QRadioButton;
class QComboBox;
class QListWidget;
class QTabBar;
class QStatusBar;
class QMenu;
class QMenuBar;
class QAction;

namespace zrv {

class Control;
class TextBox;
class Button;
class Label;
class CheckBox;
class OptionButton;
class ComboBox;
class ListBox;
class MaskedDateBox;
class TabStrip;
class StatusBar;
class MenuItem;
class Grid;
class GridView;

// Twips (1440 to the inch) in pixels of the widget's screen.
int twipsToPixels(int twips, const QWidget* widget);
// Places a widget at left, top, width, height given in twips.
void placeTwips(QWidget* w, int left, int top, int width, int height);
// The widget's own font, in bold.
void makeBold(QWidget* w);
// A new label bound to its control, in bold.
QLabel* boldLabelFor(Label& label, QWidget* parent);
// A new push button bound to its control, in bold; Enter elsewhere does not
// press it.
QPushButton* boldButtonFor(Button& button, QWidget* parent);

void bind(TextBox& c, QLineEdit* w);
// A text box of several lines; Tab moves on to the next control.
void bind(TextBox& c, QPlainTextEdit* w);
void bind(MaskedDateBox& c, QLineEdit* w);
void bind(Button& c, QPushButton* w);
// A label whose control has a click handler takes left-button clicks.
void bind(Label& c, QLabel* w);
// A frame's caption as the title of a group box.
void bind(Label& c, QGroupBox* w);
void bind(CheckBox& c, QCheckBox* w);
void bind(OptionButton& c, QRadioButton* w);
void bind(ComboBox& c, QComboBox* w);
void bind(ListBox& c, QListWidget* w);
void bind(TabStrip& c, QTabBar* w);
void bind(Grid& c, GridView* w);
// Adds one label per panel to the status bar.
void bind(StatusBar& c, QStatusBar* w);
// Adds the item to a menu bar or menu: a submenu for an item with items, an
// action otherwise.
void addMenu(MenuItem& item, QMenuBar* bar);
void addMenu(MenuItem& item, QMenu* menu);
// A popup menu built from a menu's items; the caller owns it.
QMenu* buildPopup(MenuItem& menu, QWidget* parent);

// Visibility, enabled state and focus requests common to all controls.
void bindCommon(Control& c, QWidget* w);

}  // namespace zrv
