// A click on a child window's close box, where its style draws it.
#pragma once

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>

namespace zrv::test {

// The point of a child window's close box, as its style draws it.
inline QPoint closeBoxOf(QMdiSubWindow* sub) {
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = sub->windowState();
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub);
    bar.rect = QRect(border, border, sub->width() - 2 * border, height);
    return sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, sub).center();
}

// The frame knows its button under the mouse from the move before the click.
inline void clickCloseBox(QMdiSubWindow* sub) {
    QTest::mouseMove(sub, closeBoxOf(sub));
    QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, closeBoxOf(sub));
}

}  // namespace zrv::test
