/*
 * Builds the type name dialog's widgets and binds each one to its control on frmHodnoceniAdd, so
 * the form drives the name box, the frame and both buttons. The form moves the caret through its
 * caretToEndRequested signal. On each show, the dialog centres itself on its parent window.
 */
#include "evaluation/view/HodnoceniAddView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "evaluation/frmHodnoceniAdd.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrv {

HodnoceniAddView::HodnoceniAddView(frmHodnoceniAdd& form) {
    setObjectName(form.name());
    auto* frame = new QGroupBox;
    bind(form.fraHodnoceniAdd, frame);
    auto* edit = new QLineEdit;
    bind(form.txtHodnoceni, edit);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(edit);

    auto* ok = new QPushButton;
    bind(form.cmdOk, ok);
    auto* cancel = new QPushButton;
    bind(form.cmdStorno, cancel);
    // Storno never becomes the default button by taking the focus, so Enter from the name box is
    // not diverted to it.
    cancel->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    setTabOrder(edit, ok);
    setTabOrder(ok, cancel);

    // end(false) puts the caret after the last character without selecting the text.
    connect(&form, &frmHodnoceniAdd::caretToEndRequested, edit, [edit] { edit->end(false); });
    installDialogKeys(this, &form.cmdOk, &form.cmdStorno);
    // The minimum height is the converted 1740 twips less 30 pixels; the width is the converted
    // 4500 twips.
    setMinimumSize(twipsToPixels(4500, this), twipsToPixels(1740, this) - 30);
}

void HodnoceniAddView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred on the main window, without minimise and maximise buttons.
    QWidget* dialog = window();
    // Without a parent widget, the dialog keeps the place the system gave it. Otherwise its centre
    // is put on the owner's centre: a 300 by 120 dialog over an owner centred at (500, 400) moves
    // to (350, 340).
    if (QWidget* owner = dialog->parentWidget())
        dialog->move(owner->geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

}  // namespace zrv
