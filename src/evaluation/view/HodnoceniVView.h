// The drawing of the algorithm editor: the frame of the five slots with the
// abbreviation and operator frames under them, the buttons at the right and
// the status bar along the bottom.
#pragma once

#include <QWidget>

namespace zrv {

class frmHodnoceniV;

class HodnoceniVView : public QWidget {
    Q_OBJECT
public:
    explicit HodnoceniVView(frmHodnoceniV& form);
};

}  // namespace zrv
