#include "shell/view/NastDocView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "shell/frmNastDoc.h"
#include "shell/view/ShellBinders.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zrv {

NastDocView::NastDocView(frmNastDoc& form) : form_(form) {
    setObjectName(form.name());
    auto* frame = new QGroupBox(this);
    bind(form.fraDokumenty, frame);
    auto* drives = new QComboBox(frame);
    bind(form.drvDoc, drives);
    auto* folders = new QListWidget(frame);
    bind(form.dirDoc, folders);
    // Long mount paths and folder names must not widen the window past its
    // size: the lists show what fits, the tooltip the whole path.
    drives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    drives->setMinimumContentsLength(4);
    folders->setMinimumWidth(1);
    folders->setIconSize(QSize(16, 16));
    folders->setUniformItemSizes(true);
    folders->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->setSpacing(4);
    frameLayout->addWidget(drives);
    frameLayout->addWidget(folders, 1);

    auto* ok = new QPushButton(this);
    bind(form.cmdOK, ok);
    auto* storno = new QPushButton(this);
    bind(form.cmdStorno, storno);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(storno);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);

    // Enter in the folder list opens a folder; elsewhere it means OK.
    installDialogKeys(this, &form.cmdOK, &form.cmdStorno);
    folders->installEventFilter(this);
    useFixedChildFrame(this, true);
    QTimer::singleShot(0, folders, [folders] { folders->setFocus(); });
}

bool NastDocView::eventFilter(QObject* watched, QEvent* e) {
    // The folder list opens the entry on Enter and passes the key on; it
    // must not also press OK.
    if (e->type() == QEvent::KeyPress && qobject_cast<QListWidget*>(watched)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int row = static_cast<QListWidget*>(watched)->currentRow();
            // Queued: opening rebuilds the list that holds the key event.
            QTimer::singleShot(0, &form_.dirDoc, [this, row] { form_.dirDoc.userOpen(row); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace zrv
