#include "common/view/FormHost.h"

#include "common/Controls.h"
#include "common/Form.h"
#include "common/FormRegistry.h"
#include "common/view/Binders.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace zrv {

namespace {

// Enter and Esc that no control inside the view has used. The buttons are
// looked up at each key, so that logic may mark them at any time.
class ButtonKeys : public QObject {
public:
    ButtonKeys(Form& form, QWidget* view) : QObject(view), form_(&form), view_(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != view_ || e->type() != QEvent::KeyPress || !form_) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter on a button presses that button, as Space does.
            if (auto* focused = qobject_cast<QPushButton*>(view_->focusWidget());
                focused && view_->isAncestorOf(focused) && focused->isVisible() && focused->isEnabled()) {
                focused->click();
                return true;
            }
            return press(&Button::isDefault);
        }
        if (key->key() == Qt::Key_Escape) return press(&Button::isCancel);
        return false;
    }

private:
    bool press(bool (Button::*marked)() const) {
        for (Button* b : form_->findChildren<Button*>()) {
            if (!(b->*marked)()) continue;
            b->userClick();
            return true;
        }
        return false;
    }

    QPointer<Form> form_;
    QWidget* view_;
};

// A modal window closes by its buttons and its close box only: Esc without
// a cancel button does nothing, as in the windows documented without one.
class FormDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override {}
};

}  // namespace

FormHost::FormHost(FormRegistry& registry) : registry_(registry) {
    connect(&registry, &FormRegistry::formLoaded, this, &FormHost::onLoaded);
    connect(&registry, &FormRegistry::raiseRequested, this, &FormHost::onRaise);
    connect(&registry, &FormRegistry::formUnloaded, this, &FormHost::onUnloaded);
}

FormHost::~FormHost() {
    // Without an event loop to run the pending deletions, and with no owner
    // of a top-level window, these would outlive the forms they point to.
    std::vector<QPointer<QWidget>> windows = closing_;
    for (const auto& [form, entry] : views_)
        if (entry.window && entry.window != frame_ && !qobject_cast<QDialog*>(entry.window.data()))
            windows.push_back(entry.window);  // a dialog's owner deletes it
    windows.push_back(frame_);
    for (const QPointer<QWidget>& w : windows) {
        if (!w) continue;  // gone with its parent
        w->removeEventFilter(this);
        delete w.data();
    }
}

void FormHost::registerView(const QString& formName, ViewFactory factory) { factories_[formName] = std::move(factory); }

QWidget* FormHost::windowOf(const Form* form) const {
    auto it = views_.find(form);
    return it == views_.end() ? nullptr : it->second.window.data();
}

QWidget* FormHost::viewOf(const Form* form) const {
    auto it = views_.find(form);
    return it == views_.end() ? nullptr : it->second.view.data();
}

Form* FormHost::formOfWindow(QObject* window) const {
    for (const auto& [form, entry] : views_)
        if (entry.window == window) return const_cast<Form*>(form);
    return nullptr;
}

void FormHost::wire(Form* form, QWidget* window, QWidget* view) {
    views_[form] = {window, view};
    window->setWindowTitle(form->caption());
    connect(form, &Form::captionChanged, window, [form, window] { window->setWindowTitle(form->caption()); });
    connect(form, &Form::geometryChanged, window, [this, form] { applyGeometry(form); });
    connect(form, &Form::popupRequested, window, [view](MenuItem* menu) {
        QMenu* popup = buildPopup(*menu, view);
        popup->setAttribute(Qt::WA_DeleteOnClose);
        popup->popup(QCursor::pos());
    });
    window->installEventFilter(this);
    if (form->kind() != Form::Kind::Frame) new ButtonKeys(*form, view);
    applyGeometry(form);
}

void FormHost::applyGeometry(Form* form) {
    QWidget* window = windowOf(form);
    if (!window) return;
    if (form->width() > 0 && form->height() > 0)
        window->resize(twipsToPixels(form->width(), window), twipsToPixels(form->height(), window));
    if (form->left() >= 0 && form->top() >= 0)
        window->move(twipsToPixels(form->left(), window), twipsToPixels(form->top(), window));
}

void FormHost::placeInside(QWidget* window) {
    auto* sub = qobject_cast<QMdiSubWindow*>(window);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return;
    const QSize room = area->viewport()->size();
    const QSize size = sub->frameGeometry().size();
    const auto fits = [&](QPoint p) {
        return p.x() + size.width() <= room.width() && p.y() + size.height() <= room.height();
    };
    QList<QPoint> taken;
    for (QMdiSubWindow* other : area->subWindowList())
        if (other != sub && other->isVisible()) taken << other->pos();
    // Cascade down and right by a caption bar's height, from the top left
    // corner, to the first place no other child starts at; a window that no
    // place holds wholly starts at the last place that does, or at the top
    // left corner.
    const int step = qMax(8, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub));
    QPoint place(0, 0);
    for (QPoint p(0, 0); fits(p); p += QPoint(step, step)) {
        place = p;
        if (!taken.contains(p)) break;
    }
    sub->move(place);
}

void FormHost::placeOverFrame(QWidget* window) {
    QScreen* screen = frame_ ? frame_->screen() : window->screen();
    if (!screen) return;
    // Over the middle of the frame, moved and cut back as far as needed to
    // stand wholly on the frame's screen.
    const QRect room = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    window->resize(window->size().boundedTo(room.size() - frame));
    QRect place(QPoint(), window->frameGeometry().size());
    place.moveCenter(frame_ && frame_->isVisible() ? frame_->frameGeometry().center() : room.center());
    place.moveLeft(qBound(room.left(), place.left(), room.right() + 1 - place.width()));
    place.moveTop(qBound(room.top(), place.top(), room.bottom() + 1 - place.height()));
    window->move(place.topLeft());
}

void FormHost::onLoaded(Form* form) {
    auto it = factories_.find(form->name());
    if (it == factories_.end()) return;
    if (form->isModal()) return;  // Dialogs shows it
    QWidget* view = it->second(*form);
    if (!view) return;
    switch (form->kind()) {
        case Form::Kind::Frame:
            frame_ = view;
            wire(form, view, view);
            if (auto* frameView = dynamic_cast<FrameView*>(view)) {
                QMdiArea* area = frameView->mdiArea();
                area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
                // A closed child gives the activation back to the one active
                // before it, as the registry does.
                area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
                connect(area, &QMdiArea::subWindowActivated, view, [this](QMdiSubWindow* sub) {
                    // Null when the program loses the focus; the registry ignores
                    // a report of the window that is already active.
                    if (Form* f = sub ? formOfWindow(sub) : nullptr) registry_.notifyActive(f);
                });
                // Ctrl+F4 closes the active child by its own rules, as its close
                // box does.
                auto* closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), view);
                closeChild->setContext(Qt::WindowShortcut);
                connect(closeChild, &QShortcut::activated, area, [area] {
                    if (QMdiSubWindow* sub = area->activeSubWindow()) sub->close();
                });
            }
            view->show();
            registry_.notifyActive(form);
            break;
        case Form::Kind::Child: {
            auto* frameView = dynamic_cast<FrameView*>(frame_.data());
            if (!frameView) {
                view->setParent(nullptr);
                wire(form, view, view);
                view->show();
                break;
            }
            QMdiSubWindow* sub = frameView->mdiArea()->addSubWindow(view);
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            // Each child's system menu holds Ctrl+F4 for the whole frame: with
            // two children open the key was ambiguous and closed none. The
            // frame's own shortcut closes the active one.
            if (QMenu* system = sub->systemMenu())
                for (QAction* a : system->actions())
                    a->setShortcutContext(Qt::WidgetShortcut);
            wire(form, sub, view);
            sub->show();
            // The size set in twips may be too small for our fonts: the window
            // grows to what its content needs (a status bar's whole texts).
            sub->resize(sub->size().expandedTo(sub->minimumSizeHint()));
            if (form->left() < 0 || form->top() < 0) placeInside(sub);
            break;
        }
        case Form::Kind::TopLevel:
            view->setParent(frame_, Qt::Window);
            wire(form, view, view);
            if (form->left() < 0 || form->top() < 0) {
                placeOverFrame(view);
                view->show();
                placeOverFrame(view);  // its frame is known now
            } else {
                view->show();
            }
            keepUsableOverModal(view);
            // In front of the frame, and the window the user works in.
            view->raise();
            view->activateWindow();
            break;
    }
}

void FormHost::onRaise(Form* form) {
    if (QWidget* w = windowOf(form)) {
        w->show();
        w->raise();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
            keepFocusInside(sub);
        } else {
            if (form->kind() == Form::Kind::TopLevel && !form->isModal()) keepUsableOverModal(w);
            w->activateWindow();
        }
    }
}

void FormHost::keepFocusInside(QMdiSubWindow* sub) {
    QWidget* frame = sub->window();
    QWidget* focus = frame->focusWidget();
    if (focus && sub->isAncestorOf(focus) && focus->isEnabled()) return;
    // The control that had the focus last, or else the first that takes it.
    QWidget* view = sub->widget();
    QWidget* target = view ? view->focusWidget() : nullptr;
    const auto takesFocus = [](QWidget* w) {
        return w->isEnabled() && w->isVisibleTo(w->window()) && (w->focusPolicy() & Qt::TabFocus);
    };
    if (!target || !takesFocus(target)) {
        target = nullptr;
        for (QWidget* w = view ? view->nextInFocusChain() : nullptr; w && w != view; w = w->nextInFocusChain())
            if (view->isAncestorOf(w) && takesFocus(w)) {
                target = w;
                break;
            }
    }
    // The window gets the focus as it becomes active: no control of it or
    // of the window left behind hears of a loss.
    (target ? target : sub)->setFocus(Qt::ActiveWindowFocusReason);
}

void FormHost::keepUsableOverModal(QWidget* window) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window || !window->windowHandle() || !modal->windowHandle()) return;
    // Input reaches a window that the modal window stands for: its own
    // windows, which the window system keeps in front of it.
    window->windowHandle()->setTransientParent(modal->windowHandle());
    auto& lent = lent_[modal];
    if (lent.empty()) {
        modal->installEventFilter(this);
        connect(modal, &QObject::destroyed, this, [this](QObject* gone) { lent_.erase(gone); });
    }
    lent.push_back(window);
}

void FormHost::handBackFrom(QObject* modal) {
    auto it = lent_.find(modal);
    if (it == lent_.end()) return;
    const std::vector<QPointer<QWidget>> windows = std::move(it->second);
    lent_.erase(it);
    modal->removeEventFilter(this);
    disconnect(modal, &QObject::destroyed, this, nullptr);
    for (const QPointer<QWidget>& w : windows) {
        if (!w || !w->isVisible() || !w->windowHandle()) continue;
        QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        w->windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
        w->raise();
        w->activateWindow();
    }
}

void FormHost::onUnloaded(Form* form) {
    auto it = views_.find(form);
    if (it == views_.end()) return;
    Entry entry = it->second;
    views_.erase(it);
    if (auto* dialog = qobject_cast<QDialog*>(entry.window.data())) {
        dialog->removeEventFilter(this);
        dialog->done(QDialog::Accepted);
        return;  // the dialog's owner deletes it
    }
    if (entry.window) {
        entry.window->removeEventFilter(this);
        entry.window->hide();
        entry.window->deleteLater();
        std::erase_if(closing_, [](const QPointer<QWidget>& w) { return w.isNull(); });
        closing_.push_back(entry.window);
    }
    if (form->kind() == Form::Kind::Frame) {
        // The database choice loads a new frame at once; otherwise this was
        // the end of the program.
        QTimer::singleShot(0, this, [this] {
            for (Form* f : registry_.loaded())
                if (f->kind() == Form::Kind::Frame) return;
            Q_EMIT lastFrameClosed();
        });
    }
}

QDialog* FormHost::createModalDialog(Form& form) {
    auto it = factories_.find(form.name());
    if (it == factories_.end()) return nullptr;
    QWidget* view = it->second(form);
    if (!view) return nullptr;
    auto* dialog = new FormDialog(frame_, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    wire(&form, dialog, view);
    // The load asked for the focus before this view existed: the control it
    // chose is the one the dialog opens with.
    if (Control* chosen = form.focused())
        if (auto* w = view->findChild<QWidget*>(chosen->objectName())) w->setFocus(Qt::OtherFocusReason);
    return dialog;
}

bool FormHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && lent_.count(watched)) handBackFrom(watched);
    if (event->type() == QEvent::Close) {
        Form* form = formOfWindow(watched);
        if (!form) return false;
        // The window closes only when the form's own rules let it.
        event->ignore();
        registry_.unload(form);
        return true;
    }
    if (event->type() == QEvent::WindowActivate) {
        if (Form* form = formOfWindow(watched); form && form->kind() != Form::Kind::Child) registry_.notifyActive(form);
    }
    return false;
}

}  // namespace zrv
