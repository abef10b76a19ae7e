/*
 * Builds the widgets of the export window and binds each one to its control in the frmExportXls
 * model. The widgets are arranged in three group boxes over a bottom line of buttons. The view
 * also installs the form's two callbacks: one passes pending events through during a run, and one
 * defers the main window's unload until the run has returned.
 */
#include "export/view/ExportXlsView.h"

#include "common/Context.h"
#include "common/view/Binders.h"
#include "common/view/WindowFrame.h"
#include "export/frmExportXls.h"
#include "shell/MDIKvarely.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include "common/DesktopOpener.h"

namespace zrv {

namespace {

// The new widget is owned by parent and mirrors the model box through bind.
QCheckBox* checkBox(CheckBox& c, QWidget* parent) {
    auto* w = new QCheckBox(parent);
    bind(c, w);
    return w;
}

}  // namespace

ExportXlsView::ExportXlsView(frmExportXls& form, Context& ctx) {
    setObjectName(form.name());

    auto* order = new QGroupBox(QStringLiteral("Třídění/Filtr"), this);
    auto* sortLabel = new QLabel(order);
    bind(form.lblRazeni, sortLabel);
    auto* sort = new QComboBox(order);
    // Editable so text can be typed, but the form's onChange empties any typed text.
    sort->setEditable(true);
    bind(form.cmbTrideni, sort);
    // The buddy lets the label's mnemonic move focus to the combo box.
    sortLabel->setBuddy(sort);
    auto* up = new QRadioButton(order);
    bind(form.optVzestupne, up);
    auto* down = new QRadioButton(order);
    bind(form.optSestupne, down);
    auto* filterLabel = new QLabel(order);
    bind(form.lblFiltr, filterLabel);
    auto* filter = new QComboBox(order);
    filter->setEditable(true);
    bind(form.cmbFiltr, filter);
    filterLabel->setBuddy(filter);
    // Labels sit in row 0 and their controls in row 1, with the two option buttons stacked in
    // column 1. Columns 0 and 2 stretch so the two combo boxes share the spare width.
    auto* orderGrid = new QGridLayout(order);
    orderGrid->addWidget(sortLabel, 0, 0);
    orderGrid->addWidget(sort, 1, 0);
    orderGrid->addWidget(up, 0, 1);
    orderGrid->addWidget(down, 1, 1);
    orderGrid->addWidget(filterLabel, 0, 2);
    orderGrid->addWidget(filter, 1, 2);
    orderGrid->setColumnStretch(0, 1);
    orderGrid->setColumnStretch(2, 1);

    auto* fields = new QGroupBox(QStringLiteral("Export formátovaných dat (formulář)"), this);
    auto* titleLabel = new QLabel(fields);
    bind(form.lblNadpis, titleLabel);
    auto* title = new QLineEdit(fields);
    bind(form.txtNadpis, title);
    titleLabel->setBuddy(title);
    auto* fieldGrid = new QGridLayout(fields);
    fieldGrid->addWidget(titleLabel, 0, 0, 1, 4);
    fieldGrid->addWidget(title, 1, 0, 1, 4);
    const auto boxes = form.fieldBoxes();
    // Each box's place comes from kExportFields; rows are offset by 2 for the title label and the
    // title line above them.
    for (int i = 0; i < kFieldBoxCount; ++i)
        fieldGrid->addWidget(checkBox(*boxes[i], fields), 2 + kExportFields[i].line, kExportFields[i].column);
    // chkDilci sits in row 2 of column 3, top-aligned.
    fieldGrid->addWidget(checkBox(form.chkDilci, fields), 2, 3, Qt::AlignTop);
    // The gap before "Předpis".
    fieldGrid->setRowMinimumHeight(2 + exportField(FieldBox::Predpis).line - 1, QFontMetrics(font()).height());

    auto* data = new QGroupBox(QStringLiteral("Export neformátovaných dat"), this);
    auto* dataLine = new QHBoxLayout(data);
    dataLine->addWidget(checkBox(form.chkKvarelyN, data));
    dataLine->addWidget(checkBox(form.chkDilciN, data));
    dataLine->addWidget(checkBox(form.chkLegislativaN, data));
    dataLine->addStretch(1);

    auto* exportButton = boldButtonFor(form.cmdExport, this);
    auto* storno = boldButtonFor(form.cmdStorno, this);
    // The buttons at the bottom right, beside the data frame.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(data, 1);
    bottom->addWidget(exportButton, 0, Qt::AlignBottom);
    bottom->addWidget(storno, 0, Qt::AlignBottom);

    // Close enough for the whole window to stand at its own size in the
    // main window's work area.
    const int gap = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing) / 2;
    // The margins are derived from the style's spacing. With a vertical spacing of 6, gap is 3, so
    // each frame gets margins of 6 beside and 3 above and below, and the order grid's spacing is 1
    // (3 / 2 in integers).
    for (QGroupBox* frame : {order, fields, data})
        frame->layout()->setContentsMargins(gap * 2, gap, gap * 2, gap);
    orderGrid->setVerticalSpacing(gap / 2);
    fieldGrid->setVerticalSpacing(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(gap * 2, gap, gap * 2, gap * 2);
    layout->setSpacing(gap);
    layout->addWidget(order);
    layout->addWidget(fields);
    layout->addStretch(1);
    layout->addLayout(bottom);

    // processEvents lets clicks such as a close reach the form during a run. For closeAfterRun,
    // the single-shot timer defers the main window's unload until control is back in the event
    // loop, after exportCommand has returned. The timer is tied to ctx.forms, so the call is
    // dropped if that object is gone.
    form.letEventsThrough = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    // The main window asked to close during a run: it closes once the run
    // has stopped, from the event loop.
    form.closeAfterRun = [&ctx] { QTimer::singleShot(0, &ctx.forms, [&ctx] { ctx.forms.unload(MDIKvarely::kName); }); };

    useFixedChildFrame(this, true);
}

}  // namespace zrv
