#include "shell/view/MainWindowView.h"

#include "common/view/Binders.h"
#include "shell/MDIKvarely.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace zrv {

MainWindowView::MainWindowView(MDIKvarely& form) : mdi_(new QMdiArea(this)), timer_(new QTimer(this)) {
    setObjectName(form.name());
    setAttribute(Qt::WA_DeleteOnClose, false);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setBackground(palette().dark());
    setCentralWidget(mdi_);
    // The popup menus are hidden menus of the frame: they never show in the
    // menu bar.
    for (MenuItem* m : form.menuBar())
        if (!form.popup(m->objectName())) addMenu(*m, menuBar());
    bind(form.stbMdi, statusBar());
    timer_->setInterval(10000);
    connect(timer_, &QTimer::timeout, &form, [&form] { form.tmrPrava_Timer(); });
    timer_->start();
}

}  // namespace zrv
