// Keeps every window single-instance and addressed by name: showing a window
// that is not loaded loads it, showing an open one brings it forward, closing
// unloads it. Activation runs a window's handler only when it became the
// active window of the program: a change of the active child or of the active
// top-level window, or the return from one of our own modal dialogs. Closing
// the active child activates the child that was active before it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace zrv {

class Form;
class Dialogs;

class FormRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<Form>()>;
    // Runs at every show of the window, before it is looked up: the window's
    // own subsystem may close a loaded copy that no longer fits the request.
    using BeforeShow = std::function<void()>;

    explicit FormRegistry(Dialogs& dialogs);
    ~FormRegistry() override;

    void registerForm(const QString& name, Factory factory, BeforeShow beforeShow = {});
    bool isRegistered(const QString& name) const { return factories_.count(name) > 0; }

    // The loaded window of that name, or null.
    Form* find(const QString& name) const;
    template <typename T>
    T* find(const QString& name) const {
        return dynamic_cast<T*>(find(name));
    }
    bool isLoaded(const QString& name) const { return find(name) != nullptr; }

    // Loads the window if needed and brings it forward; with `activate` it
    // becomes the active window. Null for a window that is not registered.
    Form* show(const QString& name, bool activate = true);
    // Loads the window, shows it modally through Dialogs, unloads it when it
    // closes, and activates again the windows that were active before.
    void showModal(const QString& name);
    // Closes a window by its own rules; false when its queryUnload refused.
    bool unload(Form* form);
    bool unload(const QString& name);
    // Closes every loaded window but `except`, children first; false when one
    // refused.
    bool unloadAllExcept(Form* except);
    // True while unloadAllExcept runs: the program closes every window, and a
    // window whose own closing steps failed goes all the same.
    bool isClosingAll() const { return closingAll_; }

    // The view reports which window became active; repeated reports of the
    // same window are ignored.
    void notifyActive(Form* form);
    Form* activeChild() const { return activeChild_; }
    std::vector<Form*> loaded() const;

    // Ends the program at once, without any window's closing steps (the
    // login's Storno): the application leaves its event loop.
    void requestProgramEnd();
    bool isProgramEndRequested() const { return programEndRequested_; }

Q_SIGNALS:
    void programEndRequested();
    // A window was loaded and wants a view; it has run its load handler.
    void formLoaded(zrv::Form* form);
    void raiseRequested(zrv::Form* form);
    // The window is being removed; its object is deleted after this.
    void formUnloaded(zrv::Form* form);

private:
    Form* load(const QString& name, bool modal = false);
    void remove(Form* form);

    Dialogs& dialogs_;
    std::map<QString, Factory> factories_;
    std::map<QString, BeforeShow> beforeShow_;
    std::vector<std::unique_ptr<Form>> forms_;  // in order of loading
    Form* activeChild_ = nullptr;
    Form* activeTop_ = nullptr;
    std::vector<Form*> childOrder_;  // loaded children by last activation, latest last
    bool closingAll_ = false;        // no re-activation while everything closes
    bool programEndRequested_ = false;
};

}  // namespace zrv
