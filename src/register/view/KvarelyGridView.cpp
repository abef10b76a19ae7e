#include "register/view/KvarelyGridView.h"

#include "codelists/view/CodeListFrame.h"
#include "common/view/Binders.h"
#include "common/view/GridView.h"
#include "register/frmKvarelyGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace zrv {

namespace {

QFont boldOf(const QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    return f;
}

}  // namespace

int KvarelyGridView::px(int twips) const { return twipsToPixels(twips, this); }

KvarelyGridView::KvarelyGridView(frmKvarelyGrid& form) : form_(form), grid_(new GridView(this)) {
    setObjectName(form.name());
    bind(form.grdKvar, grid_);
    grid_->horizontalHeader()->setFont(boldOf(grid_));
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->horizontalHeader()->setFixedHeight(px(300));
    grid_->horizontalHeader()->setMinimumSectionSize(0);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->installEventFilter(this);
    // Widths the user drags go back into the grid in twips; the widths the
    // view itself applies from the grid are left alone, so that a width read
    // from a layout is written back unchanged.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        Grid& g = form_.grdKvar;
        if (col <= 0 || col >= g.cols()) return;
        if (size == px(g.colWidth(col))) return;
        const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
        g.setColWidth(col, size * 1440 / dpi);
    });

    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("fraTrideni"));
    auto at = [this](QWidget* w, int l, int t, int wd, int h) { w->setGeometry(px(l), px(t), px(wd), px(h)); };
    auto* lblTrideni = new QLabel(frame_);
    bind(form.lblTrideni, lblTrideni);
    lblTrideni->setFont(boldOf(lblTrideni));
    at(lblTrideni, 120, 360, 1335, 255);
    auto* cmbTrideni = new QComboBox(frame_);
    cmbTrideni->setEditable(true);
    cmbTrideni->setInsertPolicy(QComboBox::NoInsert);
    bind(form.cmbTrideni, cmbTrideni);
    at(cmbTrideni, 1560, 330, 1935, 330);
    auto* vzestupne = new QRadioButton(frame_);
    bind(form.optVzestupne, vzestupne);
    vzestupne->setFont(boldOf(vzestupne));
    at(vzestupne, 3840, 360, 1300, 255);
    auto* sestupne = new QRadioButton(frame_);
    bind(form.optSestupne, sestupne);
    sestupne->setFont(boldOf(sestupne));
    at(sestupne, 5280, 360, 1300, 255);
    auto* lblFiltr = new QLabel(frame_);
    bind(form.lblFiltr, lblFiltr);
    lblFiltr->setFont(boldOf(lblFiltr));
    at(lblFiltr, 120, 960, 1200, 255);
    auto* cmbFiltr = new QComboBox(frame_);
    cmbFiltr->setEditable(true);
    cmbFiltr->setInsertPolicy(QComboBox::NoInsert);
    bind(form.cmbFiltr, cmbFiltr);
    at(cmbFiltr, 1560, 930, 1935, 330);
    auto* obnovit = new QPushButton(frame_);
    bind(form.cmdObnovit, obnovit);
    obnovit->setFont(boldOf(obnovit));
    at(obnovit, 4680, 960, 1095, 375);

    vyber_ = new QPushButton(this);
    bind(form.cmdVyber, vyber_);
    vyber_->setFont(boldOf(vyber_));
    nastaveni_ = new QPushButton(this);
    bind(form.cmdNastaveni, nastaveni_);
    nastaveni_->setFont(boldOf(nastaveni_));

    status_ = new QStatusBar(this);
    bind(form.stbGrid, status_);

    useSizableChildFrame(this);
    setMinimumSize(px(7000), px(2700));
    place();
}

void KvarelyGridView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place();
}

void KvarelyGridView::place() {
    // The rule speaks of the window's outer size; the controls stand in its
    // inner area.
    QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget());
    const QSize outerPx = outer ? outer->size() : size();
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const auto p = frmKvarelyGrid::placementFor(outerPx.width() * 1440 / dpi, outerPx.height() * 1440 / dpi);
    const int statusHeight = std::max(px(255), status_->sizeHint().height());
    status_->setGeometry(0, height() - statusHeight, width(), statusHeight);
    grid_->setGeometry(0, 0, std::min(px(p.gridWidth), width()), px(p.gridHeight));
    frame_->setGeometry(px(120), px(p.frameTop), px(6855), px(1575));
    vyber_->setGeometry(px(7200), px(p.vyberTop), px(1575), px(375));
    nastaveni_->setGeometry(px(7200), px(p.nastaveniTop), px(1575), px(375));
}

bool KvarelyGridView::eventFilter(QObject* watched, QEvent* e) {
    if (watched != grid_) return false;
    // A keyboard user reaches the popup with the menu key or Shift+F10.
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            form_.grdKvar_MouseUp(2);
            return true;
        }
    }
    return e->type() == QEvent::ContextMenu;
}

}  // namespace zrv
