/*
 * Builds the login window's view. Each label, box and button is created, bound to its control in
 * frmLogin and placed in twips, then the tab order and a minimum size are set. Each time the view
 * is shown, it fixes its window's size and centres that window on its screen. registerLoginViews
 * gives the host this view's factory.
 */
#include "shell/view/LoginView.h"

#include "common/view/Binders.h"
#include "common/view/FormHost.h"
#include "shell/frmLogin.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace zrv {

LoginView::LoginView(frmLogin& form) {
    setObjectName(form.name());
    auto* lblJmeno = new QLabel(this);
    auto* txtUserName = new QLineEdit(this);
    auto* lblHeslo = new QLabel(this);
    auto* txtPassword = new QLineEdit(this);
    auto* cmdOK = new QPushButton(this);
    auto* cmdCancel = new QPushButton(this);

    bind(form.lblLabels0, lblJmeno);
    bind(form.txtUserName, txtUserName);
    bind(form.lblLabels1, lblHeslo);
    bind(form.txtPassword, txtPassword);
    bind(form.cmdOK, cmdOK);
    bind(form.cmdCancel, cmdCancel);
    // The buddy gives each label's mnemonic the box it focuses.
    lblJmeno->setBuddy(txtUserName);
    lblHeslo->setBuddy(txtPassword);

    placeTwips(lblJmeno, 480, 240, 720, 255);
    placeTwips(txtUserName, 1320, 210, 1575, 285);
    placeTwips(lblHeslo, 480, 615, 600, 255);
    placeTwips(txtPassword, 1320, 600, 1575, 285);
    placeTwips(cmdOK, 480, 1200, 1140, 360);
    placeTwips(cmdCancel, 1800, 1200, 1140, 360);
    setTabOrder(txtUserName, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    // Room for the lowest and widest controls: the buttons end 1200 + 360 = 1560 twips down and
    // 1800 + 1140 = 2940 across.
    setMinimumSize(twipsToPixels(3435, this), twipsToPixels(1860, this));
}

void LoginView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* dialog = window();
    dialog->setFixedSize(dialog->size());
    // Before the window has a screen of its own, the primary screen is used.
    if (const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog->move(area.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
}

void registerLoginViews(FormHost& host) {
    host.registerView(frmLogin::kName, [](Form& f) { return new LoginView(static_cast<frmLogin&>(f)); });
}

}  // namespace zrv
