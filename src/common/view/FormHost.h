// Gives every loaded window its view: the frame as the main window, children
// inside the frame's MDI area, top-level windows on their own. Reports to the
// registry which window became active and routes a window's close box
// through the registry, so that a window closes by its own rules. Every
// window gets the same keys: Enter presses the button its logic marks as
// default (or the focused button), Esc the one marked cancel, and Ctrl+F4
// closes the active child. A child without a position of its own opens
// wholly inside the work area, cascading from its top left corner; the work
// area scrolls to a child that lies outside it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QWidget;
class QDialog;
class QMdiArea;
class QMdiSubWindow;

namespace zrv {

class Form;
class FormRegistry;

// Implemented by the frame's view.
class FrameView {
public:
    virtual ~FrameView() = default;
    virtual QMdiArea* mdiArea() = 0;
};

class FormHost : public QObject {
    Q_OBJECT
public:
    using ViewFactory = std::function<QWidget*(Form&)>;

    explicit FormHost(FormRegistry& registry);
    // The windows still shown go with their host, before the forms they show.
    ~FormHost() override;
    void registerView(const QString& formName, ViewFactory factory);
    // The window (sub-window, main window or dialog) that shows the form.
    QWidget* windowOf(const Form* form) const;
    // The view widget made by the form's factory.
    QWidget* viewOf(const Form* form) const;
    // A dialog holding the form's view, for a modal showing; null when the
    // form has no view.
    QDialog* createModalDialog(Form& form);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // The frame was unloaded and no new one was loaded: the program ends.
    void lastFrameClosed();

private:
    struct Entry {
        QPointer<QWidget> window;
        QPointer<QWidget> view;
    };
    void onLoaded(Form* form);
    void onRaise(Form* form);
    void onUnloaded(Form* form);
    void applyGeometry(Form* form);
    void placeInside(QWidget* window);
    void placeOverFrame(QWidget* window);
    // The focus of the frame inside the child brought forward, also while
    // the frame is not the active window (a message has just closed): when
    // it becomes active again, the child keeps the activation.
    void keepFocusInside(QMdiSubWindow* sub);
    // A window of its own shown while a modal window is open belongs to the
    // modal window, so that it takes input; it goes back to the frame, in
    // front and active, when the modal window closes.
    void keepUsableOverModal(QWidget* window);
    void handBackFrom(QObject* modal);
    void wire(Form* form, QWidget* window, QWidget* view);
    Form* formOfWindow(QObject* window) const;

    FormRegistry& registry_;
    std::map<QString, ViewFactory> factories_;
    std::map<const Form*, Entry> views_;
    QPointer<QWidget> frame_;
    // Windows of their own lent to the modal window they were shown over.
    std::map<QObject*, std::vector<QPointer<QWidget>>> lent_;
    // Windows of unloaded forms whose deletion is still pending.
    std::vector<QPointer<QWidget>> closing_;
};

}  // namespace zrv
