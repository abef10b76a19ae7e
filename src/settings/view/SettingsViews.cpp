/*
 * Builds the Qt widgets of the settings window and of the two name dialogs, binds each to its form
 * control, and places them in twips. Both frames of list check boxes are built at the same place,
 * and the form's load makes one of them visible for the mode. The two name dialogs share one
 * layout from nameDialog and differ only in their name control. registerSettingsViews gives the
 * form host one factory per form name, each casting the Form to its own type.
 */
#include "settings/view/SettingsViews.h"

#include "common/Context.h"
#include "common/view/Binders.h"
#include "common/view/FormHost.h"
#include "common/view/WindowFrame.h"
#include "settings/SettingNameDialogs.h"
#include "settings/frmNastaveni.h"
#include "shell/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace zrv {

namespace {

// Every check box gets the same 1455×255 twip box inside its frame.
QCheckBox* checkBox(CheckBox& c, QWidget* parent, int left, int top) {
    auto* w = new QCheckBox(parent);
    bind(c, w);
    placeTwips(w, left, top, 1455, 255);
    return w;
}

QGroupBox* frame(Control& c, const QString& caption, QWidget* parent) {
    auto* g = new QGroupBox(caption, parent);
    bindCommon(c, g);
    return g;
}

class NastaveniView : public QWidget {
public:
    NastaveniView(frmNastaveni& form, Context& ctx) {
        setObjectName(form.name());
        // This frame and the next one share the same top-left corner; load shows only one of them
        // for the mode.
        auto* all = frame(form.fraCiselnikyVse, QStringLiteral("Číselníky"), this);
        placeTwips(all, 120, 120, 1935, 855);
        checkBox(form.chkCiselnikyVse, all, 360, 360);

        auto* lists = frame(form.fraCiselniky, QStringLiteral("Číselníky"), this);
        placeTwips(lists, 120, 120, 1935, 2295);
        // Seven boxes at 240-twip steps from 360: the last starts at 1800 and ends at 2055, inside
        // the 2295-twip frame.
        int top = 360;
        for (CheckBox* c : form.listBoxes()) {
            checkBox(*c, lists, 360, top);
            top += 240;
        }

        auto* evaluation = frame(form.fraHodnoceni, QStringLiteral("Hodnocení"), this);
        placeTwips(evaluation, 2280, 120, 1935, 855);
        checkBox(form.chkHodnoceni, evaluation, 360, 360);

        auto* vymaz = new QPushButton(this);
        bind(form.cmdVymaz, vymaz);
        vymaz->setAutoDefault(false);
        placeTwips(vymaz, 960, 2160, 2415, 375);
        // Centred where it stands, wide enough for its caption in our font.
        const int need = vymaz->sizeHint().width() + twipsToPixels(120, vymaz);
        if (need > vymaz->width())
            vymaz->setGeometry(vymaz->geometry().center().x() - need / 2, vymaz->y(), need, vymaz->height());
        // The three action buttons are placed at 1440-twip steps along one row.
        placeTwips(boldButtonFor(form.cmdUlozit, this), 120, 2760, 1215, 495);
        placeTwips(boldButtonFor(form.cmdObnovit, this), 1560, 2760, 1215, 495);
        placeTwips(boldButtonFor(form.cmdStorno, this), 3000, 2760, 1215, 495);

        auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
        help->setContext(Qt::WidgetWithChildrenShortcut);
        // The topic is asked for at each key press, so it follows the mode of the loaded window.
        QObject::connect(help, &QShortcut::activated, this, [&form, &ctx] { showHelp(ctx, form.helpTopic()); });
        setFocusPolicy(Qt::StrongFocus);
        useFixedChildFrame(this, true);
    }
};

// The frame, label and the two buttons common to both name dialogs; the name
// control sits in the frame.
void nameDialog(QWidget* view, const Form& form, Control& fra, Label& lbl, Button& ok, Button& storno,
                QWidget* nameControl, int left, int width, int height) {
    view->setObjectName(form.name());
    auto* box = new QGroupBox(view);
    bindCommon(fra, box);
    placeTwips(box, 240, 120, 4935, 975);
    auto* label = boldLabelFor(lbl, box);
    placeTwips(label, 360, 360, 1695, 255);
    // Our bold font is wider than the one the sizes were made for: the label
    // shows its whole text and the name control yields the room.
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    // The control is built without a parent by its view and gets the frame as parent here.
    nameControl->setParent(box);
    placeTwips(nameControl, left, 360, width, height);
    const int gap = twipsToPixels(60, view);
    // The control is moved past the label while its right edge stays put: label right 150, gap 4,
    // control from 144 to 300 gives x 154 and width 300 − 154 + 1 = 147.
    if (nameControl->x() < label->geometry().right() + gap) {
        const int right = nameControl->geometry().right();
        nameControl->move(label->geometry().right() + gap, nameControl->y());
        // The + 1 is needed because QRect::right() is x + width − 1.
        nameControl->resize(right - nameControl->x() + 1, nameControl->height());
    }
    label->setBuddy(nameControl);
    // Neither button answers Enter or Esc.
    for (auto [button, x] : {std::pair{&ok, 3240}, std::pair{&storno, 4320}}) {
        auto* w = new QPushButton(view);
        bind(*button, w);
        w->setAutoDefault(false);
        placeTwips(w, x, 1320, 855, 375);
    }
    // The minimum size keeps the frame and both buttons in view.
    view->setMinimumSize(twipsToPixels(5430, view), twipsToPixels(1860, view));
}

class NazevView : public QWidget {
public:
    explicit NazevView(frmNastaveniNazev& form) {
        auto* text = new QLineEdit;
        bind(form.txtNazevNastaveni, text);
        nameDialog(this, form, form.fraNast, form.lblNazev, form.cmdOK, form.cmdStorno, text, 2160, 2295, 285);
        // Focus is given once control returns to the event loop, after the view has been built.
        QTimer::singleShot(0, text, [text] { text->setFocus(Qt::OtherFocusReason); });
    }
};

class VyberView : public QWidget {
public:
    explicit VyberView(frmNastaveniVyber& form) {
        // The combo box is filled by the form's load through the binding, not here.
        auto* combo = new QComboBox;
        bind(form.cmbNazevNastaveni, combo);
        nameDialog(this, form, form.fraNast, form.lblNazev, form.cmdOK, form.cmdStorno, combo, 2280, 2175, 315);
    }
};

}  // namespace

// Each factory casts the Form it receives to the type registered under the same name.
void registerSettingsViews(FormHost& host, Context& ctx) {
    host.registerView(frmNastaveni::kName,
                      [&ctx](Form& f) { return new NastaveniView(static_cast<frmNastaveni&>(f), ctx); });
    host.registerView(frmNastaveniNazev::kName,
                      [](Form& f) { return new NazevView(static_cast<frmNastaveniNazev&>(f)); });
    host.registerView(frmNastaveniVyber::kName,
                      [](Form& f) { return new VyberView(static_cast<frmNastaveniVyber&>(f)); });
}

}  // namespace zrv
