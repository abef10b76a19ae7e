/*
 * Builds the widgets of two small dialogs, one adding a group and one adding a user, from their
 * forms' controls. Both put the entry frame above the notes frame on the left and a button column
 * on the right through arrange. Both pass the form to followFocusWhenShown, so the focus chosen by
 * the logic lands on the shown widget. Both finish with the same dialog-key and frame calls.
 */
#include "security/view/AdmiSkupinaAddView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "security/frmAdmiSkupinaAdd.h"
#include "security/frmUzivateleAdd.h"
#include "security/view/AdminViewParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zrv {

namespace {

// The buddy ties the label's mnemonic to the box it names.
QLabel* labelFor(Label& label, QWidget* parent, QWidget* buddy) {
    auto* w = new QLabel(parent);
    bind(label, w);
    w->setBuddy(buddy);
    return w;
}

// The boxes' frame and the notes' frame stacked, the buttons beside them.
void arrange(QWidget* view, QGroupBox* boxes, QGroupBox* notes, QVBoxLayout* buttons) {
    auto* left = new QVBoxLayout;
    left->addWidget(boxes);
    left->addWidget(notes);
    // The stretch keeps both frames at the top when the button column is taller.
    left->addStretch(1);
    auto* layout = new QHBoxLayout(view);
    // The left side takes the spare width, and the button column keeps its own.
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
}

}  // namespace

AdmiSkupinaAddView::AdmiSkupinaAddView(frmAdmiSkupinaAdd& form) {
    setObjectName(form.name());
    auto* boxes = frameFor(form.fraSkupina, this);
    auto* name = new QLineEdit(boxes);
    bind(form.txtSkupina, name);
    auto* row = new QHBoxLayout(boxes);
    row->addWidget(labelFor(form.lblSkupina, boxes, name));
    row->addWidget(name, 1);

    auto* notes = frameFor(form.Frame2, this);
    auto* noteLines = new QVBoxLayout(notes);
    for (Label* note : {&form.lblText1, &form.lblText2}) {
        auto* w = new QLabel(notes);
        bind(*note, w);
        w->setWordWrap(true);
        noteLines->addWidget(w);
    }
    arrange(this, boxes, notes, buttonColumn(this, {&form.cmdUlozit}, &form.cmdStorno));
    // Tab moves from the name straight to Uložit; the button widget is looked up by its object
    // name among this view's children.
    setTabOrder(name, findChild<QWidget*>(QStringLiteral("cmdUlozit")));
    installDialogKeys(this, nullptr, nullptr);
    followFocusWhenShown(this, form);
    useFixedChildFrame(this, true);
}

UzivateleAddView::UzivateleAddView(frmUzivateleAdd& form) {
    setObjectName(form.name());
    auto* boxes = frameFor(form.Frame1, this);
    auto* login = new QLineEdit(boxes);
    bind(form.txtLogin, login);
    auto* password = passwordEdit(boxes);
    bind(form.txtPassword, password);
    auto* group = new QComboBox(boxes);
    bind(form.cboSkupina, group);
    // The form layout puts each label before its box, giving the rows login, password, group.
    auto* rows = new QFormLayout(boxes);
    rows->addRow(labelFor(form.Label1, boxes, login), login);
    rows->addRow(labelFor(form.Label2, boxes, password), password);
    rows->addRow(labelFor(form.Label5, boxes, group), group);

    auto* notes = frameFor(form.Frame2, this);
    auto* noteLines = new QVBoxLayout(notes);
    auto* note = new QLabel(notes);
    bind(form.Label3, note);
    note->setWordWrap(true);
    noteLines->addWidget(note);
    // This bold line shows the quoted proposal that load writes into Label4.
    noteLines->addWidget(boldLabelFor(form.Label4, notes));

    arrange(this, boxes, notes, buttonColumn(this, {&form.cmdUlozit}, &form.cmdStorno));
    // The tab order is fixed to login, password, group.
    setTabOrder(login, password);
    setTabOrder(password, group);
    installDialogKeys(this, nullptr, nullptr);
    followFocusWhenShown(this, form);
    useFixedChildFrame(this, true);
}

}  // namespace zrv
