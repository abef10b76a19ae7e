#include "codelists/view/CodeListGridView.h"

#include "codelists/CodeListGridForm.h"
#include "codelists/view/CodeListFrame.h"
#include "common/view/Binders.h"
#include "common/view/GridView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zrv {

CodeListGridView::CodeListGridView(CodeListGridForm& form) : form_(form), grid_(new GridView(this)) {
    setObjectName(form.name());
    bind(form.grid, grid_);
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid_->horizontalHeader()->setFixedHeight(twipsToPixels(300, grid_));
    grid_->setContextMenuPolicy(Qt::DefaultContextMenu);
    grid_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    useSizableChildFrame(this);
}

bool CodeListGridView::eventFilter(QObject* watched, QEvent* e) {
    // A keyboard user reaches the popup with the context-menu key; the mouse
    // reaches it through the grid's right-button release alone.
    if (watched == grid_ && e->type() == QEvent::ContextMenu) {
        if (static_cast<QContextMenuEvent*>(e)->reason() == QContextMenuEvent::Keyboard) form_.grid_MouseUp(2);
        return true;
    }
    return false;
}

}  // namespace zrv
