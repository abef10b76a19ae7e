/*
 * Builds the list window around one grid view bound to the form's grid and routes popup requests
 * to the form. The event filter turns the menu key and Shift+F10 into the form's right-button
 * handler and consumes the grid's own context-menu events.
 */
#include "codelists/view/CodeListGridView.h"

#include "codelists/CodeListGridForm.h"
#include "codelists/view/CodeListFrame.h"
#include "common/view/Binders.h"
#include "common/view/GridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace zrv {

CodeListGridView::CodeListGridView(CodeListGridForm& form) : form_(form), grid_(new GridView(this)) {
    setObjectName(form.name());
    bind(form.grid, grid_);
    makeBold(grid_->horizontalHeader());
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid_->horizontalHeader()->setFixedHeight(twipsToPixels(300, grid_));
    // Context-menu events keep arriving at the grid, so the filter below can consume them.
    grid_->setContextMenuPolicy(Qt::DefaultContextMenu);
    grid_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    useSizableChildFrame(this);
}

bool CodeListGridView::eventFilter(QObject* watched, QEvent* e) {
    if (watched != grid_) return false;
    // A keyboard user reaches the popup with the menu key or Shift+F10.
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            // Button 2 is the right button, so the keyboard reaches the same popup as a
            // right-button release.
            form_.grid_MouseUp(2);
            return true;
        }
    }
    // The mouse reaches it through the grid's right-button release alone.
    return e->type() == QEvent::ContextMenu;
}

}  // namespace zrv
