/*
 * Owns every loaded Form, creates each one from the factory registered under its name, and keeps
 * at most one loaded copy per name. The active child and the active top-level window are tracked
 * separately, and childOrder_ records the order in which children were last activated. remove uses
 * that order to reactivate the previous child when the active one closes. Handlers of any form may
 * load, close or activate other forms at any time, so each step checks again with find whether its
 * form is still loaded.
 */
#include "common/FormRegistry.h"

#include "common/Dialogs.h"
#include "common/Form.h"

#include <algorithm>

namespace zrv {

FormRegistry::FormRegistry(Dialogs& dialogs) : dialogs_(dialogs) {}

FormRegistry::~FormRegistry() = default;

// Registering a name again replaces its factory, and passing no hook clears any hook registered
// earlier.
void FormRegistry::registerForm(const QString& name, Factory factory, BeforeShow beforeShow) {
    factories_[name] = std::move(factory);
    if (beforeShow)
        beforeShow_[name] = std::move(beforeShow);
    else
        beforeShow_.erase(name);
}

Form* FormRegistry::find(const QString& name) const {
    for (const auto& f : forms_)
        if (f->name() == name) return f.get();
    return nullptr;
}

std::vector<Form*> FormRegistry::loaded() const {
    std::vector<Form*> result;
    for (const auto& f : forms_)
        result.push_back(f.get());
    return result;
}

Form* FormRegistry::load(const QString& name, bool modal) {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    std::unique_ptr<Form> created = it->second();
    Form* form = created.get();
    // The registry pointer and the modal flag are set before the load handler runs, so that
    // handler can already use them.
    form->registry_ = this;
    form->modal_ = modal;
    forms_.push_back(std::move(created));
    connect(form, &Form::closeRequested, this, [this, form] { unload(form); });
    try {
        form->load();
    } catch (...) {
        // A window whose load failed is not loaded.
        remove(form);
        throw;
    }
    // The load handler may have closed the window again.
    if (find(name) != form) return nullptr;
    Q_EMIT formLoaded(form);
    return form;
}

Form* FormRegistry::show(const QString& name, bool activate) {
    // The hook runs before the lookup, so a copy it closes is loaded anew below.
    if (auto hook = beforeShow_.find(name); hook != beforeShow_.end()) hook->second();
    Form* form = find(name);
    if (form)
        Q_EMIT raiseRequested(form);
    else if (!(form = load(name)))
        return nullptr;
    if (activate) notifyActive(form);
    // The activate handler may have closed the window; in that case the caller gets null.
    return find(name) == form ? form : nullptr;
}

void FormRegistry::showModal(const QString& name) {
    // These are saved before showing because the view may report activations while the modal
    // window is open.
    Form* prevTop = activeTop_;
    Form* prevChild = activeChild_;
    Form* form = load(name, true);
    if (!form) return;
    dialogs_.showModal(*form);
    // A form that closed itself while shown is already gone. If the unload here is refused by
    // queryUnload, the form stays loaded.
    if (find(name) == form) unload(form);
    // Back from our own modal window: the windows active before are
    // activated again.
    auto stillLoaded = [this](Form* f) {
        return f && std::any_of(forms_.begin(), forms_.end(), [f](const auto& p) { return p.get() == f; });
    };
    activeTop_ = stillLoaded(prevTop) ? prevTop : nullptr;
    activeChild_ = stillLoaded(prevChild) ? prevChild : nullptr;
    // activate() is called directly rather than through notifyActive, so the handler runs even
    // though the window is already recorded as active.
    if (activeTop_) activeTop_->activate();
    // This checks again because the top window's activate handler may have unloaded the child.
    if (activeChild_ && stillLoaded(activeChild_)) activeChild_->activate();
}

bool FormRegistry::unload(const QString& name) {
    Form* form = find(name);
    // An unknown name counts as closed and returns true.
    return !form || unload(form);
}

bool FormRegistry::unload(Form* form) {
    const auto owned = [this, form] {
        return std::any_of(forms_.begin(), forms_.end(), [form](const auto& p) { return p.get() == form; });
    };
    if (!owned()) return true;  // already unloaded (a view's close after ours)
    if (!form->queryUnload()) return false;
    // queryUnload may itself have closed the window through a nested unload.
    if (!owned()) return true;
    form->unload();
    remove(form);
    return true;
}

bool FormRegistry::unloadAllExcept(Form* except) {
    closingAll_ = true;
    // The guard clears the flag on every exit, including a refusal and an exception.
    const struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closingAll_};
    // Children first, the newest first; then the other top-level windows.
    for (Form::Kind kind : {Form::Kind::Child, Form::Kind::TopLevel, Form::Kind::Frame}) {
        // Iteration runs over a reversed snapshot, newest first, because each unload changes
        // forms_. Snapshot pointers stay usable because deletion is deferred by deleteLater.
        for (Form* f : [this] {
                 auto v = loaded();
                 std::reverse(v.begin(), v.end());
                 return v;
             }()) {
            // This skips windows that an earlier window's unload has already closed. The three
            // passes handle kinds in the order Child, TopLevel, Frame.
            if (f == except || f->kind() != kind || !find(f->name())) continue;
            if (!unload(f)) return false;
        }
    }
    return true;
}

void FormRegistry::remove(Form* form) {
    auto it = std::find_if(forms_.begin(), forms_.end(), [form](const auto& p) { return p.get() == form; });
    if (it == forms_.end()) return;
    // The pointer is moved out before erase, so erasing the slot does not delete the object.
    std::unique_ptr<Form> owned = std::move(*it);
    forms_.erase(it);
    const bool wasActiveChild = activeChild_ == form;
    childOrder_.erase(std::remove(childOrder_.begin(), childOrder_.end(), form), childOrder_.end());
    if (wasActiveChild) activeChild_ = nullptr;
    if (activeTop_ == form) activeTop_ = nullptr;
    Q_EMIT formUnloaded(form);
    // Its own handler may still be running (a window that closes itself).
    owned.release()->deleteLater();
    // The child that was active before the closed one becomes active again
    // and runs its activation (a list reads its table anew), unless the view
    // has already activated it while the closed window went away.
    if (wasActiveChild && !closingAll_ && !childOrder_.empty()) {
        Form* previous = childOrder_.back();
        if (activeChild_ != previous) {
            notifyActive(previous);
            // B's activate handler may close it, so it is raised only if it is still loaded.
            if (find(previous->name()) == previous) Q_EMIT raiseRequested(previous);
        }
    }
}

void FormRegistry::requestProgramEnd() {
    programEndRequested_ = true;
    Q_EMIT programEndRequested();
}

void FormRegistry::notifyActive(Form* form) {
    if (!form || !find(form->name())) return;
    // Frame and TopLevel windows share the active top slot.
    Form*& current = form->kind() == Form::Kind::Child ? activeChild_ : activeTop_;
    if (current == form) return;
    if (form->kind() == Form::Kind::Child) {
        // Moving the form to the end keeps each child in the list only once and the latest one
        // last.
        childOrder_.erase(std::remove(childOrder_.begin(), childOrder_.end(), form), childOrder_.end());
        childOrder_.push_back(form);
    }
    // The form is recorded as active before its handler runs, so a nested report of the same form
    // returns at once.
    current = form;
    form->activate();
}

}  // namespace zrv
