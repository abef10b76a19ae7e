// The drawing of the overview: the grid above, the frame with sort and
// filter below it, the two buttons beside the frame and the status bar along
// the bottom, placed by the window's resize rule. Column widths the user
// drags are kept in the grid model in twips.
#pragma once

#include <QWidget>

class QGroupBox;
class QPushButton;
class QStatusBar;

namespace zrv {

class frmKvarelyGrid;
class GridView;

class KvarelyGridView : public QWidget {
    Q_OBJECT
public:
    explicit KvarelyGridView(frmKvarelyGrid& form);
    GridView* gridView() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void place();
    int px(int twips) const;
    frmKvarelyGrid& form_;
    GridView* grid_;
    QGroupBox* frame_;
    QPushButton* vyber_;
    QPushButton* nastaveni_;
    QStatusBar* status_;
};

}  // namespace zrv
