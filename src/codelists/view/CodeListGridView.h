// The drawing of a code-list list window: the grid fills the window; its
// header is bold. The menu key and Shift+F10 show the popup as a right click
// does.
#pragma once

#include <QWidget>

namespace zrv {

class CodeListGridForm;
class GridView;

class CodeListGridView : public QWidget {
    Q_OBJECT
public:
    explicit CodeListGridView(CodeListGridForm& form);
    GridView* gridView() const { return grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    CodeListGridForm& form_;
    GridView* grid_;
};

}  // namespace zrv
