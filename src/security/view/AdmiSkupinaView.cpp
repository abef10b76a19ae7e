/*
 * Builds the groups window and the users window the same way. listBeside puts a framed list on the
 * left and the button column on the right. The action buttons are stacked at the top of that
 * column and Storno is set apart at its bottom.
 */
#include "security/view/AdmiSkupinaView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "security/frmAdmiSkupina.h"
#include "security/frmUzivatele.h"
#include "security/view/AdminViewParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace zrv {

namespace {

// A framed list on the left, the buttons on the right.
void listBeside(QWidget* view, Label& frameCaption, ListBox& list, QVBoxLayout* buttons) {
    auto* frame = frameFor(frameCaption, view);
    auto* entries = new QListWidget(frame);
    bind(list, entries);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(entries);
    auto* layout = new QHBoxLayout(view);
    // With factor 1 the list frame takes all the spare width, and the buttons keep theirs.
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
}

}  // namespace

AdmiSkupinaView::AdmiSkupinaView(frmAdmiSkupina& form) {
    setObjectName(form.name());
    // The three action buttons go on top, with Storno at the bottom.
    listBeside(this, form.fraUzivatele, form.lstSkupiny,
               buttonColumn(this, {&form.cmdPridat, &form.cmdOdebrat, &form.cmdPrava}, &form.cmdStorno));
    installDialogKeys(this, nullptr, nullptr);
    useFixedChildFrame(this, true);
}

UzivateleView::UzivateleView(frmUzivatele& form) {
    setObjectName(form.name());
    listBeside(this, form.fraUzivatele, form.lstUsers,
               buttonColumn(this, {&form.cmdPridat, &form.cmdOdebrat}, &form.cmdStorno));
    installDialogKeys(this, nullptr, nullptr);
    useFixedChildFrame(this, true);
}

}  // namespace zrv
