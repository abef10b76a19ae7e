// The export's progress shown in the progress window frmAnimCopy: loaded
// when the run opens it, closed (unloaded) when the run ends. Pending input
// is let through by the hook the view installs; while the program is being
// closed it stops the run.
#pragma once

#include "export/ExportProgress.h"

#include <functional>

namespace zrv {

struct Context;
class frmAnimCopy;

class AnimCopyProgress : public ExportProgress {
public:
    AnimCopyProgress(Context& ctx, std::function<void()> pump, const bool& abort);
    ~AnimCopyProgress() override;

    void open(const QString& caption, int n) override;
    void setLabel(const QString& text) override;
    void setValue(int value) override;
    void letEventsThrough() override;
    void keepPainted() override;
    bool closeRequested() const override { return abort_; }
    void close() override;

private:
    frmAnimCopy* window() const;

    Context& ctx_;
    std::function<void()> pump_;
    const bool& abort_;
};

}  // namespace zrv
