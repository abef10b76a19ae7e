/*
 * GridModel presents a Grid's cells as a flat table: the grid's fixed rows become the horizontal
 * header, and every other row moves up by that count. GridView shows this model and keeps its
 * current cell in step with the grid's current cell in both directions. A move by the program
 * arrives through followCurrent, which sets syncing_ so that the view does not pass the move back
 * to the grid as a user selection. A move by the user goes to Grid::userSelect. Column widths come
 * from the grid in twips and are set again on every change, layout reset and font change. Until
 * setGrid is called, grid_ is null and each handler returns early.
 */
#include "common/view/GridView.h"

#include "common/Controls.h"
#include "common/view/Binders.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace zrv {

// The model holds the grid by reference, so the grid must outlive it. A layout reset becomes a
// full model reset. A changed cell in a header row is reported as a header change of its column.
// Any other changed cell is reported at its row minus headerRows: with one fixed row, grid cell
// (3,2) becomes model index (2,2).
GridModel::GridModel(Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    connect(&grid, &Grid::layoutReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&grid, &Grid::cellChanged, this, [this](int row, int col) {
        if (row < headerRows()) {
            Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
        } else {
            const QModelIndex i = index(row - headerRows(), col);
            Q_EMIT dataChanged(i, i);
        }
    });
}

// The fixed-row count is capped at the row count so that rowCount never goes negative: a grid with
// 2 fixed rows and 1 row has 1 header row and 0 data rows.
int GridModel::headerRows() const { return qMin(grid_.fixedRows(), grid_.rows()); }

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.rows() - headerRows(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.cols(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // The tooltip gives the same text as the display, so a cell that its column cuts off can still
    // be read whole.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    return grid_.text(index.row() + headerRows(), index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Only grid row 0 supplies the captions. A grid with no fixed rows gets no captions at all.
    if (orientation == Qt::Horizontal) return headerRows() > 0 ? grid_.text(0, section) : QVariant();
    return {};
}

// The rows are read-only and selected whole, one at a time. The vertical header is hidden, but its
// default section size still sets every row's height, here the font's line height plus 6 pixels.
GridView::GridView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // A column may be wider than the window; scrolled by whole columns,
    // keeping the current cell in view would show only its blank far end.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void GridView::setBoldHeader(int heightTwips) {
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height is fixed, so the bold font cannot make the header taller or shorter than the
    // given twips.
    horizontalHeader()->setFixedHeight(twipsToPixels(heightTwips, this));
}

void GridView::setGrid(Grid& grid) {
    grid_ = &grid;
    // The model is parented to the view and is deleted with it.
    model_ = new GridModel(grid, this);
    setModel(model_);
    // The model's own reset handler was connected first in its constructor, so it runs first. By
    // the time this handler runs, the column count already matches the grid, and widths and the
    // current cell are applied to the rebuilt table.
    connect(&grid, &Grid::layoutReset, this, [this] {
        applyWidths();
        followCurrent();
        // A rebuilt grid shows its first columns, wherever its current cell
        // stands.
        horizontalScrollBar()->setValue(0);
    });
    connect(&grid, &Grid::changed, this, &GridView::applyWidths);
    connect(&grid, &Grid::currentChanged, this, &GridView::followCurrent);
    // A cell the user makes current goes back to the grid with headerRows added to its row. While
    // followCurrent is setting the cell itself, syncing_ stops that echo.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
        if (syncing_ || !cur.isValid() || !grid_) return;
        grid_->userSelect(cur.row() + model_->headerRows(), cur.column());
    });
    applyWidths();
    followCurrent();
}

// A column listed twice is kept once.
void GridView::showWholeDates(int column) {
    if (!dateColumns_.contains(column)) dateColumns_ << column;
    applyWidths();
}

int GridView::wholeDateWidth() const {
    // The widest digit in every place; a pixel more for the rounding of the
    // glyphs' fractional widths.
    int text = 0;
    for (char d = '0'; d <= '9'; ++d) {
        const QString digits(8, QLatin1Char(d));
        text = qMax(text,
                    fontMetrics().horizontalAdvance(digits.left(2) + u'.' + digits.mid(2, 2) + u'.' + digits.mid(4)));
    }
    // The item's own margins on both sides, and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // Example: a widest date of 70 pixels and a focus margin of 1 (so margin = 2) give 70 + 1 + 4
    // + 1 = 76 pixels with the grid shown.
    return text + 1 + 2 * margin + (showGrid() ? 1 : 0);
}

void GridView::applyWidths() {
    if (!grid_) return;
    for (int c = 0; c < grid_->cols(); ++c) {
        const int w = grid_->colWidth(c);
        // A width of 0 hides the column. A negative width leaves it shown at whatever width it
        // already has.
        setColumnHidden(c, w == 0);
        if (w <= 0) continue;
        int px = twipsToPixels(w, this);
        // Date columns take the larger of the grid's width and a whole date's width.
        if (dateColumns_.contains(c)) px = qMax(px, wholeDateWidth());
        setColumnWidth(c, px);
    }
}

void GridView::followCurrent() {
    if (!grid_ || !model_) return;
    // A current row that lies in the header, or beyond the data, gives an invalid index and is
    // ignored. The same index as now is also skipped.
    const int r = grid_->row() - model_->headerRows();
    const QModelIndex i = model_->index(r, grid_->col());
    if (!i.isValid() || i == currentIndex()) return;
    // syncing_ keeps the selection handler from calling userSelect, and it makes scrollTo keep the
    // horizontal position.
    syncing_ = true;
    setCurrentIndex(i);
    syncing_ = false;
}

// The base class scrolls both ways. For a move by the program, or a scroll during showing, the
// horizontal scroll is restored afterwards, so only the vertical scroll takes effect.
void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int left = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (syncing_ || showing_) horizontalScrollBar()->setValue(left);
}

bool GridView::event(QEvent* e) {
    // The font the window gives its children may come after the binding.
    if (e->type() == QEvent::FontChange && !dateColumns_.isEmpty()) applyWidths();
    if (e->type() != QEvent::Show) return QTableView::event(e);
    // showing_ covers only the base handling of the Show event, so any scrollTo made during it
    // keeps the horizontal position.
    showing_ = true;
    const bool done = QTableView::event(e);
    showing_ = false;
    return done;
}

void GridView::mousePressEvent(QMouseEvent* e) {
    // Our grids keep their current row on a right click.
    if (e->button() == Qt::RightButton) {
        // The press is taken here and never reaches the base class, so the selection does not
        // move.
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        e->accept();
        // A right release is reported as button 2, with the event's coordinates truncated to int.
        if (grid_) grid_->userMouseUp(2, int(e->position().x()), int(e->position().y()));
        return;
    }
    QTableView::mouseReleaseEvent(e);
    // A left release is reported after the base handling, as button 1. By then a click's move of
    // the current cell has already reached the grid through userSelect.
    if (e->button() == Qt::LeftButton && grid_) grid_->userMouseUp(1, int(e->position().x()), int(e->position().y()));
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    // A double click is reported to the grid after the base handling, without its position.
    if (e->button() == Qt::LeftButton && grid_) grid_->userDoubleClick();
}

}  // namespace zrv
