/*
 * Builds the password-change window from frmChPassw. Three label and masked-box pairs are stacked
 * down the window, with a right-aligned row of OK and Storno below them. The margins are tightened
 * from the style's spacing, and the focus the form chose is applied when the window is shown.
 */
#include "security/view/ChPasswView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "security/frmChPassw.h"
#include "security/view/AdminViewParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zrv {

ChPasswView::ChPasswView(frmChPassw& form) {
    setObjectName(form.name());
    // Each label above its box, so that the boxes take the window's width.
    auto* boxes = new QVBoxLayout;
    QWidget* previous = nullptr;
    const std::pair<Label*, TextBox*> rows[] = {
        {&form.lblOldPassw, &form.txtOldPassw},
        {&form.lblNewPassw, &form.txtNewPassw},
        {&form.lblNewPasswC, &form.txtNewPasswC},
    };
    for (const auto& [label, box] : rows) {
        auto* l = new QLabel(this);
        bind(*label, l);
        auto* edit = passwordEdit(this);
        bind(*box, edit);
        l->setBuddy(edit);
        boxes->addWidget(l);
        boxes->addWidget(edit);
        // Each box is chained to the one before, so Tab runs old, new, then repeated new.
        if (previous) setTabOrder(previous, edit);
        previous = edit;
    }
    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right.
    buttons->addStretch(1);
    buttons->addWidget(buttonFor(form.cmdOk, this));
    buttons->addWidget(buttonFor(form.cmdStorno, this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Close enough for the whole window to stand at its own size.
    const int gap = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) / 2;
    layout->setContentsMargins(gap * 2, gap, gap * 2, gap * 2);
    layout->setSpacing(gap);
    // Label and box sit closer than the window's rows: a gap of 3 gives a spacing of 1 here, by
    // integer division.
    boxes->setSpacing(gap / 2);
    installDialogKeys(this, &form.cmdOk, nullptr);
    followFocusWhenShown(this, form);
    useFixedChildFrame(this, true);
}

}  // namespace zrv
