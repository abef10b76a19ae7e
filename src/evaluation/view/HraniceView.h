// The drawing of the significance threshold window: a captionless frame with
// the bold label and the text box, the two buttons under it.
#pragma once

#include <QWidget>

class QLineEdit;

namespace zrv {

class frmHranice;

class HraniceView : public QWidget {
    Q_OBJECT
public:
    explicit HraniceView(frmHranice& form);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* text_;
};

}  // namespace zrv
