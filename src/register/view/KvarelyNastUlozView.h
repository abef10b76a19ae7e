// The drawing of the named layouts: the name box in its frame, the four
// buttons in one row below it.
#pragma once

#include <QWidget>

namespace zrv {

class frmKvarelyNastUloz;

class KvarelyNastUlozView : public QWidget {
    Q_OBJECT
public:
    explicit KvarelyNastUlozView(frmKvarelyNastUloz& form);
};

}  // namespace zrv
