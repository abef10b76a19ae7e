// The drawing of the password change: three masked boxes under their labels,
// OK and Storno below; Enter anywhere presses OK.
#pragma once

#include <QWidget>

namespace zrv {

class frmChPassw;

class ChPasswView : public QWidget {
    Q_OBJECT
public:
    explicit ChPasswView(frmChPassw& form);
};

}  // namespace zrv
