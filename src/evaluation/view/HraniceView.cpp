/*
 * Builds the threshold window from frmHranice's label, text box and buttons. The text box is
 * created first and kept in text_, so that showEvent can focus it and select its text once the
 * window is shown.
 */
#include "evaluation/view/HraniceView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "evaluation/frmHranice.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zrv {

// text_ starts without a parent and is handed to the frame inside the body.
HraniceView::HraniceView(frmHranice& form) : text_(new QLineEdit) {
    setObjectName(form.name());
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* label = new QLabel(frame);
    bind(form.lblHranice, label);
    makeBold(label);
    text_->setParent(frame);
    bind(form.txtHranice, text_);
    label->setBuddy(text_);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    frameLayout->addWidget(text_);

    auto* save = new QPushButton(this);
    bind(form.cmdUlozit, save);
    auto* storno = new QPushButton(this);
    bind(form.cmdStorno, storno);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(storno);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // Uložit and Storno are passed as the buttons the dialog keys act on.
    installDialogKeys(this, &form.cmdUlozit, &form.cmdStorno);
    useFixedChildFrame(this, true);
}

void HraniceView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The load asked for the focus before this view existed.
    QTimer::singleShot(0, text_, [this] {
        text_->setFocus(Qt::OtherFocusReason);
        text_->selectAll();
    });
}

}  // namespace zrv
