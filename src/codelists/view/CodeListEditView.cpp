/*
 * Builds the edit window of one code list from its form. The frame, label, text box, two buttons
 * and status bar are bound to the form's controls and placed in twips from the list's descriptor.
 * The tab order is picked per list. When the form's load already asked for focus on the text box,
 * the box receives it once the view is shown.
 */
#include "codelists/view/CodeListEditView.h"

#include "codelists/CodeListEditForm.h"
#include "codelists/view/CodeListFrame.h"
#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zrv {

namespace {

// Returns a bold copy of the widget's font at the given point size; the widget's own font is left
// unchanged.
QFont boldFont(const QWidget* w, double points) {
    QFont f = w->font();
    f.setBold(true);
    f.setPointSizeF(points);
    return f;
}

}  // namespace

CodeListEditView::CodeListEditView(CodeListEditForm& form) : form_(form), text_(new QLineEdit) {
    setObjectName(form.name());
    const CodeList& l = form.list();
    auto* area = new QWidget(this);

    auto* frame = new QFrame(area);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placeTwips(frame, 120, 120, l.frameWidth, 1335);
    auto* label = new QLabel(frame);
    bind(form.lblPolozka, label);
    label->setFont(boldFont(label, 8.25));
    placeTwips(label, 360, 240, l.labelWidth, 255);
    // Our bold font is wider than the one the width was made for.
    label->resize(qMax(label->width(), label->sizeHint().width()), label->height());
    text_->setParent(frame);
    bind(form.txtPolozka, text_);
    placeTwips(text_, 360, 600, l.textWidth, 285);
    label->setBuddy(text_);

    auto* save = new QPushButton(area);
    bind(form.cmdUlozit, save);
    auto* cancel = new QPushButton(area);
    bind(form.cmdStorno, cancel);
    // Both buttons share font, size and left edge, and only their tops differ (240 and 960 twips).
    // Auto-default is off, so no button becomes the default that takes Enter away from the focused
    // control.
    for (auto [button, top] : {std::pair{save, 240}, std::pair{cancel, 960}}) {
        button->setFont(boldFont(button, 9.75));
        button->setAutoDefault(false);
        placeTwips(button, l.buttonsLeft, top, 1215, 495);
    }

    auto* status = new QStatusBar(this);
    bind(form.stbPolozka, status);
    status->setFixedHeight(twipsToPixels(255, status) + 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area, 1);
    layout->addWidget(status);

    // Two setTabOrder calls chain all three focusable widgets in the order the descriptor names.
    switch (l.tabOrder) {
        case CodeList::TabOrder::TextSaveCancel:
            setTabOrder(text_, save);
            setTabOrder(save, cancel);
            break;
        case CodeList::TabOrder::TextCancelSave:
            setTabOrder(text_, cancel);
            setTabOrder(cancel, save);
            break;
        case CodeList::TabOrder::CancelSaveText:
            setTabOrder(cancel, save);
            setTabOrder(save, text_);
            break;
    }
    // Enter on a focused button presses it, as Space does.
    installDialogKeys(this, nullptr, nullptr);
    useSizableChildFrame(this);
}

// The focus is set through a zero-delay timer, so it is applied after the show has finished rather
// than during it.
void CodeListEditView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The load asked for the focus before this view existed.
    if (form_.focused() == &form_.txtPolozka)
        QTimer::singleShot(0, text_, [this] { text_->setFocus(Qt::OtherFocusReason); });
}

}  // namespace zrv
