/*
 * Answers the program's questions from a queue of expected steps, filled by the expect methods,
 * each of which returns the object for chaining. Each asking method first fails the test if the
 * connection reports an open transaction. It then takes the front step only if the step's kind
 * matches, and also its text for messages or its form name for modal windows. Otherwise it records
 * a failure and gives a refusing answer. Steps still queued when the object is destroyed each fail
 * the test.
 */
#include "support/ScriptedDialogs.h"

#include "common/Form.h"

#include <gtest/gtest.h>

namespace zrv::test {

namespace {

// No question may wait while the program holds its database's lock.
void expectNoTransaction(const Dialogs& d, const QString& what) {
    // The check is skipped when no transaction query has been set.
    if (d.connectionInTransaction && d.connectionInTransaction())
        ADD_FAILURE() << "asked while the database connection is inside a transaction: " << what.toStdString();
}

}  // namespace

ScriptedDialogs::~ScriptedDialogs() {
    for (const Step& s : script_)
        ADD_FAILURE() << "expected question never asked: " << s.text.toStdString();
}

ScriptedDialogs& ScriptedDialogs::expectMessage(const QString& text, Answer answer, bool contains) {
    script_.push_back({Step::Kind::Message, text, contains, answer, std::nullopt, nullptr});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFile(std::optional<QString> answer) {
    script_.push_back({Step::Kind::File, QStringLiteral("<file dialog>"), false, Answer::Ok, answer, nullptr});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectModal(const QString& formName, std::function<void(Form&)> script) {
    script_.push_back({Step::Kind::Modal, formName, false, Answer::Ok, std::nullopt, std::move(script)});
    return *this;
}

Answer ScriptedDialogs::message(const Message& m) {
    expectNoTransaction(*this, m.text);
    messages_.push_back(m);
    if (whileAsked) whileAsked(m);
    if (script_.empty() || script_.front().kind != Step::Kind::Message) {
        ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        // An unexpected message is answered Ok only when its buttons are just Ok, otherwise
        // Cancel, so an unscripted question confirms nothing.
        return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
    // The step is copied before it is popped, since pop_front destroys the front element.
    Step s = script_.front();
    const bool match = s.contains ? m.text.contains(s.text) : m.text == s.text;
    // A mismatched message leaves its step queued, so the destructor reports it as well.
    if (!match) {
        ADD_FAILURE() << "message: " << m.text.toStdString() << "\n expected: " << s.text.toStdString();
        return Answer::Cancel;
    }
    script_.pop_front();
    return s.answer;
}

std::optional<QString> ScriptedDialogs::chooseFile(FileDialogState& state, const FileRequest& request) {
    expectNoTransaction(*this, QStringLiteral("<file dialog>"));
    state.apply(request);
    lastFileRequest_ = request;
    lastFileState = state;
    if (script_.empty() || script_.front().kind != Step::Kind::File) {
        ADD_FAILURE() << "unexpected file dialog: " << state.title.toStdString();
        return std::nullopt;
    }
    Step s = script_.front();
    script_.pop_front();
    // An expected file answer also sets the dialog state's file name; a Storno answer leaves the
    // name as it was.
    if (s.file) state.fileName = *s.file;
    return s.file;
}

void ScriptedDialogs::showModal(Form& form) {
    expectNoTransaction(*this, form.name());
    if (script_.empty() || script_.front().kind != Step::Kind::Modal || script_.front().text != form.name()) {
        ADD_FAILURE() << "unexpected modal window: " << form.name().toStdString();
        return;
    }
    Step s = script_.front();
    script_.pop_front();
    s.modal(form);
}

}  // namespace zrv::test
