/*
 * Builds the evaluation scales window from frmHodnoceni's controls: the tab bar, M::kTypes frames
 * of M::kRows text boxes stacked in one place, the type buttons, Uložit and Storno at the side,
 * and the status bar. Every box is kept in edits_ under its row code from M::cr. That one array
 * serves both the form's caretRequested signal and the mouse-release filter, which reports clicks
 * back through txtPopis_Click. The busyChanged signal turns the wait pointer on and off.
 */
#include "evaluation/view/HodnoceniView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "evaluation/frmHodnoceni.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace zrv {

namespace {

using M = HodnoceniModel;

}  // namespace

HodnoceniView::HodnoceniView(frmHodnoceni& form) : form_(form) {
    setObjectName(form.name());

    auto* tabs = new QTabBar;
    tabs->setExpanding(false);
    tabs->setDrawBase(true);
    bind(form.tbsHodnoceni, tabs);

    // Ten frames in one place: only the selected type's frame is visible.
    auto* frames = new QWidget;
    auto* stack = new QStackedLayout(frames);
    // With StackAll, the stack shows every page and hides none, so only each frame's own
    // visibility, set through its bound control, leaves one frame in view.
    stack->setStackingMode(QStackedLayout::StackAll);
    QLineEdit* firstEdit = nullptr;
    for (int t = 1; t <= M::kTypes; ++t) {
        auto* frame = new QGroupBox;
        bind(*form.fraHodnoceni[t - 1], frame);
        makeBold(frame);
        auto* grid = new QGridLayout(frame);
        grid->setHorizontalSpacing(12);
        auto* stupen = new QLabel(QStringLiteral("Stupeň :"));
        auto* popis = new QLabel(QStringLiteral("Popis :"));
        grid->addWidget(stupen, 0, 0);
        grid->addWidget(popis, 0, 1);
        for (int j = 1; j <= M::kRows; ++j) {
            // The row code names this box both in the form and in edits_. edits_ has 98 entries,
            // so every code M::cr gives must be below 98.
            const int cr = M::cr(t, j);
            auto* edit = new QLineEdit;
            // Each box's font is taken from the bold frame and cleared of bold, so only the
            // frame's caption and labels stay bold.
            QFont plain = edit->font();
            plain.setBold(false);
            edit->setFont(plain);
            bind(form.txtPopis(cr), edit);
            // Mouse releases on the box reach eventFilter, which turns them into txtPopis_Click
            // calls.
            edit->installEventFilter(this);
            edits_[cr] = edit;
            if (!firstEdit) firstEdit = edit;
            // Rows 1 to 5 are the grades. Each gets a centred digit in column 0, and its box spans
            // columns 1 and 2 in grid rows 1 to 5, under the header row 0.
            if (j <= 5) {
                auto* digit = new QLabel(QString::number(j));
                digit->setAlignment(Qt::AlignCenter);
                digit->setBuddy(edit);
                grid->addWidget(digit, j, 0);
                grid->addWidget(edit, j, 1, 1, 2);
                continue;
            }
            // Rows after the fifth go one grid row lower to leave row 6 as a gap: j = 6 lands in
            // grid row 7.
            const bool coefficient = j == M::kCoefficient;
            auto* label = new QLabel(coefficient ? QStringLiteral("Koeficient důležitosti :")
                                                 : QStringLiteral("Označení  (Stupeň * koef.důležitosti) :"));
            label->setBuddy(edit);
            // The box is sized to four wide letters plus 12 pixels and fixed, so it does not
            // stretch with its column.
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
            grid->addWidget(label, j + 1, 0, 1, 2, Qt::AlignRight);
            grid->addWidget(edit, j + 1, 2, Qt::AlignLeft);
        }
        // Grid row 6 holds no widget; this keeps 8 pixels between the grades and the two lower
        // rows.
        grid->setRowMinimumHeight(6, 8);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        stack->addWidget(frame);
    }

    auto* fraHod = new QGroupBox;
    bind(form.fraHod, fraHod);
    makeBold(fraHod);
    auto* typeButtons = new QVBoxLayout(fraHod);
    for (Button* b : {&form.cmdAdd, &form.cmdRem, &form.cmdRename}) {
        auto* button = new QPushButton;
        bind(*b, button);
        button->setAutoDefault(false);
        typeButtons->addWidget(button);
    }
    auto* save = new QPushButton;
    bind(form.cmdUlozit, save);
    auto* cancel = new QPushButton;
    bind(form.cmdStorno, cancel);
    auto* side = new QVBoxLayout;
    side->addWidget(fraHod);
    side->addStretch(1);
    for (QPushButton* b : {save, cancel}) {
        makeBold(b);
        b->setAutoDefault(false);
        // Both buttons get the height of 495 twips in pixels.
        b->setMinimumHeight(twipsToPixels(495, b));
        side->addWidget(b);
    }
    // "Storno" leaves without a question: a click on it takes the focus from
    // no box, so the check of a repeated abbreviation does not stand in the
    // way. Tab still reaches it.
    cancel->setFocusPolicy(Qt::TabFocus);

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(tabs);
    left->addWidget(frames, 1);
    auto* area = new QHBoxLayout;
    area->setContentsMargins(8, 8, 8, 8);
    area->addLayout(left, 1);
    area->addSpacing(8);
    area->addLayout(side);

    auto* status = new QStatusBar;
    bind(form.stbHodnoceni, status);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(area, 1);
    layout->addWidget(status);

    // at() throws std::out_of_range for a code of 98 or more, and a code with no box is ignored.
    // atEnd puts the caret after the last character; otherwise it goes before the first.
    connect(&form, &frmHodnoceni::caretRequested, this, [this](int cr, bool atEnd) {
        if (QLineEdit* e = edits_.at(cr)) e->setCursorPosition(atEnd ? int(e->text().size()) : 0);
    });
    // Override cursors stack, so every true must be followed by a false, or the wait pointer
    // stays.
    connect(&form, &frmHodnoceni::busyChanged, this, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    // No default or cancel button is given to the dialog keys.
    installDialogKeys(this, nullptr, nullptr);
    useFixedChildFrame(this, true);
}

bool HodnoceniView::eventFilter(QObject* watched, QEvent* event) {
    // A release on any box is reported with that box's row code. Empty entries never match a
    // watched object. The event is not consumed, so the box still handles the click itself.
    if (event->type() == QEvent::MouseButtonRelease)
        for (int cr = 0; cr < int(edits_.size()); ++cr)
            if (edits_[cr] == watched) form_.txtPopis_Click(cr);
    return QWidget::eventFilter(watched, event);
}

}  // namespace zrv
