#include "codelists/view/CodeListFrame.h"

#include <QEvent>
#include <QMdiSubWindow>

namespace zrv {

namespace {

// Sets the flags when the view is put into its child window, before that
// window is first shown (changing them later would hide it).
class SizableChildFrame : public QObject {
public:
    explicit SizableChildFrame(QWidget* view) : QObject(view), view_(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == view_ && e->type() == QEvent::ParentChange)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(view_->parentWidget()))
                sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        return false;
    }

private:
    QWidget* view_;
};

}  // namespace

void useSizableChildFrame(QWidget* view) { new SizableChildFrame(view); }

}  // namespace zrv
