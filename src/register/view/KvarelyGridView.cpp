/*
 * Builds the overview's widgets for a frmKvarelyGrid and binds each one to its control. The
 * widgets are placed absolutely: place() runs at construction and on every resize, converts the
 * outer window size to twips, and takes the grid size and the frame's and buttons' tops from
 * frmKvarelyGrid::placementFor. A header resize writes user-dragged widths back to the grid model,
 * and an event filter on the grid turns the menu key into the form's popup call.
 */
#include "register/view/KvarelyGridView.h"

#include "codelists/view/CodeListFrame.h"
#include "common/view/Binders.h"
#include "common/view/GridView.h"
#include "register/frmKvarelyGrid.h"

#include <QComboBox>
#include <QGridLayout>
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

// Converts twips to pixels at this widget's DPI.
int KvarelyGridView::px(int twips) const { return twipsToPixels(twips, this); }

KvarelyGridView::KvarelyGridView(frmKvarelyGrid& form) : form_(form), grid_(new GridView(this)) {
    setObjectName(form.name());
    bind(form.grdKvar, grid_);
    // The header is bold, left-aligned and 300 twips high; a minimum section size of 0 lets a
    // column of width 0 shrink to nothing.
    grid_->horizontalHeader()->setFont(boldOf(grid_));
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->horizontalHeader()->setFixedHeight(px(300));
    grid_->horizontalHeader()->setMinimumSectionSize(0);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Sends the grid's events through eventFilter first.
    grid_->installEventFilter(this);
    // Widths the user drags go back into the grid in twips; the widths the
    // view itself applies from the grid are left alone, so that a width read
    // from a layout is written back unchanged.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        Grid& g = form_.grdKvar;
        // Column 0 and columns outside the model are never written.
        if (col <= 0 || col >= g.cols()) return;
        if (size == px(g.colWidth(col))) return;
        const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
        // At 96 dpi, a column dragged to 100 pixels is stored as 100 * 1440 / 96 = 1500 twips; 96
        // is used when the DPI reads 0.
        g.setColWidth(col, size * 1440 / dpi);
    });

    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("fraTrideni"));
    auto* lblTrideni = new QLabel(frame_);
    bind(form.lblTrideni, lblTrideni);
    lblTrideni->setFont(boldOf(lblTrideni));
    auto* cmbTrideni = new QComboBox(frame_);
    bind(form.cmbTrideni, cmbTrideni);
    auto* vzestupne = new QRadioButton(frame_);
    bind(form.optVzestupne, vzestupne);
    vzestupne->setFont(boldOf(vzestupne));
    auto* sestupne = new QRadioButton(frame_);
    bind(form.optSestupne, sestupne);
    sestupne->setFont(boldOf(sestupne));
    auto* lblFiltr = new QLabel(frame_);
    bind(form.lblFiltr, lblFiltr);
    lblFiltr->setFont(boldOf(lblFiltr));
    auto* cmbFiltr = new QComboBox(frame_);
    bind(form.cmbFiltr, cmbFiltr);
    auto* obnovit = new QPushButton(frame_);
    bind(form.cmdObnovit, obnovit);
    obnovit->setFont(boldOf(obnovit));

    // The designed places, grown where our fonts need more room.
    cmbTrideni->setMinimumWidth(px(1935));
    cmbFiltr->setMinimumWidth(px(1935));
    obnovit->setMinimumWidth(px(1095));
    // Row 0 holds the label, the combo and both sort options; row 1 holds the label, the combo and
    // the refresh button spanning the two option columns. Column 4 stretches, so the other columns
    // keep their natural widths.
    auto* rows = new QGridLayout(frame_);
    rows->setContentsMargins(px(120), px(240), px(120), px(120));
    rows->setHorizontalSpacing(px(105));
    rows->setVerticalSpacing(px(240));
    rows->addWidget(lblTrideni, 0, 0);
    rows->addWidget(cmbTrideni, 0, 1);
    rows->addWidget(vzestupne, 0, 2);
    rows->addWidget(sestupne, 0, 3);
    rows->addWidget(lblFiltr, 1, 0);
    rows->addWidget(cmbFiltr, 1, 1);
    rows->addWidget(obnovit, 1, 2, 1, 2, Qt::AlignLeft);
    rows->setColumnStretch(4, 1);
    lblTrideni->setBuddy(cmbTrideni);
    lblFiltr->setBuddy(cmbFiltr);

    vyber_ = new QPushButton(this);
    bind(form.cmdVyber, vyber_);
    vyber_->setFont(boldOf(vyber_));
    nastaveni_ = new QPushButton(this);
    bind(form.cmdNastaveni, nastaveni_);
    nastaveni_->setFont(boldOf(nastaveni_));

    status_ = new QStatusBar(this);
    bind(form.stbGrid, status_);

    useSizableChildFrame(this);
    // The minimum is 7000 by 2700 twips; place() runs once here, so the widgets are positioned
    // before the first resize event.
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
    // For example, a 1200-pixel-wide outer window at 96 dpi gives the rule 18000 twips.
    const QSize outerPx = outer ? outer->size() : size();
    const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const auto p = frmKvarelyGrid::placementFor(outerPx.width() * 1440 / dpi, outerPx.height() * 1440 / dpi);
    // The status bar keeps at least 255 twips but grows to its size hint.
    const int statusHeight = std::max(px(255), status_->sizeHint().height());
    status_->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // The grid is never wider than the view itself.
    grid_->setGeometry(0, 0, std::min(px(p.gridWidth), width()), px(p.gridHeight));
    const QSize frame = frame_->sizeHint().expandedTo(QSize(px(6855), px(1575)));
    frame_->setGeometry(px(120), px(p.frameTop), frame.width(), frame.height());
    // The buttons stand at 7200 twips or 225 to the right of the frame, whichever is further, so a
    // frame grown by its fonts pushes them right.
    const int buttonsLeft = std::max(px(7200), frame_->geometry().right() + px(225));
    // Both buttons share one size: the larger of their hints, at least 1575 by 375 twips.
    const QSize button = vyber_->sizeHint().expandedTo(nastaveni_->sizeHint()).expandedTo(QSize(px(1575), px(375)));
    vyber_->setGeometry(buttonsLeft, px(p.vyberTop), button.width(), button.height());
    nastaveni_->setGeometry(buttonsLeft, px(p.nastaveniTop), button.width(), button.height());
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
    // Other key presses pass through; a ContextMenu event is consumed, so it never reaches the
    // grid.
    return e->type() == QEvent::ContextMenu;
}

}  // namespace zrv
