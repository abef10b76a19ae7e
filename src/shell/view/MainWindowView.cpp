#include "shell/view/MainWindowView.h"

#include "common/view/Binders.h"
#include "shell/MDIKvarely.h"
#include "shell/view/ShellArt.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>

namespace zrv {

namespace {

// The workspace in the system's colour with the program's picture at its top
// left corner, not tiled.
class Workspace : public QMdiArea {
public:
    explicit Workspace(QWidget* parent) : QMdiArea(parent), picture_(backgroundPicture()) {
        setBackground(palette().dark());
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QMdiArea::paintEvent(e);
        QPainter p(viewport());
        p.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
};

}  // namespace

MainWindowView::MainWindowView(MDIKvarely& form) : mdi_(new Workspace(this)), timer_(new QTimer(this)) {
    setObjectName(form.name());
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowIcon(programIcon());
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
    // The popup menus are hidden menus of the frame: they never show in the
    // menu bar.
    for (MenuItem* m : form.menuBar())
        if (!form.popup(m->objectName())) addMenu(*m, menuBar());
    bind(form.stbMdi, statusBar());
    // Panel 2 is wider than the window and is cut at its edge; the window
    // does not grow to hold it.
    statusBar()->setMinimumWidth(1);
    timer_->setInterval(10000);
    connect(timer_, &QTimer::timeout, &form, [&form] { form.tmrPrava_Timer(); });
    timer_->start();
}

}  // namespace zrv
