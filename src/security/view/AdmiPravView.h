// The drawing of the rights editor: the group's name and the administrator
// box on top, the other boxes in four columns of the frame "Volby" under
// their bold headings, each "modifikovat" indented in italics.
#pragma once

#include <QWidget>

namespace zrv {

class frmAdmiPrav;

class AdmiPravView : public QWidget {
    Q_OBJECT
public:
    explicit AdmiPravView(frmAdmiPrav& form);
};

}  // namespace zrv
