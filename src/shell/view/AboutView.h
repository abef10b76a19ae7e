// The About window's drawing: icon, title, version and description, an etched
// line, the notice and the two buttons.
#pragma once

#include <QWidget>

namespace zrv {

class frmAbout;

class AboutView : public QWidget {
    Q_OBJECT
public:
    explicit AboutView(frmAbout& form);
};

}  // namespace zrv
