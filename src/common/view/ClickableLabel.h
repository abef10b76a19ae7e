// A bound label that the user clicks: the left button released over it, as a
// button takes a click, reaches its control's click handler. The label shows
// the pointing hand. It lives as long as its widget.
#pragma once

#include <QObject>
#include <QPointer>

class QLabel;

namespace zrv {

class Label;

class ClickableLabel : public QObject {
public:
    ClickableLabel(Label& control, QLabel* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<Label> control_;
};

}  // namespace zrv
