// The calendar window's drawing: one month calendar in a window of its own,
// centred on the main window, with a close box only. It is application
// modal without blocking: the user works in it until closing it.
#pragma once

#include <QWidget>

namespace zrv {

class frmKalendar;

class KalendarView : public QWidget {
    Q_OBJECT
public:
    explicit KalendarView(frmKalendar& form);

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool adjusting_ = false;
    bool placed_ = false;
};

}  // namespace zrv
