/*
 * Shows an export's progress in the window frmAnimCopy, looked up by name on each call. The label,
 * value and close methods do nothing once that window is gone. The bar runs from 0 to the count
 * given to open. letEventsThrough runs the pump and then throws ExportAborted when the abort flag
 * is set, which unwinds the run.
 */
#include "export/AnimCopyProgress.h"

#include "common/Context.h"
#include "export/ExportRun.h"
#include "shell/frmAnimCopy.h"

namespace zrv {

AnimCopyProgress::AnimCopyProgress(Context& ctx, std::function<void()> pump, const bool& abort)
    : ctx_(ctx), pump_(std::move(pump)), abort_(abort) {}

AnimCopyProgress::~AnimCopyProgress() { close(); }

frmAnimCopy* AnimCopyProgress::window() const { return ctx_.forms.find<frmAnimCopy>(frmAnimCopy::kName); }

void AnimCopyProgress::open(const QString& caption, int n) {
    auto* w = dynamic_cast<frmAnimCopy*>(ctx_.forms.show(frmAnimCopy::kName));
    if (!w) return;
    w->setCaption(caption);
    w->prbAnim.setMin(0);
    w->prbAnim.setMax(float(n));
    w->prbAnim.setValue(0);
}

void AnimCopyProgress::setLabel(const QString& text) {
    if (auto* w = window()) w->lblAdmi.setCaption(text);
}

void AnimCopyProgress::setValue(int value) {
    if (auto* w = window()) w->prbAnim.setValue(float(value));
}

void AnimCopyProgress::letEventsThrough() {
    if (pump_) pump_();
    // The flag is read after the pump, so input handled in this pump can stop the run at this very
    // step.
    if (abort_) throw ExportAborted();
}

void AnimCopyProgress::keepPainted() {
    if (pump_) pump_();
}

void AnimCopyProgress::close() {
    if (window()) ctx_.forms.unload(frmAnimCopy::kName);
}

}  // namespace zrv
