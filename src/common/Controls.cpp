/*
 * Implements the form-side state of the controls. Setters change a value and emit a signal; the
 * user methods model input, apply it through the same setters and then run the matching callback
 * if one is set. A control's parent is its form, which records the focused control.
 */
#include "common/Controls.h"

#include "common/Dates.h"
#include "common/Form.h"

namespace zrv {

Control::Control(Form* form, const QString& name) : QObject(form) { setObjectName(name); }

// The static cast depends on the constructor making the form the parent.
Form* Control::form() const { return static_cast<Form*>(parent()); }

// The form records the focus at once even when no view exists; the signal lets a shown view move
// the real focus and, if asked, select the text.
void Control::setFocus(bool selectAll) {
    form()->setFocused(this);
    selectAll_ = selectAll;
    Q_EMIT focusRequested(selectAll);
}

bool Control::hasFocus() const { return form()->focused() == this; }

void Control::userGotFocus() {
    form()->setFocused(this);
    if (onGotFocus) onGotFocus();
}

void Control::userLostFocus() {
    if (onLostFocus) onLostFocus();
}

// A locked box or an unchanged text is ignored, so onChange runs only on a real change by the
// user.
void TextBox::userEdit(const QString& t) {
    if (locked() || t == text_) return;
    setText(t);
    if (onChange) onChange();
}

MaskedDateBox::MaskedDateBox(Form* form, const QString& name) : Control(form, name), text_(kEmptyDateMask) {}

void MaskedDateBox::userEdit(const QString& t) {
    if (t == text_) return;
    setText(t);
    if (onChange) onChange();
}

void CheckBox::userClick() {
    if (!enabled()) return;
    setChecked(!checked_);
    if (onClick) onClick();
}

OptionButton::OptionButton(Form* form, const QString& name, const QString& group)
    : Control(form, name), group_(group) {}

// Turning one button on turns off every other option button of the same group on the form; turning
// it off touches only this button.
void OptionButton::setValue(bool v) {
    if (v) {
        for (OptionButton* other : form()->findChildren<OptionButton*>())
            if (other != this && other->group_ == group_) other->set(other->value_, false);
    }
    set(value_, v);
}

void OptionButton::userClick() {
    if (!enabled()) return;
    setValue(true);
    if (onClick) onClick();
}

void ComboBox::clear() {
    items_.clear();
    listIndex_ = -1;
    text_.clear();
    Q_EMIT changed();
}

void ComboBox::addItem(const QString& item) {
    items_.append(item);
    Q_EMIT changed();
}

void ComboBox::setItems(const QStringList& items) {
    items_ = items;
    listIndex_ = -1;
    text_.clear();
    Q_EMIT changed();
}

void ComboBox::setListIndex(int i) {
    // Any index outside the items, for example 5 with three items, gives -1 and an empty text.
    listIndex_ = i >= 0 && i < items_.size() ? i : -1;
    text_ = listIndex_ >= 0 ? items_.at(listIndex_) : QString();
    Q_EMIT changed();
}

void ComboBox::setText(const QString& t) {
    // A text that names an entry selects it; any other selects none.
    text_ = t;
    // indexOf gives -1 when no entry matches, so free text leaves no selection.
    listIndex_ = int(items_.indexOf(t));
    Q_EMIT changed();
}

void ComboBox::userEdit(const QString& t) {
    // A list-only combo ignores typed text; picks still arrive through userPick.
    if (locked_ || listOnly_ || t == text_) return;
    setText(t);
    if (onChange) onChange();
}

void ComboBox::userPick(int index) {
    if (locked_ || index < 0 || index >= items_.size()) return;
    setListIndex(index);
    if (onClick) onClick();
}

void ListBox::clear() {
    items_.clear();
    listIndex_ = -1;
    Q_EMIT changed();
}

void ListBox::addItem(const QString& item) {
    items_.append(item);
    Q_EMIT changed();
}

// Removing an item clears the selection rather than shifting it to the next item.
void ListBox::removeItem(int index) {
    if (index < 0 || index >= items_.size()) return;
    items_.removeAt(index);
    listIndex_ = -1;
    Q_EMIT changed();
}

void ListBox::setListIndex(int i) { set(listIndex_, i >= 0 && i < items_.size() ? i : -1); }

void ListBox::userPick(int index) {
    setListIndex(index);
    if (onClick) onClick();
}

void ListBox::userDoubleClick(int index) {
    setListIndex(index);
    if (onDoubleClick) onDoubleClick();
}

void Grid::setSize(int rows, int cols) {
    // Every cell becomes an empty string, and the widths are resized to the column count with -1
    // for new columns. The current cell is clamped into the new size: row 7 in a 3-row grid
    // becomes 2, and an empty grid gives 0.
    cells_ = QVector<QStringList>(rows, QStringList(QList<QString>(cols)));
    cols_ = cols;
    widths_.resize(cols, -1);
    row_ = qBound(0, row_, qMax(0, rows - 1));
    col_ = qBound(0, col_, qMax(0, cols - 1));
    Q_EMIT layoutReset();
}

void Grid::setText(int row, int col, const QString& t) {
    cells_[row][col] = t;
    Q_EMIT cellChanged(row, col);
}

void Grid::setCells(QVector<QStringList> cells, int cols) {
    cells_ = std::move(cells);
    cols_ = cols;
    widths_.resize(cols, -1);
    // The current cell is clamped in the same way as in setSize.
    row_ = qBound(0, row_, qMax(0, rows() - 1));
    col_ = qBound(0, col_, qMax(0, cols - 1));
    Q_EMIT layoutReset();
}

void Grid::setColWidth(int col, int twips) {
    if (col >= widths_.size()) widths_.resize(col + 1, -1);
    widths_[col] = twips;
    Q_EMIT changed();
}

void Grid::setCurrent(int row, int col) {
    if (row == row_ && col == col_) return;
    row_ = row;
    col_ = col;
    Q_EMIT currentChanged();
}

QString Grid::currentText() const {
    if (row_ < 0 || row_ >= rows() || col_ < 0 || col_ >= cols_) return QString();
    return cells_.at(row_).at(col_);
}

void Grid::userSelect(int row, int col) {
    // Selecting the current cell again changes nothing and runs no handler.
    if (row == row_ && col == col_) return;
    setCurrent(row, col);
    if (onRowColChange) onRowColChange();
}

void TabStrip::setTabs(const QStringList& tabs) {
    tabs_ = tabs;
    // New tabs select the first tab, or -1 when the list is empty.
    selected_ = tabs.isEmpty() ? -1 : 0;
    Q_EMIT changed();
}

void TabStrip::setSelected(int i) { set(selected_, i); }

void TabStrip::userSelect(int i) {
    setSelected(i);
    if (onClick) onClick();
}

StatusBar::StatusBar(Form* form, const QString& name, int panels)
    : Control(form, name), texts_(QList<QString>(panels)), widths_(panels, 0) {}

void StatusBar::setPanelText(int panel, const QString& t) {
    // Panels are numbered from 1.
    texts_[panel - 1] = t;
    Q_EMIT changed();
}

void StatusBar::setPanelWidth(int panel, int twips) {
    widths_[panel - 1] = twips;
    Q_EMIT changed();
}

MenuItem::MenuItem(Form* form, const QString& name, const QString& caption, MenuItem* parent)
    : Control(form, name), caption_(caption), parent_(parent) {
    // A child adds itself to its parent's items, which item() searches by object name.
    if (parent) parent->items_.push_back(this);
}

MenuItem* MenuItem::item(const QString& name) const {
    for (MenuItem* i : items_)
        if (i->objectName() == name) return i;
    return nullptr;
}

// An item shows only when it and every ancestor up the parent chain are visible.
bool MenuItem::shownInMenus() const {
    for (const MenuItem* m = this; m; m = m->parent_)
        if (!m->visible()) return false;
    return true;
}

}  // namespace zrv
