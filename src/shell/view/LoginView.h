// The drawing of frmLogin: labels, boxes and buttons at their places in
// twips, a window of fixed size centred on the screen. Alt+J and Alt+H move
// to the boxes, Enter presses OK, Esc closes as Storno does.
#pragma once

#include <QWidget>

namespace zrv {

class frmLogin;
class FormHost;

class LoginView : public QWidget {
    Q_OBJECT
public:
    explicit LoginView(frmLogin& form);

protected:
    void showEvent(QShowEvent* event) override;
};

void registerLoginViews(FormHost& host);

}  // namespace zrv
