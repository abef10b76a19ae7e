#include "evaluation/view/HodnoceniVView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "evaluation/frmHodnoceniV.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace zrv {

namespace {

QPushButton* button(Button& c, QWidget* parent) {
    auto* w = new QPushButton(parent);
    bind(c, w);
    w->setAutoDefault(false);
    return w;
}

}  // namespace

HodnoceniVView::HodnoceniVView(frmHodnoceniV& form) {
    setObjectName(form.name());

    auto* slotsFrame = new QGroupBox(QStringLiteral("Algoritmus výpočtu"), this);
    auto* slotGrid = new QGridLayout;
    for (int k = 1; k <= frmHodnoceniV::kSlots; ++k) {
        auto* option = new QRadioButton(slotsFrame);
        bind(form.optVypocet(k), option);
        auto* text = new QLineEdit(slotsFrame);
        bind(form.txtVypocet(k), text);
        // Its focus goes on to the selected slot; Tab passes it by, or it
        // would hold the keyboard there.
        text->setFocusPolicy(Qt::ClickFocus);
        slotGrid->addWidget(option, k - 1, 0);
        slotGrid->addWidget(text, k - 1, 1);
    }

    auto* typesFrame = new QGroupBox(QStringLiteral("Hodnocení"), slotsFrame);
    auto* combo = new QComboBox(typesFrame);
    bind(form.cmbHodnoceni, combo);
    // Fixed pitch: the abbreviations stand in one column.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setFamilies({QStringLiteral("Courier New"), fixed.family()});
    combo->setFont(fixed);
    auto* typesLayout = new QVBoxLayout(typesFrame);
    typesLayout->addWidget(combo);
    typesLayout->addWidget(button(form.cmdVlozit, typesFrame), 0, Qt::AlignLeft);
    typesLayout->addStretch(1);

    auto* operatorsFrame = new QGroupBox(QStringLiteral("Operátor"), slotsFrame);
    auto* operators = new QGridLayout(operatorsFrame);
    operators->addWidget(button(form.cmdPlus, operatorsFrame), 0, 0);
    operators->addWidget(button(form.cmdMinus, operatorsFrame), 0, 1);
    operators->addWidget(button(form.cmdKrat, operatorsFrame), 1, 0);
    operators->addWidget(button(form.cmdDeleno, operatorsFrame), 1, 1);
    operators->addWidget(button(form.cmdLZav, operatorsFrame), 2, 0);
    operators->addWidget(button(form.cmdPZav, operatorsFrame), 2, 1);
    operators->addWidget(button(form.cmdDel, operatorsFrame), 3, 0, 1, 2);

    auto* lower = new QHBoxLayout;
    lower->addWidget(typesFrame, 1);
    lower->addWidget(operatorsFrame);
    auto* slotsLayout = new QVBoxLayout(slotsFrame);
    slotsLayout->addLayout(slotGrid);
    slotsLayout->addLayout(lower);
    // Close enough for the whole window to stand at its own size in the
    // main window's work area.
    const int gap = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) / 2;
    for (QGroupBox* frame : {slotsFrame, typesFrame, operatorsFrame})
        frame->layout()->setContentsMargins(gap * 2, gap, gap * 2, gap);
    slotGrid->setVerticalSpacing(gap);
    operators->setVerticalSpacing(gap);

    auto* save = new QPushButton(this);
    // The pointer shows the wait while the save and its recalculation run; it
    // comes back once the program waits for the user again.
    connect(save, &QPushButton::clicked, this, [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, qApp, [] { QApplication::restoreOverrideCursor(); });
    });
    bind(form.cmdUlozit, save);
    save->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(button(form.cmdStorno, this));
    buttons->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addWidget(slotsFrame, 1);
    body->addLayout(buttons);

    auto* status = new QStatusBar(this);
    bind(form.stbVypocet, status);
    status->setSizeGripEnabled(false);
    // Panel 1 takes 8000 of the window's 8250 twips: panel 2 begins at the
    // window's right edge and is cut there; the window does not grow for it.
    status->setMinimumWidth(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* margins = new QWidget(this);
    margins->setLayout(body);
    layout->addWidget(margins, 1);
    layout->addWidget(status);

    useFixedChildFrame(this, true);
}

}  // namespace zrv
