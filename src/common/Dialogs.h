// The one route to the user: message boxes, the file dialog and our own modal
// windows. The application asks through Qt; tests answer from a script.
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace zrv {

class Form;

enum class Icon { None, Critical, Exclamation, Question, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
    QString text;
    QString title;  // empty: the application title "ZRV"
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    std::optional<Answer> defaultButton;  // none: the first button
    // 0 or more: a Help button opens this help topic and leaves the message
    // open.
    int helpTopic = -1;
};

inline const QString kAppTitle = QStringLiteral("ZRV");

// One use of the file dialog: the properties a use sets. What it leaves unset
// keeps the value of the dialog's last use (see FileDialogState).
struct FileRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    std::optional<QString> title;
    std::optional<QString> initialDir;
    // "Popis|*.mdb|Vše|*.*" pairs, as the file dialog's filter property.
    std::optional<QString> filter;
    std::optional<int> filterIndex;  // from 1
    std::optional<QString> fileName;
    bool overwritePrompt = false;  // Save: ask before replacing a file
    bool fileMustExist = false;    // Open: refuse a name that does not exist
};

// The properties of the file dialog as its last use left them.
struct FileDialogState {
    QString title;
    QString initialDir;
    QString filter;
    int filterIndex = 1;
    QString fileName;

    void apply(const FileRequest& r) {
        if (r.title) title = *r.title;
        if (r.initialDir) initialDir = *r.initialDir;
        if (r.filter) filter = *r.filter;
        if (r.filterIndex) filterIndex = *r.filterIndex;
        if (r.fileName) fileName = *r.fileName;
    }
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const Message& m) = 0;
    // The chosen full path; nullopt when cancelled. `state` carries the
    // properties between uses; the dialog applies the request to it first and
    // stores the chosen name into it.
    virtual std::optional<QString> chooseFile(FileDialogState& state, const FileRequest& request) = 0;
    // Shows one of our own windows modally; returns when it has been closed.
    // The form is loaded and unloaded by the caller's registry.
    virtual void showModal(Form& form) = 0;

    // Whether the program's database connection is inside a transaction;
    // set by the Context. Nothing may be asked then: the lock would keep
    // every other copy waiting while the user reads.
    std::function<bool()> connectionInTransaction;

    // Shorthand for a message with OK only.
    void inform(const QString& text, const QString& title = QString(), Icon icon = Icon::None) {
        message({text, title, icon, Buttons::Ok, std::nullopt});
    }
};

}  // namespace zrv
