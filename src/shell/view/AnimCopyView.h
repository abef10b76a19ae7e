// The progress window's drawing: a small animation of pages moving into a
// folder, the line of what is being done, Storno and the progress bar. A
// change of the line is painted at once, since the export does not wait for
// the event loop.
#pragma once

#include <QWidget>

namespace zrv {

class frmAnimCopy;

class AnimCopyView : public QWidget {
    Q_OBJECT
public:
    explicit AnimCopyView(frmAnimCopy& form);
};

}  // namespace zrv
