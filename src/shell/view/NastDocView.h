// The documents folder window's drawing: the frame with the drive list and
// the folder list, and OK and Storno side by side below it.
#pragma once

#include <QWidget>

namespace zrv {

class frmNastDoc;

class NastDocView : public QWidget {
    Q_OBJECT
public:
    explicit NastDocView(frmNastDoc& form);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    frmNastDoc& form_;
};

}  // namespace zrv
