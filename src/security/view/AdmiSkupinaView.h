// The drawing of the groups window and of the users window: a framed list
// beside a column of buttons.
#pragma once

#include <QWidget>

namespace zrv {

class frmAdmiSkupina;
class frmUzivatele;

class AdmiSkupinaView : public QWidget {
    Q_OBJECT
public:
    explicit AdmiSkupinaView(frmAdmiSkupina& form);
};

class UzivateleView : public QWidget {
    Q_OBJECT
public:
    explicit UzivateleView(frmUzivatele& form);
};

}  // namespace zrv
