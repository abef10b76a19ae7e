// The drawing of the type name dialog: the name box in its frame, Ok and
// Storno beside it.
#pragma once

#include <QWidget>

namespace zrv {

class frmHodnoceniAdd;

class HodnoceniAddView : public QWidget {
    Q_OBJECT
public:
    explicit HodnoceniAddView(frmHodnoceniAdd& form);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace zrv
