/*
 * Draws the program's pictures in code. One leaf routine paints into any rectangle. programIcon
 * renders it at four pixel sizes into one icon. backgroundPicture paints a vertical gradient, the
 * leaf and two centred lines of text onto an 804 by 570 pixmap.
 */
#include "shell/view/ShellArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zrv {

namespace {

// A leaf in a circle, in a square of `size` pixels.
void drawLeaf(QPainter& p, const QRectF& r) {
    // The circle, the two-curve leaf between the stem and tip points and the vein are all placed
    // at fractions of the rectangle, so the drawing scales to any size.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    p.drawEllipse(r);
    QPainterPath leaf;
    const QPointF tip(r.left() + r.width() * 0.78, r.top() + r.height() * 0.22);
    const QPointF stem(r.left() + r.width() * 0.26, r.top() + r.height() * 0.76);
    leaf.moveTo(stem);
    leaf.cubicTo(QPointF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.30), tip, tip);
    leaf.cubicTo(tip, QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.70), stem);
    p.setBrush(QColor(0xc8, 0xe6, 0xc9));
    p.drawPath(leaf);
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), r.width() * 0.04));
    p.drawLine(stem, QPointF(r.left() + r.width() * 0.62, r.top() + r.height() * 0.38));
}

}  // namespace

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pm(size, size);
        // The corners outside the circle stay see-through.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        // The half-pixel inset keeps the antialiased edge inside the pixmap: at size 16, the
        // circle spans 0.5 to 15.5.
        drawLeaf(p, QRectF(0.5, 0.5, size - 1, size - 1));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QPixmap backgroundPicture() {
    QPixmap pm(804, 570);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 570);
    g.setColorAt(0, QColor(0xe8, 0xf5, 0xe9));
    g.setColorAt(1, QColor(0xa5, 0xd6, 0xa7));
    p.fillRect(pm.rect(), g);
    // The 200-pixel leaf is centred horizontally: 302 + 100 = 402, which is half of 804.
    drawLeaf(p, QRectF(302, 120, 200, 200));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(64);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1b, 0x5e, 0x20));
    p.drawText(QRect(0, 340, 804, 80), Qt::AlignCenter, QStringLiteral("ZRV"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(22);
    p.setFont(sub);
    p.drawText(QRect(0, 420, 804, 40), Qt::AlignCenter, QStringLiteral("Pelotrix – registr environmentálních kvarelů"));
    p.end();
    return pm;
}

}  // namespace zrv
