// Dialogs asked through Qt: message boxes, the file dialog, and our own
// modal windows shown as dialogs through the form host.
#pragma once

#include "common/Dialogs.h"

#include <functional>

namespace zrv {

class FormHost;

class QtDialogs : public Dialogs {
public:
    void setHost(FormHost* host) { host_ = host; }
    // Opens a help topic: the Help button of a message that names one.
    void setHelp(std::function<void(int topic)> help) { help_ = std::move(help); }
    Answer message(const Message& m) override;
    std::optional<QString> chooseFile(FileDialogState& state, const FileRequest& request) override;
    void showModal(Form& form) override;

    // "Popis|*.mdb|Vše|*.*" as Qt name filters: "Popis (*.mdb)", "Vše (*.*)";
    // a description alone is taken as it stands.
    static QStringList nameFilters(const QString& filter);

private:
    FormHost* host_ = nullptr;
    std::function<void(int)> help_;
};

}  // namespace zrv
