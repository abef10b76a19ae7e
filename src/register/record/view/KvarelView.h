// The drawing of the record window: a tab strip over seven frames that lie
// on top of each other, the confirm and Storno buttons and the audit status
// bar, every widget bound to its control of frmKvarely.
#pragma once

#include <QWidget>

namespace zrv {

class frmKvarely;

class KvarelView : public QWidget {
    Q_OBJECT
public:
    explicit KvarelView(frmKvarely& form);
};

}  // namespace zrv
