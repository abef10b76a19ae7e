// Control models of the headless windows: exactly the properties and events
// that the windows use. Logic sets properties (views follow through
// changed()); views report user input through the user*() calls, which fire
// the event handlers. A property set by logic fires no event.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace zrv {

class Form;

class Control : public QObject {
    Q_OBJECT
public:
    Control(Form* form, const QString& name);
    Form* form() const;
    bool visible() const { return visible_; }
    void setVisible(bool v) { set(visible_, v); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { set(enabled_, e); }
    // Asks for the focus; the form records it, the view moves it. With
    // selectAll the whole text is selected, so that typing replaces it.
    void setFocus(bool selectAll = false);
    bool selectAllRequested() const { return selectAll_; }
    bool hasFocus() const;

    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    void userGotFocus();
    void userLostFocus();

Q_SIGNALS:
    void changed();
    void focusRequested(bool selectAll);

protected:
    template <typename T>
    void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Q_EMIT changed();
    }

private:
    bool visible_ = true;
    bool enabled_ = true;
    bool selectAll_ = false;
};

class Label : public Control {
    Q_OBJECT
public:
    using Control::Control;
    QString caption() const { return caption_; }
    void setCaption(const QString& c) { set(caption_, c); }
    std::function<void()> onClick;
    void userClick() {
        if (onClick && enabled()) onClick();
    }

private:
    QString caption_;
};

class Button : public Control {
    Q_OBJECT
public:
    using Control::Control;
    QString caption() const { return caption_; }
    void setCaption(const QString& c) { set(caption_, c); }
    bool isDefault() const { return default_; }
    void setDefault(bool d) { set(default_, d); }
    bool isCancel() const { return cancel_; }
    void setCancel(bool c) { set(cancel_, c); }
    std::function<void()> onClick;
    // A click as the user makes it: only on a shown, enabled button.
    void userClick() {
        if (onClick && visible() && enabled()) onClick();
    }

private:
    QString caption_;
    bool default_ = false;
    bool cancel_ = false;
};

class TextBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    QString text() const { return text_; }
    void setText(const QString& t) { set(text_, t); }
    bool locked() const { return locked_; }
    void setLocked(bool l) { set(locked_, l); }
    // Typing stops at this many characters; 0: no limit. Text set by logic may
    // be longer.
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n) { set(maxLength_, n); }
    bool password() const { return password_; }
    void setPassword(bool p) { set(password_, p); }
    std::function<void()> onChange;
    void userEdit(const QString& t);

private:
    QString text_;
    bool locked_ = false;
    int maxLength_ = 0;
    bool password_ = false;
};

// A date box with the mask "__.__.____".
class MaskedDateBox : public Control {
    Q_OBJECT
public:
    MaskedDateBox(Form* form, const QString& name);
    QString text() const { return text_; }
    void setText(const QString& t) { set(text_, t); }
    std::function<void()> onChange;
    void userEdit(const QString& t);

private:
    QString text_;
};

class CheckBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    QString caption() const { return caption_; }
    void setCaption(const QString& c) { set(caption_, c); }
    bool checked() const { return checked_; }
    void setChecked(bool c) { set(checked_, c); }
    std::function<void()> onClick;
    void userClick();

private:
    QString caption_;
    bool checked_ = false;
};

// Option buttons of one frame: choosing one clears the others of its group.
class OptionButton : public Control {
    Q_OBJECT
public:
    OptionButton(Form* form, const QString& name, const QString& group = QString());
    QString caption() const { return caption_; }
    void setCaption(const QString& c) { set(caption_, c); }
    bool value() const { return value_; }
    void setValue(bool v);
    std::function<void()> onClick;
    void userClick();

private:
    QString caption_;
    QString group_;
    bool value_ = false;
};

class ComboBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    const QStringList& items() const { return items_; }
    void clear();
    void addItem(const QString& item);
    void setItems(const QStringList& items);
    int listIndex() const { return listIndex_; }
    // Selects an entry (its text becomes the text); -1 selects none.
    void setListIndex(int i);
    QString text() const { return text_; }
    void setText(const QString& t);
    bool locked() const { return locked_; }
    void setLocked(bool l) { set(locked_, l); }
    // True: the user may only pick an entry of the list.
    bool listOnly() const { return listOnly_; }
    void setListOnly(bool l) { set(listOnly_, l); }
    int maxLength() const { return maxLength_; }
    void setMaxLength(int n) { set(maxLength_, n); }
    std::function<void()> onChange;  // typed text
    std::function<void()> onClick;   // an entry picked
    void userEdit(const QString& t);
    void userPick(int index);

private:
    QStringList items_;
    int listIndex_ = -1;
    QString text_;
    bool locked_ = false;
    bool listOnly_ = false;
    int maxLength_ = 0;
};

class ListBox : public Control {
    Q_OBJECT
public:
    using Control::Control;
    const QStringList& items() const { return items_; }
    void clear();
    void addItem(const QString& item);
    // Removes the entry; the selection then rests on none.
    void removeItem(int index);
    int listIndex() const { return listIndex_; }
    void setListIndex(int i);
    QString text() const { return listIndex_ >= 0 && listIndex_ < items_.size() ? items_.at(listIndex_) : QString(); }
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    void userPick(int index);
    void userDoubleClick(int index);

private:
    QStringList items_;
    int listIndex_ = -1;
};

// A grid of texts with fixed (header) rows and columns; widths in twips.
class Grid : public Control {
    Q_OBJECT
public:
    using Control::Control;
    int rows() const { return int(cells_.size()); }
    int cols() const { return cols_; }
    void setSize(int rows, int cols);  // resets the cells to empty texts
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n) { set(fixedRows_, n); }
    QString text(int row, int col) const { return cells_.at(row).at(col); }
    void setText(int row, int col, const QString& t);
    // Replaces all cells at once: rows of equal length.
    void setCells(QVector<QStringList> cells, int cols);
    // -1: never set (the view's default); 0 hides the column.
    int colWidth(int col) const { return col < widths_.size() ? widths_.at(col) : -1; }
    void setColWidth(int col, int twips);
    int row() const { return row_; }
    int col() const { return col_; }
    void setCurrent(int row, int col);
    void setRow(int row) { setCurrent(row, col_); }
    void setCol(int col) { setCurrent(row_, col); }
    // Text of the current cell.
    QString currentText() const;

    std::function<void()> onRowColChange;
    // Mouse released: 1 left, 2 right; coordinates within the grid.
    std::function<void(int button, int x, int y)> onMouseUp;
    std::function<void()> onDoubleClick;
    void userSelect(int row, int col);
    void userMouseUp(int button, int x, int y) {
        if (onMouseUp) onMouseUp(button, x, y);
    }
    void userDoubleClick() {
        if (onDoubleClick) onDoubleClick();
    }

Q_SIGNALS:
    void layoutReset();  // size or all cells changed
    void cellChanged(int row, int col);
    void currentChanged();

private:
    QVector<QStringList> cells_;
    int cols_ = 0;
    int fixedRows_ = 1;
    QVector<int> widths_;
    int row_ = 0;
    int col_ = 0;
};

class TabStrip : public Control {
    Q_OBJECT
public:
    using Control::Control;
    const QStringList& tabs() const { return tabs_; }
    void setTabs(const QStringList& tabs);
    int selected() const { return selected_; }  // from 0; -1 none
    void setSelected(int i);
    std::function<void()> onClick;
    void userSelect(int i);

private:
    QStringList tabs_;
    int selected_ = -1;
};

// A status bar of panels; panel numbers from 1, widths in twips.
class StatusBar : public Control {
    Q_OBJECT
public:
    StatusBar(Form* form, const QString& name, int panels);
    int panelCount() const { return int(texts_.size()); }
    QString panelText(int panel) const { return texts_.at(panel - 1); }
    void setPanelText(int panel, const QString& t);
    int panelWidth(int panel) const { return widths_.at(panel - 1); }
    void setPanelWidth(int panel, int twips);

private:
    QStringList texts_;
    QVector<int> widths_;
};

// A menu or menu item; "-" as caption is a separator. Items are owned by
// their parent menu.
class MenuItem : public Control {
    Q_OBJECT
public:
    MenuItem(Form* form, const QString& name, const QString& caption, MenuItem* parent = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString& c) { set(caption_, c); }
    bool checked() const { return checked_; }
    void setChecked(bool c) { set(checked_, c); }
    bool isSeparator() const { return caption_ == QLatin1String("-"); }
    MenuItem* parentMenu() const { return parent_; }
    const QVector<MenuItem*>& items() const { return items_; }
    MenuItem* item(const QString& name) const;
    // Shown in the menu bar or menu: itself and every menu above it visible.
    bool shownInMenus() const;
    std::function<void()> onClick;
    // A choice as the user makes it: only of a shown, enabled item.
    void userClick() {
        if (onClick && visible() && enabled()) onClick();
    }

private:
    QString caption_;
    bool checked_ = false;
    MenuItem* parent_;
    QVector<MenuItem*> items_;
};

}  // namespace zrv
