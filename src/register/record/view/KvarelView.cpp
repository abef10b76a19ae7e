/*
 * Builds the record window's widgets for one frmKvarely: each helper creates a Qt widget on a
 * parent, binds it to the form's matching control and places it in twips. Under a fixed tab strip,
 * a raised panel holds seven group boxes that share one geometry, each filled with its fields. The
 * confirm and Storno buttons sit below the panel, and a vertical layout stacks this body over the
 * status bar.
 */
#include "register/record/view/KvarelView.h"

#include "codelists/view/CodeListFrame.h"
#include "common/view/Binders.h"
#include "common/view/GridView.h"
#include "register/record/frmKvarely.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace zrv {

namespace {

// Positions and sizes in twips, relative to the parent widget.
QFont bold(const QWidget* w, double points = 0) {
    // Copies the widget's own font, so family and size stay; a points value of 0 or less keeps the
    // inherited size.
    QFont f = w->font();
    f.setBold(true);
    if (points > 0) f.setPointSizeF(points);
    return f;
}

// Captions are 285 twips high and default to 1400 wide, so one at kLabelLeft ends at 1640, just
// short of the fields at 1700.
QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width = 1400) {
    auto* l = new QLabel(text, parent);
    l->setFont(bold(l));
    placeTwips(l, left, top, width, 285);
    return l;
}

// Like caption, but the text is left to the bound Label, so the form can set it at run time, as it
// does with the evaluation names on tab 2.
QLabel* boundLabel(QWidget* parent, Label& c, int left, int top, int width) {
    auto* l = new QLabel(parent);
    bind(c, l);
    l->setFont(bold(l));
    placeTwips(l, left, top, width, 285);
    return l;
}

QComboBox* combo(QWidget* parent, ComboBox& c, int left, int top, int width) {
    auto* w = new QComboBox(parent);
    bind(c, w);
    placeTwips(w, left, top, width, 315);
    return w;
}

QLineEdit* line(QWidget* parent, TextBox& c, int left, int top, int width) {
    auto* w = new QLineEdit(parent);
    bind(c, w);
    placeTwips(w, left, top, width, 315);
    return w;
}

// With hscroll, long lines stay unwrapped and scroll sideways; without it, lines wrap and the
// horizontal bar is never shown.
QPlainTextEdit* area(QWidget* parent, TextBox& c, int left, int top, int width, int height, bool hscroll = false) {
    auto* w = new QPlainTextEdit(parent);
    if (hscroll)
        w->setLineWrapMode(QPlainTextEdit::NoWrap);
    else
        w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bind(c, w);
    placeTwips(w, left, top, width, height);
    return w;
}

QLineEdit* dateBox(QWidget* parent, MaskedDateBox& c, int left, int top) {
    auto* w = new QLineEdit(parent);
    bind(c, w);
    placeTwips(w, left, top, 1300, 315);
    return w;
}

QPushButton* button(QWidget* parent, Button& c, int left, int top, int width, int height = 375) {
    auto* w = new QPushButton(parent);
    bind(c, w);
    w->setAutoDefault(false);
    placeTwips(w, left, top, width, height);
    return w;
}

// Every frame puts labels at 240 and fields at 1700; a full-width field ends at 7300, inside the
// frames' 7575-twip width.
constexpr int kLabelLeft = 240;
constexpr int kFieldLeft = 1700;
constexpr int kFieldWidth = 5600;

}  // namespace

KvarelView::KvarelView(frmKvarely& form) {
    setObjectName(form.name());
    auto* body = new QWidget(this);

    auto* tabs = new QTabBar(body);
    tabs->setExpanding(false);
    tabs->setUsesScrollButtons(false);
    bind(form.tbsHodnoceni, tabs);
    placeTwips(tabs, 240, 120, 8055, 360);
    // The panel starts at 480 twips, the tab strip's top of 120 plus its height of 360, so it
    // meets the strip's lower edge.
    auto* page = new QFrame(body);
    page->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    placeTwips(page, 240, 480, 8055, 4455);
    // All seven captions fit the strip's width with our fonts.
    tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 4px 6px; } "
                       "QTabBar::tab:selected { border-bottom: 2px solid palette(highlight); }"));

    // Size 8 so that indices 1 to 7 match the form's frame numbering; slot 0 stays null.
    std::array<QGroupBox*, 8> frames{};
    for (int i = 1; i <= 7; ++i) {
        frames[i] = new QGroupBox(page);
        bind(*form.frames()[i], frames[i]);
        frames[i]->setFont(bold(frames[i]));
        // All seven share one place: the panel's 8055 width less 240 on each side gives 7575, and
        // its 4455 height less 120 above and 240 below gives 4095.
        placeTwips(frames[i], 240, 120, 7575, 4095);
    }

    // 1 "Položka".
    QWidget* f = frames[1];
    const char* itemLabels[] = {"Středisko :", "Činnost :", "Složka :"};
    ComboBox* itemBoxes[] = {&form.cmbStredisko, &form.cmbCinnost, &form.cmbSlozka};
    // Rows step by 400 twips, with tops at 360, 760 and 1160; each caption is the buddy of its
    // combo.
    for (int i = 0; i < 3; ++i) {
        caption(f, QString::fromUtf8(itemLabels[i]), kLabelLeft, 360 + 400 * i)
            ->setBuddy(combo(f, *itemBoxes[i], kFieldLeft, 360 + 400 * i, kFieldWidth));
    }
    caption(f, QStringLiteral("Kvarel :"), kLabelLeft, 1560);
    // The 1000-twip Kvarel box ends at 2560, leaving 120 before Dopad at 2680.
    area(f, form.txtKvarel, kFieldLeft, 1560, kFieldWidth, 1000);
    caption(f, QStringLiteral("Dopad :"), kLabelLeft, 2680);
    combo(f, form.cmbDopad, kFieldLeft, 2680, kFieldWidth);
    caption(f, QStringLiteral("Monitoring :"), kLabelLeft, 3080);
    combo(f, form.cmbMonitoring, kFieldLeft, 3080, kFieldWidth);
    caption(f, QStringLiteral("Vazba :"), kLabelLeft, 3480);
    for (auto [option, left] :
         {std::pair{&form.optVazbaA, kFieldLeft}, std::pair{&form.optVazbaN, kFieldLeft + 1000}}) {
        auto* r = new QRadioButton(f);
        bind(*option, r);
        placeTwips(r, left, 3480, 900, 285);
    }

    // 2 "Hodnocení".
    f = frames[2];
    // Ten rows 360 twips apart: the tenth starts at 3540 and its combo ends at 3855, within the
    // frame's 4095.
    for (int i = 1; i <= 10; ++i) {
        const int top = 300 + 360 * (i - 1);
        boundLabel(f, *form.lblHodnoceni[i], kLabelLeft, top, 2200);
        combo(f, *form.cmbHodnoceni[i], 2520, top, 2700);
    }
    // The classification column starts at 5460, 240 to the right of the grade combos' end at 2520
    // + 2700 = 5220.
    boundLabel(f, form.lblKlasifikace, 5460, 300, 1800);
    line(f, form.txtKlasifikace, 5460, 660, 1800);
    button(f, form.cmdVypocitat, 5460, 2820, 1800, 495)->setFont(bold(f));

    // 3 "Požadavek".
    f = frames[3];
    // One row holds the n/m position that writePosition writes, followed by the add, delete,
    // previous and next buttons.
    boundLabel(f, form.lblPocet, kLabelLeft, 360, 900);
    button(f, form.cmbNovy, 1300, 320, 1000);
    button(f, form.cmbVymazat, 2400, 320, 1000);
    button(f, form.cmbPrev, 3500, 320, 450);
    button(f, form.cmbNext, 4050, 320, 450);
    caption(f, QStringLiteral("Předpis :"), kLabelLeft, 840);
    combo(f, form.cmbPredpis, kFieldLeft, 840, kFieldWidth);
    caption(f, QStringLiteral("Paragraf :"), kLabelLeft, 1240);
    line(f, form.txtParagraf, kFieldLeft, 1240, 1500);
    caption(f, QStringLiteral("Odstavec :"), kLabelLeft, 1640);
    line(f, form.txtOdstavec, kFieldLeft, 1640, 1500);
    caption(f, QStringLiteral("Požadavek:"), kLabelLeft, 2040);
    area(f, form.txtPozadavek, kFieldLeft, 2040, kFieldWidth, 1860, true);

    // 4 "Program".
    f = frames[4];
    caption(f, QStringLiteral("Cíl :"), kLabelLeft, 360);
    area(f, form.txtCil, kFieldLeft, 360, kFieldWidth, 800);
    // The caption is first placed at the default size, then given 570 twips, two caption heights,
    // for its wrapped second line.
    QLabel* targetValue = caption(f, QStringLiteral("Cílová hodnota :"), kLabelLeft, 1280);
    targetValue->setWordWrap(true);  // two lines: the caption is wider than the label column
    placeTwips(targetValue, kLabelLeft, 1280, 1400, 570);
    area(f, form.txtCilovaH, kFieldLeft, 1280, kFieldWidth, 800);
    caption(f, QStringLiteral("Zdroje :"), kLabelLeft, 2200);
    combo(f, form.cmbZdroje, kFieldLeft, 2200, kFieldWidth);
    caption(f, QStringLiteral("Zodpovídá :"), kLabelLeft, 2600);
    line(f, form.txtZodpovida, kFieldLeft, 2600, 3000);
    boundLabel(f, form.lblTermin, kLabelLeft, 3000, 1400);
    dateBox(f, form.medTermin, kFieldLeft, 3000);
    boundLabel(f, form.lblSplneno, kLabelLeft, 3400, 1400);
    dateBox(f, form.medSplneno, kFieldLeft, 3400);

    // 5 "Dílčí úkoly": 800 twips lower and 750 narrower than its frame.
    f = frames[5];
    auto* grid = new GridView(f);
    bind(form.grdUkoly, grid);
    grid->setBoldHeader(300);
    grid->showWholeDates(1);
    placeTwips(grid, 240, 360, 7575 - 750, 4095 - 800);

    // 6 "Poznámky".
    f = frames[6];
    caption(f, QStringLiteral("Poznámky :"), kLabelLeft, 360);
    // The notes box runs from 240 to 7240, 335 twips short of the frame's 7575 width.
    area(f, form.txtPoznamky, kLabelLeft, 700, 7000, 3100);

    // 7 "Dokumenty".
    f = frames[7];
    caption(f, QStringLiteral("Dokumenty :"), kLabelLeft, 360);
    auto* list = new QListWidget(f);
    bind(form.lstDokumenty, list);
    // The list ends at 5540; the three buttons stand at 5800, each 600 twips below the one before.
    placeTwips(list, kLabelLeft, 700, 5300, 3100);
    button(f, form.cmdPridat, 5800, 700, 1400, 495);
    button(f, form.cmdOdebrat, 5800, 1300, 1400, 495);
    button(f, form.cmdZobrazit, 5800, 1900, 1400, 495);

    // Both buttons are 1215 wide at top 5040, 105 below the panel's bottom at 4935; Storno ends at
    // 8295, the panel's right edge.
    for (auto [c, left] : {std::pair{&form.cmdUlozit, 5520}, std::pair{&form.cmdStorno, 7080}}) {
        QPushButton* b = button(body, *c, left, 5040, 1215, 495);
        b->setFont(bold(b, 9.75));
        // "Storno" discards what was typed: a click on it takes the focus
        // from no box, so that leaving a half-typed date is not checked on
        // the way out. Tab still reaches it.
        if (c == &form.cmdStorno) b->setFocusPolicy(Qt::TabFocus);
    }

    auto* status = new QStatusBar(this);
    bind(form.stbKvar, status);
    status->setFixedHeight(twipsToPixels(255, status) + 6);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(body, 1);
    layout->addWidget(status);

    useSizableChildFrame(this);
}

}  // namespace zrv
