/*
 * Builds the widget for a frmKvarelyNast form. Inside a group box, two bold-labelled lists fill
 * the outer columns of a grid, with the two arrow buttons centred between them. Two bold buttons
 * sit right-aligned beneath the frame. Every widget is tied to its form member through bind, and
 * presses on either list are forwarded to the form's click handlers.
 */
#include "register/view/KvarelyNastView.h"

#include "common/view/Binders.h"
#include "register/frmKvarelyNast.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zrv {

namespace {

// Makes the widget's own font bold and returns the same pointer, so a widget can be created and
// styled in one expression.
template <typename W>
W* bold(W* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    return w;
}

}  // namespace

KvarelyNastView::KvarelyNastView(frmKvarelyNast& form) {
    setObjectName(form.name());
    auto* frame = new QGroupBox(this);
    bind(form.fraNastaveni, frame);
    auto* lblPole = bold(new QLabel(frame));
    bind(form.lblPole, lblPole);
    auto* lstOd = new QListWidget(frame);
    bind(form.lstOd, lstOd);
    auto* lblZobrazeni = bold(new QLabel(frame));
    bind(form.lblZobrazeni, lblZobrazeni);
    auto* lstDo = new QListWidget(frame);
    bind(form.lstDo, lstDo);
    // A click in one list clears the other's selection.
    connect(lstOd, &QListWidget::itemPressed, this, [&form] { form.lstOd_Click(); });
    connect(lstDo, &QListWidget::itemPressed, this, [&form] { form.lstDo_Click(); });
    auto* tam = bold(new QPushButton(frame));
    bind(form.cmdTam, tam);
    auto* zpet = bold(new QPushButton(frame));
    bind(form.cmdZpet, zpet);
    for (QPushButton* b : {tam, zpet})
        b->setFixedWidth(twipsToPixels(500, this));
    lblPole->setBuddy(lstOd);
    lblZobrazeni->setBuddy(lstDo);

    auto* arrows = new QVBoxLayout;
    // The stretches above and below keep the arrow pair vertically centred as the lists grow.
    arrows->addStretch();
    arrows->addWidget(tam);
    arrows->addWidget(zpet);
    arrows->addStretch();
    auto* grid = new QGridLayout(frame);
    grid->addWidget(lblPole, 0, 0);
    grid->addWidget(lblZobrazeni, 0, 2);
    grid->addWidget(lstOd, 1, 0);
    grid->addLayout(arrows, 1, 1);
    grid->addWidget(lstDo, 1, 2);

    auto* zobrazit = bold(new QPushButton(this));
    bind(form.cmdUlozit, zobrazit);
    auto* storno = bold(new QPushButton(this));
    bind(form.cmdStorno, storno);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(zobrazit);
    buttons->addWidget(storno);

    auto* layout = new QVBoxLayout(this);
    // The frame takes all the extra height, and the button row keeps its own.
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    lstOd->setFocus();
}

}  // namespace zrv
