/*
 * Holds the widget factories the administration views share; each creates a Qt widget under the
 * given parent and binds it where a logic control is given. FocusOnShow is an event filter owned
 * by the view. On each Show event it reads the form's focused control and, once the event loop
 * turns, focuses the view's child that has the same object name.
 */
#include "security/view/AdminViewParts.h"

#include "common/Controls.h"
#include "common/Form.h"
#include "common/view/Binders.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zrv {

QGroupBox* frameFor(Label& caption, QWidget* parent) {
    auto* box = new QGroupBox(parent);
    bind(caption, box);
    return box;
}

QPushButton* buttonFor(Button& button, QWidget* parent) {
    auto* w = new QPushButton(parent);
    bind(button, w);
    // Buttons never get narrower than a fixed twips width, however short their caption.
    w->setMinimumWidth(twipsToPixels(1215, w));
    return w;
}

QVBoxLayout* buttonColumn(QWidget* parent, std::initializer_list<Button*> top, Button* bottom) {
    auto* column = new QVBoxLayout;
    for (Button* b : top)
        column->addWidget(buttonFor(*b, parent));
    // The stretch pushes the bottom button to the end of the column.
    column->addStretch(1);
    if (bottom) column->addWidget(buttonFor(*bottom, parent));
    return column;
}

QLineEdit* passwordEdit(QWidget* parent) {
    auto* w = new QLineEdit(parent);
    w->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42 }"));
    return w;
}

namespace {

class FocusOnShow : public QObject {
public:
    // Parented to the view, so the filter is deleted together with it.
    FocusOnShow(QWidget* view, Form& form) : QObject(view), view_(view), form_(&form) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == view_ && e->type() == QEvent::Show && form_ && form_->focused()) {
            const QString name = form_->focused()->objectName();
            // The zero timer applies the focus after the show has been processed. The guarded copy
            // makes the callback do nothing if the view has been deleted by then.
            QPointer<QWidget> view = view_;
            QTimer::singleShot(0, view_, [view, name] {
                if (!view) return;
                // The control and the widget are matched by object name; if nothing matches, the
                // focus is left as it is.
                if (auto* w = view->findChild<QWidget*>(name)) w->setFocus(Qt::OtherFocusReason);
            });
        }
        // Returns false so that the Show event still reaches the view.
        return false;
    }

private:
    QWidget* view_;
    // A guarded pointer, so a deleted form makes the filter do nothing.
    QPointer<Form> form_;
};

}  // namespace

// The view becomes the filter's QObject parent, so nothing here has to keep or delete it.
void followFocusWhenShown(QWidget* view, Form& form) { new FocusOnShow(view, form); }

}  // namespace zrv
