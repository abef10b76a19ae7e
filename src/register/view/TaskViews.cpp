/*
 * Builds the widgets of three forms and registers their factories under each form's name. Children
 * are placed at twip positions through placeTwips. The task overview instead lays out its grid and
 * sort frame from its height on every resize, and pins its MDI window's width when shown.
 * standClear widens labels drawn in the bold font and pushes their boxes right so the two never
 * overlap.
 */
#include "register/view/TaskViews.h"

#include "codelists/view/CodeListFrame.h"
#include "common/view/Binders.h"
#include "common/view/FormHost.h"
#include "common/view/GridView.h"
#include "common/view/WindowFrame.h"
#include "register/frmDokumentyAdd.h"
#include "register/frmUkoly.h"
#include "register/frmUkolyGrd.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace zrv {

namespace {

class UkolyView : public QWidget {
public:
    // A titled frame holds the text, date and responsible-person boxes, each the buddy of its bold
    // label, with the save and cancel buttons below the frame.
    explicit UkolyView(frmUkoly& form) : form_(form) {
        setObjectName(form.name());
        auto* frame = new QGroupBox(QStringLiteral("Dílčí úkol"), this);
        bindCommon(form.fraUkol, frame);
        placeTwips(frame, 120, 120, 5895, 2775);
        text_ = new QPlainTextEdit(frame);
        bind(form.txtUkol, text_);
        placeTwips(text_, 240, 360, 5415, 1215);
        auto* termin = boldLabelFor(form.lblTermin, frame);
        placeTwips(termin, 240, 1800, 1300, 255);
        auto* date = new QLineEdit(frame);
        bind(form.medTermin, date);
        placeTwips(date, 1560, 1770, 1215, 285);
        termin->setBuddy(date);
        auto* zodpovida = boldLabelFor(form.lblZodpovida, frame);
        placeTwips(zodpovida, 240, 2280, 1300, 255);
        auto* who = new QLineEdit(frame);
        bind(form.txtZodpovida, who);
        placeTwips(who, 1560, 2250, 2775, 285);
        zodpovida->setBuddy(who);
        placeTwips(boldButtonFor(form.cmdUlozit, this), 3480, 3120, 1215, 495);
        QPushButton* storno = boldButtonFor(form.cmdStorno, this);
        placeTwips(storno, 4800, 3120, 1215, 495);
        // "Storno" discards what was typed: a click on it takes the focus
        // from no box, so that leaving a half-typed date is not checked on
        // the way out. Tab still reaches it.
        storno->setFocusPolicy(Qt::TabFocus);
        // The frame and the buttons end at 6015 twips; the margin after them
        // is what the child frame's border leaves of the window's width.
        setMinimumSize(twipsToPixels(6105, this), twipsToPixels(3735, this));
        useFixedChildFrame(this, true);
    }

protected:
    // When the form reports its text box as focused, the focus is set through a zero-delay timer,
    // once showing has finished. text_ is the timer's context, so the call is dropped if the box
    // is destroyed first.
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        if (form_.focused() == &form_.txtUkol)
            QTimer::singleShot(0, text_, [this] { text_->setFocus(Qt::OtherFocusReason); });
    }

private:
    frmUkoly& form_;
    QPlainTextEdit* text_;
};

// Our bold font needs more room than the designed places give the labels:
// the boxes move right, keeping their right edge, until no label touches
// its box.
void standClear(const QList<QLabel*>& labels, const QList<QWidget*>& boxes) {
    // left ends as the rightmost end of any label's text plus a 90-twip gap. Worked: if 90 twips
    // are 6 pixels, a label at x 100 with text 80 wide gives 186. A box at x 180 and 200 wide then
    // becomes x 186 and 194 wide, its right edge still at 380. Boxes already right of left stay
    // where they are.
    int left = 0;
    for (QLabel* l : labels) {
        const int text = l->sizeHint().width();
        // A label narrower than its text grows to the text's width.
        if (text > l->width()) l->resize(text, l->height());
        left = qMax(left, l->x() + text + twipsToPixels(90, l));
    }
    for (QWidget* b : boxes)
        if (left > b->x()) b->setGeometry(left, b->y(), b->x() + b->width() - left, b->height());
}

class UkolyGrdView : public QWidget {
public:
    // The grid sits on the left with five label and box pairs to its right. A sort frame below the
    // grid holds a combo box, two radio buttons and a refresh button.
    explicit UkolyGrdView(frmUkolyGrd& form) : grid_(new GridView(this)) {
        setObjectName(form.name());
        bind(form.grdUkoly, grid_);
        grid_->setBoldHeader(300);
        grid_->showWholeDates(1);
        struct Box {
            Label& label;
            TextBox& text;
        };
        const Box boxes[] = {{form.lblKvarel, form.txtKvarel},
                             {form.lblStredisko, form.txtStredisko},
                             {form.lblCinnost, form.txtCinnost},
                             {form.lblDopad, form.txtDopad},
                             {form.lblSplneno, form.txtSplneno}};
        // The pairs are 360 twips apart, so their tops fall at 120, 480, 840, 1200 and 1560 twips.
        int top = 120;
        QList<QLabel*> labels;
        QList<QWidget*> edits;
        for (const Box& b : boxes) {
            labels << boldLabelFor(b.label, this);
            placeTwips(labels.back(), 4920, top, 960, 255);
            auto* edit = new QLineEdit(this);
            bind(b.text, edit);
            placeTwips(edit, 5880, top, 3375, 285);
            edits << edit;
            top += 360;
        }
        standClear(labels, edits);
        frame_ = new QGroupBox(this);
        bindCommon(form.fraTrideni, frame_);
        auto* trideni = boldLabelFor(form.lblTrideni, frame_);
        placeTwips(trideni, 120, 360, 1440, 255);
        auto* combo = new QComboBox(frame_);
        bind(form.cmbTrideni, combo);
        placeTwips(combo, 1560, 330, 1935, 315);
        trideni->setBuddy(combo);
        // This runs on its own because the label and combo box are placed relative to frame_, not
        // to this widget.
        standClear({trideni}, {combo});
        auto* up = new QRadioButton(frame_);
        bind(form.optVzestupne, up);
        placeTwips(up, 3840, 240, 1695, 255);
        auto* down = new QRadioButton(frame_);
        bind(form.optSestupne, down);
        placeTwips(down, 3840, 600, 1695, 255);
        placeTwips(boldButtonFor(form.cmdObnovit, frame_), 5880, 360, 1095, 375);
        useSizableChildFrame(this);
    }

protected:
    // Only the height changes: the grid follows it, the sort frame follows
    // the grid's bottom edge.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // The grid leaves 1700 twips below it for the frame and margins but never drops under 600.
        // Worked in twips: a height of 4000 gives a grid of 2300 and a frame from 2700 to 3675. A
        // height of 2000 gives a grid of 600 and a frame from 1000.
        const int gridHeight = std::max(twipsToPixels(600, this), height() - twipsToPixels(1700, this));
        grid_->setGeometry(0, 0, twipsToPixels(4700, this), gridHeight);
        frame_->setGeometry(twipsToPixels(800, this), gridHeight + twipsToPixels(400, this), twipsToPixels(7575, this),
                            twipsToPixels(975, this));
    }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        // The width the MDI window has at each show becomes both its minimum and its maximum, so
        // only its height can change. Outside an MDI window nothing is pinned.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            const int w = sub->width();
            sub->setMinimumWidth(w);
            sub->setMaximumWidth(w);
        }
    }

private:
    GridView* grid_;
    QGroupBox* frame_;
};

class DokumentyAddView : public QWidget {
public:
    // Builds a frame holding the file list and places two buttons below it with autoDefault off.
    // The minimum size covers the frame and the buttons.
    explicit DokumentyAddView(frmDokumentyAdd& form) {
        setObjectName(form.name());
        auto* frame = new QGroupBox(this);
        bindCommon(form.fraPridat, frame);
        placeTwips(frame, 120, 60, 3615, 2535);
        auto* files = new QListWidget(frame);
        bind(form.fltPridat, files);
        placeTwips(files, 120, 240, 3375, 2175);
        auto* pridat = new QPushButton(this);
        bind(form.cmdPridat, pridat);
        placeTwips(pridat, 120, 2760, 1215, 375);
        auto* storno = new QPushButton(this);
        bind(form.cmdStorno, storno);
        placeTwips(storno, 2520, 2760, 1215, 375);
        for (QPushButton* b : {pridat, storno})
            b->setAutoDefault(false);
        setMinimumSize(twipsToPixels(3855, this), twipsToPixels(3255, this));
    }
};

}  // namespace

void registerTaskViews(FormHost& host, Context&) {
    host.registerView(frmDokumentyAdd::kName,
                      [](Form& f) { return new DokumentyAddView(static_cast<frmDokumentyAdd&>(f)); });
    host.registerView(frmUkoly::kName, [](Form& f) { return new UkolyView(static_cast<frmUkoly&>(f)); });
    host.registerView(frmUkolyGrd::kName, [](Form& f) { return new UkolyGrdView(static_cast<frmUkolyGrd&>(f)); });
}

}  // namespace zrv
