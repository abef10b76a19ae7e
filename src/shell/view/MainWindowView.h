// The frame's drawing: menu bar and MDI area, the status bar with its two
// panels, and the 10-second timer of the rights.
#pragma once

#include "common/view/FormHost.h"

#include <QMainWindow>

class QMdiArea;
class QTimer;

namespace zrv {

class MDIKvarely;

class MainWindowView : public QMainWindow, public FrameView {
    Q_OBJECT
public:
    explicit MainWindowView(MDIKvarely& form);
    QMdiArea* mdiArea() override { return mdi_; }

private:
    QMdiArea* mdi_;
    QTimer* timer_;
};

}  // namespace zrv
