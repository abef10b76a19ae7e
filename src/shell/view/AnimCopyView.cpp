/*
 * Builds the progress window: a self-driven animation, the status line, Storno and the bar, each
 * of the last three bound to its control on frmAnimCopy.
 */
#include "shell/view/AnimCopyView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "shell/frmAnimCopy.h"
#include "shell/view/ShellBinders.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace zrv {

namespace {

// Pages flying from a sheet to a folder; it runs while it is shown.
class CopyAnimation : public QWidget {
public:
    explicit CopyAnimation(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("anmCopy"));
        setMinimumHeight(40);
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            // The 60 ms timer steps frame_ through 0 to 23 and wraps, so one flight of a page
            // takes 24 × 60 = 1440 ms.
            frame_ = (frame_ + 1) % kFrames;
            update();
        });
        timer->start(60);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Sizes follow the widget's height: h leaves 4 pixels above and below, the sheet is 0.75 h
        // wide at the left and the folder 1.1 h wide at the right.
        const int h = height() - 8;
        const QRectF source(8, 4, h * 0.75, h);
        const QRectF target(width() - 8 - h * 1.1, 4, h * 1.1, h);
        p.setPen(palette().color(QPalette::Dark));
        p.setBrush(palette().color(QPalette::Base));
        p.drawRect(source);
        p.setBrush(QColor(0xf0, 0xc0, 0x60));
        p.drawRoundedRect(target, 3, 3);
        const double t = double(frame_) / kFrames;
        // t runs from 0 to 23/24. The page moves from the sheet's right edge toward the folder's
        // left edge, less its own width, and rises on a sine arch that peaks at t = 0.5, h·0.25
        // above its starting height.
        const double x = source.right() + (target.left() - source.right() - h * 0.4) * t;
        const double y = 4 + h * 0.3 - std::sin(t * 3.14159) * h * 0.25;
        p.setBrush(palette().color(QPalette::Base));
        p.drawRect(QRectF(x, y, h * 0.4, h * 0.5));
    }

private:
    static constexpr int kFrames = 24;
    int frame_ = 0;
};

}  // namespace

AnimCopyView::AnimCopyView(frmAnimCopy& form) {
    setObjectName(form.name());
    auto* animation = new CopyAnimation(this);
    auto* line = new QLabel(this);
    // The longest lines ("… (123/456)") wrap rather than being cut; room
    // for two lines is kept from the start, since the window's size is fixed.
    line->setWordWrap(true);
    line->setMinimumHeight(2 * line->fontMetrics().lineSpacing());
    bind(form.lblAdmi, line);
    // repaint draws the new text at once, whereas update would wait for the event loop.
    connect(&form.lblAdmi, &Control::changed, line, [line] { line->repaint(); });
    auto* storno = new QPushButton(this);
    bind(form.cmdStorno, storno);
    auto* bar = new QProgressBar(this);
    bind(form.prbAnim, bar);

    auto* grid = new QGridLayout(this);
    grid->addWidget(animation, 0, 0, 1, 2);
    grid->addWidget(line, 1, 0);
    grid->addWidget(storno, 1, 1);
    grid->addWidget(bar, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    installDialogKeys(this, nullptr, &form.cmdStorno);
    useFixedChildFrame(this, false);
}

}  // namespace zrv
