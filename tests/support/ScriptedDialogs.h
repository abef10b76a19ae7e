// Dialogs answered from a script: each expected question is matched in
// order; a question that was not expected, or one asked while the program's
// database connection is inside a transaction, fails the running test. Every
// question asked is recorded.
#pragma once

#include "common/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace zrv::test {

class ScriptedDialogs : public Dialogs {
public:
    ~ScriptedDialogs() override;

    // Expect a message whose text equals `text` (or contains it when
    // `contains`), and answer it.
    ScriptedDialogs& expectMessage(const QString& text, Answer answer = Answer::Ok, bool contains = false);
    // Expect the file dialog; nullopt answers as Storno.
    ScriptedDialogs& expectFile(std::optional<QString> answer);
    // Expect our own modal window of that name; `script` acts in it (sets
    // controls, presses buttons) and must close it or leave it to be closed.
    ScriptedDialogs& expectModal(const QString& formName, std::function<void(Form&)> script);

    Answer message(const Message& m) override;
    std::optional<QString> chooseFile(FileDialogState& state, const FileRequest& request) override;
    void showModal(Form& form) override;

    // Every message asked, in order.
    const std::vector<Message>& messages() const { return messages_; }
    // The request of the last file dialog and the state it saw.
    const FileRequest& lastFileRequest() const { return lastFileRequest_; }
    FileDialogState lastFileState;
    // Runs when a message is asked, before it is answered: what happens
    // while the user reads it.
    std::function<void(const Message&)> whileAsked;
    // True when every expected question has been asked.
    bool done() const { return script_.empty(); }

private:
    struct Step {
        enum class Kind { Message, File, Modal } kind;
        QString text;
        bool contains = false;
        Answer answer = Answer::Ok;
        std::optional<QString> file;
        std::function<void(Form&)> modal;
    };
    std::deque<Step> script_;
    std::vector<Message> messages_;
    FileRequest lastFileRequest_;
};

}  // namespace zrv::test
