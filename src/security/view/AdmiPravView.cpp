/*
 * Builds the Qt widgets of the rights editor from the controls of frmAdmiPrav; each widget is
 * created, bound to its control and placed. The top row holds the name frame, the administrator
 * box and a column with OK and Storno. Under it, the options frame holds four columns made by a
 * local lambda, each a bold heading, its check boxes and a closing stretch. The code-list column
 * pairs each view box with its modify box. The margins and spacing are then tightened from the
 * style's vertical spacing.
 */
#include "security/view/AdmiPravView.h"

#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "security/frmAdmiPrav.h"
#include "security/view/AdminViewParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zrv {

namespace {

// The new Qt box is created under parent and tied to the form's check box through bind; the caller
// places it.
QCheckBox* boxFor(CheckBox& box, QWidget* parent) {
    auto* w = new QCheckBox(parent);
    bind(box, w);
    return w;
}

// A modify box: indented under its view box, in italics.
void addModify(QVBoxLayout* column, CheckBox& box, QWidget* parent) {
    auto* w = boxFor(box, parent);
    QFont f = w->font();
    f.setItalic(true);
    w->setFont(f);
    auto* row = new QHBoxLayout;
    // The indent is a spacing before the box in a row of its own, so the box keeps its natural
    // width after it.
    row->addSpacing(twipsToPixels(240, w));
    row->addWidget(w);
    column->addLayout(row);
}

}  // namespace

AdmiPravView::AdmiPravView(frmAdmiPrav& f) {
    setObjectName(f.name());

    auto* group = frameFor(f.fraSkupina, this);
    auto* name = new QLineEdit(group);
    bind(f.txtSkupina, name);
    auto* nameLabel = new QLabel(group);
    bind(f.lblsKUPINA, nameLabel);
    // The buddy lets the label's mnemonic move the focus to the name box.
    nameLabel->setBuddy(name);
    auto* groupRow = new QHBoxLayout(group);
    groupRow->addWidget(nameLabel);
    // With stretch factor 1 the name box takes the row's spare width.
    groupRow->addWidget(name, 1);
    auto* admin = boxFor(f.chkAdministrator, this);
    makeBold(admin);

    auto* options = frameFor(f.fraVolby, this);
    auto* columns = new QHBoxLayout(options);
    // Each call appends a new column to the options frame. Every column after the first gets a gap
    // before it, so there is no gap at the left edge.
    auto column = [&columns, options] {
        if (columns->count() > 0) columns->addSpacing(twipsToPixels(90, options));
        auto* c = new QVBoxLayout;
        // With zero spacing the boxes sit tight; the only gaps are the ones added explicitly.
        c->setSpacing(0);
        columns->addLayout(c);
        return c;
    };
    QVBoxLayout* kvarely = column();
    kvarely->addWidget(boldLabelFor(f.lblKvarely, options));
    for (CheckBox* b : {&f.chkAKvarely, &f.chkADilci, &f.chkATisk})
        kvarely->addWidget(boxFor(*b, options));
    // This gap separates the second heading and its boxes from the first group in the same column.
    kvarely->addSpacing(twipsToPixels(120, options));
    kvarely->addWidget(boldLabelFor(f.Label3, options));
    for (CheckBox* b : {&f.chkAMPolozka, &f.chkAMHodnoceni, &f.chkAMPozadavek, &f.chkAMProgram, &f.chkAMDilci,
                        &f.chkAMPoznamky, &f.chkAMDokumenty})
        kvarely->addWidget(boxFor(*b, options));
    // The stretch pushes the contents up, so shorter columns stay top-aligned beside taller ones.
    kvarely->addStretch(1);

    QVBoxLayout* hodnoceni = column();
    hodnoceni->addWidget(boldLabelFor(f.Label1, options));
    for (CheckBox* b : {&f.chkHPopis, &f.chkHVypocet})
        hodnoceni->addWidget(boxFor(*b, options));
    hodnoceni->addStretch(1);

    QVBoxLayout* ciselniky = column();
    ciselniky->addWidget(boldLabelFor(f.lblCiselniky, options));
    // In the loop below, each view box is followed by its modify box, indented under it.
    const std::pair<CheckBox*, CheckBox*> pairs[] = {
        {&f.chkStrediska, &f.chkStrediskaModi}, {&f.chkCinnosti, &f.chkCinnostiModi},
        {&f.chkSlozky, &f.chkSlozkyModi},       {&f.chkMonitoring, &f.chkMonitoringModi},
        {&f.chkPredpisy, &f.chkPredpisyModi},   {&f.chkZdroje, &f.chkZdrojeModi},
        {&f.chkDopady, &f.chkDopadyModi},
    };
    for (const auto& [view, modify] : pairs) {
        ciselniky->addWidget(boxFor(*view, options));
        addModify(ciselniky, *modify, options);
    }
    ciselniky->addStretch(1);

    QVBoxLayout* nastaveni = column();
    nastaveni->addWidget(boldLabelFor(f.Label2, options));
    for (CheckBox* b : {&f.chkNVlastni, &f.chkNDoporucene, &f.chkNDatabaze, &f.chkNDokumenty, &f.chkNHranice})
        nastaveni->addWidget(boxFor(*b, options));
    nastaveni->addStretch(1);

    // The buttons beside the name and the administrator box, so that the
    // window keeps within the main window's first size.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(buttonFor(f.cmdOk, this));
    buttons->addWidget(buttonFor(f.cmdStorno, this));
    auto* top = new QHBoxLayout;
    top->addWidget(group, 1);
    top->addWidget(admin);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(options, 1);
    // Close enough for the whole window to stand at its own size in the
    // main window's work area.
    const int gap = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) / 2;
    layout->setContentsMargins(gap * 2, gap, gap * 2, gap);
    layout->setSpacing(gap);
    buttons->setSpacing(gap);
    // The layouts of the two frames get the same tight margins as the window.
    for (QWidget* frame : {group, options})
        frame->layout()->setContentsMargins(gap * 2, gap, gap * 2, gap);
    installDialogKeys(this, nullptr, nullptr);
    useFixedChildFrame(this, true);
}

}  // namespace zrv
