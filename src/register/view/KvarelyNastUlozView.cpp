/*
 * Builds the widget for a frmKvarelyNastUloz form: a group box with a bold label and a combo box
 * in one row, and beneath it a row of four bold push buttons. Each widget is tied to its member of
 * the form through bind, and cmdStorno is handed to installDialogKeys.
 */
#include "register/view/KvarelyNastUlozView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "register/frmKvarelyNastUloz.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrv {

KvarelyNastUlozView::KvarelyNastUlozView(frmKvarelyNastUloz& form) {
    setObjectName(form.name());
    auto* frame = new QGroupBox(this);
    bind(form.fraNazev, frame);
    auto* label = new QLabel(frame);
    bind(form.lblNazev, label);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* name = new QComboBox(frame);
    bind(form.cmbNastaveni, name);
    label->setBuddy(name);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(label);
    // Stretch factor 1 gives the combo box all the extra width, while the label keeps its own
    // size.
    row->addWidget(name, 1);

    auto* buttons = new QHBoxLayout;
    for (Button* b : {&form.cmdObnovit, &form.cmdVymazat, &form.cmdOk, &form.cmdStorno}) {
        auto* w = new QPushButton(this);
        w->setFont(bold);
        w->setAutoDefault(false);
        bind(*b, w);
        buttons->addWidget(w);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    installDialogKeys(this, nullptr, &form.cmdStorno);
}

}  // namespace zrv
