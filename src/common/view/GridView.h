// A table view over a Grid model. A right-button press never moves the
// current cell; the release is reported to the grid as mouse button 2.
#pragma once

#include <QAbstractTableModel>
#include <QTableView>

namespace zrv {

class Grid;

// The cells of a Grid as a table model; the grid's fixed rows are the header.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(Grid& grid, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    int headerRows() const;

private:
    Grid& grid_;
};

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    void setGrid(Grid& grid);
    // The header row as the register's grids draw it: bold, every caption
    // at the left and top, of the given height in twips.
    void setBoldHeader(int heightTwips);
    // The column is never narrower than a whole dd.mm.yyyy date in the
    // grid's font, whatever width in twips the grid gives it.
    void showWholeDates(int column);

    // A move of the current cell by the program, and the first showing,
    // bring its row into view but leave the columns in view as they are.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void applyWidths();
    void followCurrent();
    int wholeDateWidth() const;
    Grid* grid_ = nullptr;
    QList<int> dateColumns_;
    GridModel* model_ = nullptr;
    bool syncing_ = false;
    bool showing_ = false;
};

}  // namespace zrv
