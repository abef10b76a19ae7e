// The help window's drawing: the page in a text browser that follows links
// between the help pages, with buttons for the contents, back and forward.
#pragma once

#include <QWidget>

class QTextBrowser;

namespace zrv {

class HelpWindow;

class HelpView : public QWidget {
    Q_OBJECT
public:
    explicit HelpView(HelpWindow& form);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace zrv
