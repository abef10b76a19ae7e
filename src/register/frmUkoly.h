// The partial-task window: one task of the record window's kvarel, created,
// edited, deleted or shown for the action it was loaded with. It finds its
// task through the record window's task grid, changes only the row it loaded,
// writes only while the record window's kvarel still stands under its number,
// and closes with its record window, so that no task is written for a kvarel
// whose window is gone.
#pragma once

#include "common/Controls.h"
#include "common/Form.h"
#include "common/WindowAction.h"

namespace zrv {

struct Context;

class frmUkoly : public Form {
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("frmUkoly");
    explicit frmUkoly(Context& ctx);

    void load() override;
    void unload() override;
    void cmdUlozit_Click();
    void cmdStorno_Click();
    void lblTermin_Click();
    void medTermin_LostFocus();

    std::optional<WindowAction> action() const { return action_; }
    // The task's text as stored when the window loaded it.
    const QString& storedText() const { return storedText_; }

    Control fraUkol{this, QStringLiteral("fraUkol")};
    TextBox txtUkol{this, QStringLiteral("txtUkol")};
    Label lblTermin{this, QStringLiteral("lblTermin")};
    MaskedDateBox medTermin{this, QStringLiteral("medTermin")};
    Label lblZodpovida{this, QStringLiteral("lblZodpovida")};
    TextBox txtZodpovida{this, QStringLiteral("txtZodpovida")};
    Button cmdUlozit{this, QStringLiteral("cmdUlozit")};
    Button cmdStorno{this, QStringLiteral("cmdStorno")};

private:
    bool loadTask();
    // The number the record window's tasks stand under (KvarId without a
    // record window of our own); none for a new kvarel without a task.
    std::optional<qint64> tasksNumber() const;
    bool readOnly() const;
    void refuseDate();

    Context& ctx_;
    std::optional<WindowAction> action_;
    QString storedText_;
    qint64 rowId_ = -1;
    bool closed_ = false;  // unloaded; its date box still loses the focus as it goes
};

}  // namespace zrv
