// The drawing of the add-group and the add-user dialogs: the framed entry
// boxes, a captionless frame with the notes, the buttons on the right.
#pragma once

#include <QWidget>

namespace zrv {

class frmAdmiSkupinaAdd;
class frmUzivateleAdd;

class AdmiSkupinaAddView : public QWidget {
    Q_OBJECT
public:
    explicit AdmiSkupinaAddView(frmAdmiSkupinaAdd& form);
};

class UzivateleAddView : public QWidget {
    Q_OBJECT
public:
    explicit UzivateleAddView(frmUzivateleAdd& form);
};

}  // namespace zrv
