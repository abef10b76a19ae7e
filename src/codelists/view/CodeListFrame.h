// The frame of the code-list windows in the main window: sizable, with a
// close box but no minimise and maximise buttons.
#pragma once

class QWidget;

namespace zrv {

// Applies the frame to the child window that takes `view` in.
void useSizableChildFrame(QWidget* view);

}  // namespace zrv
