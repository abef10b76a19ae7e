// The drawing of the evaluation scales window: the tab strip over ten frames
// stacked in one place, the type buttons and Uložit/Storno beside them, and
// the status bar along the bottom.
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;

namespace zrv {

class frmHodnoceni;

class HodnoceniView : public QWidget {
    Q_OBJECT
public:
    explicit HodnoceniView(frmHodnoceni& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmHodnoceni& form_;
    std::array<QLineEdit*, 98> edits_{};  // by row code
};

}  // namespace zrv
