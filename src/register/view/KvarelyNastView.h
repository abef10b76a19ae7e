// The drawing of the column chooser: the two lists side by side with the
// arrow buttons between them inside the frame, "Zobrazit" and "Storno"
// below it on the right.
#pragma once

#include <QWidget>

namespace zrv {

class frmKvarelyNast;

class KvarelyNastView : public QWidget {
    Q_OBJECT
public:
    explicit KvarelyNastView(frmKvarelyNast& form);
};

}  // namespace zrv
