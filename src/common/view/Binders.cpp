#include "common/view/Binders.h"

#include "common/Controls.h"
#include "common/Dates.h"
#include "common/view/ClickableLabel.h"
#include "common/view/GridView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>

namespace zrv {

int twipsToPixels(int twips, const QWidget* widget) {
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return twips * dpi / 1440;
}

void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixels(left, w), twipsToPixels(top, w), twipsToPixels(width, w), twipsToPixels(height, w));
}

void makeBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

QLabel* boldLabelFor(Label& label, QWidget* parent) {
    auto* w = new QLabel(parent);
    bind(label, w);
    makeBold(w);
    return w;
}

QPushButton* boldButtonFor(Button& button, QWidget* parent) {
    auto* w = new QPushButton(parent);
    bind(button, w);
    makeBold(w);
    w->setAutoDefault(false);
    return w;
}

namespace {

// The window holding `w` (a child window of the frame, or a window of its
// own) grows to the least size its content needs.
void growToShow(QWidget* w) {
    QWidget* window = w;
    while (!window->isWindow() && !qobject_cast<QMdiSubWindow*>(window) && window->parentWidget())
        window = window->parentWidget();
    // The layouts on the way up learn of the new least size through posted
    // requests, one level at a time.
    for (QWidget* p = w; p != window; p = p->parentWidget())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window->resize(window->size().expandedTo(window->minimumSizeHint()));
}

// Reports the widget's focus changes to its control.
class FocusForwarder : public QObject {
public:
    FocusForwarder(Control& c, QWidget* w) : QObject(w), control_(&c) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!control_ || (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)) return false;
        // Focus moves between controls of the window only: another window
        // becoming active (a message box, the calendar) or a popup is no loss.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // Nor is a click on a child window's own frame (its caption, its
        // close box): the focus goes to no control. The widget taking the
        // focus is known when the old one hears of its loss.
        if (e->type() == QEvent::FocusOut && qobject_cast<QMdiSubWindow*>(QApplication::focusWidget())) return false;
        if (e->type() == QEvent::FocusIn) {
            control_->userGotFocus();
            return false;
        }
        const QPointer<QWidget> w = static_cast<QWidget*>(watched);
        control_->userLostFocus();
        // The handler may have put the focus back into the widget, its text
        // selected for a correction: the widget has had its focus-in since,
        // and its own handling of this earlier loss would clear the
        // selection and stop the caret. The window's focus child tells, not
        // the application's focus widget: a message the handler showed may
        // leave the window inactive for a while.
        return w && w->window()->focusWidget() == w;
    }

private:
    QPointer<Control> control_;
};

// Runs `apply` now and whenever the control changes.
template <typename W, typename F>
void follow(Control& c, W* w, F apply) {
    apply();
    QObject::connect(&c, &Control::changed, w, apply);
}

// A date box takes the caret to its first place whenever it gets the focus,
// however the focus came.
class CaretToStart : public QObject {
public:
    explicit CaretToStart(QLineEdit* w) : QObject(w), edit_(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) QTimer::singleShot(0, edit_, [edit = edit_] { edit->setCursorPosition(0); });
        return false;
    }

private:
    QLineEdit* edit_;
};

// A box that takes no typing would pick the entry that begins with the
// letters typed; only the mouse and the arrow keys pick. Space still opens
// the list.
class NoPickByLetters : public QObject {
public:
    explicit NoPickByLetters(QComboBox* w) : QObject(w), combo_(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || combo_->isEditable()) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        const QString text = key->text();
        return !text.isEmpty() && text != QStringLiteral(" ") && text.at(0).isPrint() &&
               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }

private:
    QComboBox* combo_;
};

}  // namespace

void bindCommon(Control& c, QWidget* w) {
    w->setObjectName(c.objectName());
    follow(c, w, [&c, w] {
        w->setVisible(c.visible());
        w->setEnabled(c.enabled());
    });
    QObject::connect(&c, &Control::focusRequested, w, [w](bool selectAll) {
        w->setFocus(Qt::OtherFocusReason);
        if (!selectAll) return;
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) edit->selectAll();
    });
    new FocusForwarder(c, w);
}

void bind(TextBox& c, QLineEdit* w) {
    bindCommon(c, w);
    follow(c, w, [&c, w] {
        // Typing is limited by a validator-free check in textEdited, so that
        // a loaded text longer than the limit is shown whole.
        if (w->text() != c.text()) w->setText(c.text());
        w->setReadOnly(c.locked());
        w->setEchoMode(c.password() ? QLineEdit::Password : QLineEdit::Normal);
        // Every character of a password shows as "*", not the style's dot.
        const QString mask = c.password() ? QStringLiteral("lineedit-password-character: 42") : QString();
        if (w->styleSheet() != mask) w->setStyleSheet(mask);
    });
    QObject::connect(w, &QLineEdit::textEdited, &c, [&c, w](const QString& t) {
        if (c.maxLength() > 0 && t.size() > c.maxLength() && t.size() > c.text().size()) {
            const int pos = w->cursorPosition();
            w->setText(c.text());
            w->setCursorPosition(qMin(pos - 1, int(c.text().size())));
            return;
        }
        c.userEdit(t);
    });
}

void bind(TextBox& c, QPlainTextEdit* w) {
    bindCommon(c, w);
    w->setTabChangesFocus(true);
    follow(c, w, [&c, w] {
        if (w->toPlainText() != c.text()) {
            const QSignalBlocker block(w);
            w->setPlainText(c.text());
        }
        w->setReadOnly(c.locked());
    });
    QObject::connect(w, &QPlainTextEdit::textChanged, &c, [&c, w] {
        const QString t = w->toPlainText();
        if (t == c.text()) return;
        // Typing stops at the limit; a loaded longer text stays whole.
        if (c.maxLength() > 0 && t.size() > c.maxLength() && t.size() > c.text().size()) {
            const QSignalBlocker block(w);
            const int pos = w->textCursor().position();
            w->setPlainText(c.text());
            QTextCursor cursor = w->textCursor();
            cursor.setPosition(qBound(0, pos - int(t.size() - c.text().size()), int(c.text().size())));
            w->setTextCursor(cursor);
            return;
        }
        c.userEdit(t);
    });
}

void bind(MaskedDateBox& c, QLineEdit* w) {
    bindCommon(c, w);
    w->setInputMask(QStringLiteral("99.99.9999;_"));
    new CaretToStart(w);
    follow(c, w, [&c, w] {
        // The model holds what the box shows, mask characters included.
        if (w->displayText() != c.text()) w->setText(c.text() == kEmptyDateMask ? QString() : c.text());
    });
    QObject::connect(w, &QLineEdit::textEdited, &c, [&c, w] { c.userEdit(w->displayText()); });
}

void bind(Button& c, QPushButton* w) {
    bindCommon(c, w);
    follow(c, w, [&c, w] {
        w->setText(c.caption());
        w->setDefault(c.isDefault());
        w->setAutoDefault(c.isDefault());
    });
    QObject::connect(w, &QPushButton::clicked, &c, [&c] { c.userClick(); });
}

void bind(Label& c, QLabel* w) {
    bindCommon(c, w);
    follow(c, w, [&c, w] { w->setText(c.caption()); });
    // The window set a click handler before its view was built.
    if (c.onClick) new ClickableLabel(c, w);
}

void bind(Label& c, QGroupBox* w) {
    bindCommon(c, w);
    auto apply = [&c, w] { w->setTitle(c.caption()); };
    apply();
    QObject::connect(&c, &Control::changed, w, apply);
}

void bind(CheckBox& c, QCheckBox* w) {
    bindCommon(c, w);
    follow(c, w, [&c, w] {
        w->setText(c.caption());
        const QSignalBlocker block(w);
        w->setChecked(c.checked());
    });
    QObject::connect(w, &QCheckBox::clicked, &c, [&c, w] {
        c.userClick();
        const QSignalBlocker block(w);
        w->setChecked(c.checked());
    });
}

void bind(OptionButton& c, QRadioButton* w) {
    bindCommon(c, w);
    w->setAutoExclusive(false);
    follow(c, w, [&c, w] {
        w->setText(c.caption());
        const QSignalBlocker block(w);
        w->setChecked(c.value());
    });
    QObject::connect(w, &QRadioButton::clicked, &c, [&c, w] {
        c.userClick();
        const QSignalBlocker block(w);
        w->setChecked(c.value());
    });
}

void bind(ComboBox& c, QComboBox* w) {
    bindCommon(c, w);
    // Nothing is picked or completed behind the user's back: typed text
    // reaches the control as typed, for its own rule to keep or refuse, and
    // Enter adds nothing to the list.
    w->setInsertPolicy(QComboBox::NoInsert);
    new NoPickByLetters(w);
    follow(c, w, [&c, w] {
        const QSignalBlocker block(w);
        QStringList current;
        for (int i = 0; i < w->count(); ++i)
            current << w->itemText(i);
        if (current != c.items()) {
            w->clear();
            w->addItems(c.items());
        }
        w->setEditable(!c.listOnly());
        // Becoming editable gives the box a completer of its own.
        if (w->completer()) w->setCompleter(nullptr);
        if (w->lineEdit()) {
            w->lineEdit()->setReadOnly(c.locked());
            if (c.maxLength() > 0) w->lineEdit()->setMaxLength(c.maxLength());
        }
        w->setCurrentIndex(c.listIndex());
        if (w->isEditable() && w->currentText() != c.text()) w->setEditText(c.text());
    });
    QObject::connect(w, qOverload<int>(&QComboBox::activated), &c, [&c, w](int i) {
        if (c.locked()) {
            const QSignalBlocker block(w);
            w->setCurrentIndex(c.listIndex());
            return;
        }
        c.userPick(i);
    });
    if (w->lineEdit())
        QObject::connect(w->lineEdit(), &QLineEdit::textEdited, &c, [&c](const QString& t) { c.userEdit(t); });
}

void bind(ListBox& c, QListWidget* w) {
    bindCommon(c, w);
    follow(c, w, [&c, w] {
        const QSignalBlocker block(w);
        QStringList current;
        for (int i = 0; i < w->count(); ++i)
            current << w->item(i)->text();
        if (current != c.items()) {
            w->clear();
            w->addItems(c.items());
        }
        w->setCurrentRow(c.listIndex());
    });
    QObject::connect(w, &QListWidget::currentRowChanged, &c, [&c](int row) {
        if (row != c.listIndex()) c.userPick(row);
    });
    QObject::connect(w, &QListWidget::itemDoubleClicked, &c,
                     [&c, w](QListWidgetItem* item) { c.userDoubleClick(w->row(item)); });
}

void bind(TabStrip& c, QTabBar* w) {
    bindCommon(c, w);
    follow(c, w, [&c, w] {
        const QSignalBlocker block(w);
        while (w->count() > c.tabs().size())
            w->removeTab(w->count() - 1);
        for (int i = 0; i < c.tabs().size(); ++i) {
            if (i < w->count())
                w->setTabText(i, c.tabs().at(i));
            else
                w->addTab(c.tabs().at(i));
        }
        w->setCurrentIndex(c.selected());
    });
    QObject::connect(w, &QTabBar::currentChanged, &c, [&c](int i) {
        if (i != c.selected()) c.userSelect(i);
    });
}

void bind(Grid& c, GridView* w) {
    bindCommon(c, w);
    w->setGrid(c);
}

void bind(StatusBar& c, QStatusBar* w) {
    w->setObjectName(c.objectName());
    w->setSizeGripEnabled(false);
    QVector<QLabel*> labels;
    for (int i = 1; i <= c.panelCount(); ++i) {
        auto* l = new QLabel(w);
        l->setObjectName(QStringLiteral("%1_panel%2").arg(c.objectName()).arg(i));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        w->addWidget(l);
        labels << l;
    }
    follow(c, w, [&c, w, labels] {
        if (w->isVisible())
            // Texts set while the window is shown: the window grows with its
            // panels, once the layout has taken the new widths.
            QTimer::singleShot(0, w, [w] { growToShow(w); });
        w->setVisible(c.visible());
        for (int i = 0; i < labels.size(); ++i) {
            // A panel keeps at least its width and grows to show its whole
            // text: our font is wider than the one the widths were made for.
            QLabel* l = labels[i];
            l->setText(c.panelText(i + 1));
            l->setMinimumWidth(0);
            l->setMinimumWidth(qMax(twipsToPixels(c.panelWidth(i + 1), w), l->sizeHint().width()));
        }
    });
}

namespace {

void bindAction(MenuItem& item, QAction* a) {
    a->setObjectName(item.objectName());
    auto apply = [&item, a] {
        a->setText(item.caption());
        a->setVisible(item.visible());
        a->setEnabled(item.enabled());
        if (item.checked()) a->setCheckable(true);
        a->setChecked(item.checked());
    };
    apply();
    QObject::connect(&item, &Control::changed, a, apply);
    QObject::connect(a, &QAction::triggered, &item, [&item, a] {
        item.userClick();
        a->setChecked(item.checked());
    });
}

template <typename Parent>
void addTo(MenuItem& item, Parent* parent) {
    if (item.isSeparator()) {
        QAction* sep = parent->addSeparator();
        sep->setObjectName(item.objectName());
        QObject::connect(&item, &Control::changed, sep, [&item, sep] { sep->setVisible(item.visible()); });
        sep->setVisible(item.visible());
        return;
    }
    if (item.items().isEmpty()) {
        bindAction(item, parent->addAction(item.caption()));
        return;
    }
    QMenu* sub = parent->addMenu(item.caption());
    sub->setObjectName(item.objectName());
    bindAction(item, sub->menuAction());
    for (MenuItem* child : item.items())
        addTo(*child, sub);
}

}  // namespace

void addMenu(MenuItem& item, QMenuBar* bar) { addTo(item, bar); }

void addMenu(MenuItem& item, QMenu* menu) { addTo(item, menu); }

QMenu* buildPopup(MenuItem& menu, QWidget* parent) {
    auto* popup = new QMenu(parent);
    popup->setObjectName(menu.objectName());
    for (MenuItem* child : menu.items())
        addTo(*child, popup);
    return popup;
}

}  // namespace zrv
