/*
 * Edits the evaluation scales: the constructor builds ten frames of seven text boxes keyed by row
 * code and wires their events and the buttons, while every edit lives in the HodnoceniModel. Most
 * handlers change the model first and then call refresh, which rewrites the tabs, the frame
 * captions and visibility, and every box text from the model. Adding and renaming run the modal
 * name dialog, passing the mode in ctx.st.ZmenaNazvu and reading the result from
 * ctx.st.NazevHodnoceni. Saving checks the right, then checkScales, then writes through
 * writeScales, which reads the right again. A refusal or failure returns without closing the
 * window.
 */
#include "evaluation/frmHodnoceni.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "evaluation/HodnoceniSave.h"
#include "evaluation/frmHodnoceniAdd.h"
#include "security/CurrentRights.h"
#include "shell/ObnovStavNastaveni.h"

#include <QDate>

namespace zrv {

namespace {

using M = HodnoceniModel;

const QString kTitle = QStringLiteral("Hodnocení");

}  // namespace

frmHodnoceni::frmHodnoceni(Context& ctx) : Form(kName), ctx_(ctx), model_(ctx.st) {
    for (int t = 1; t <= M::kTypes; ++t) {
        fraHodnoceni[t - 1] = std::make_unique<Label>(this, QStringLiteral("fraHodnoceni%1").arg(t));
        fraHodnoceni[t - 1]->setVisible(false);
        for (int j = 1; j <= M::kRows; ++j) {
            const int cr = M::cr(t, j);
            auto box = std::make_unique<TextBox>(this, QStringLiteral("txtPopis%1").arg(cr));
            // Rows 1 to 5 hold grade texts of up to 20 characters, the coefficient row up to 2,
            // and the remaining row up to 3.
            box->setMaxLength(j <= 5 ? 20 : j == M::kCoefficient ? 2 : 3);
            box->onGotFocus = [this, cr] { txtPopis_GotFocus(cr); };
            box->onLostFocus = [this, cr] { txtPopis_LostFocus(cr); };
            box->onChange = [this, cr] { txtPopis_Change(cr); };
            boxes_[cr] = std::move(box);
        }
    }
    fraHod.setCaption(kTitle);
    cmdAdd.setCaption(QStringLiteral("Přidat"));
    cmdRem.setCaption(QStringLiteral("Odebrat"));
    cmdRename.setCaption(QStringLiteral("Přejmenovat"));
    cmdUlozit.setCaption(QStringLiteral("Uložit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    tbsHodnoceni.onClick = [this] { tbsHodnoceni_Click(); };
    cmdAdd.onClick = [this] { cmdAdd_Click(); };
    cmdRem.onClick = [this] { cmdRem_Click(); };
    cmdRename.onClick = [this] { cmdRename_Click(); };
    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void frmHodnoceni::load() {
    setCaption(kTitle);
    setSize(8805, 5400);
    // Without an open database the model is not loaded, but the status bar and refresh still run.
    if (ctx_.st.db) model_.load(*ctx_.st.db);
    stbHodnoceni.setPanelWidth(1, 8500);
    stbHodnoceni.setPanelText(1, model_.status());
    refresh();
}

void frmHodnoceni::activate() {
    model_.showSelected();
    refresh();
}

void frmHodnoceni::unload() {
    // The boxes lose the focus once more as the window goes: no check then.
    closed_ = true;
    model_.close();
}

void frmHodnoceni::refresh() {
    QStringList tabs = model_.tabs();
    // The strip is replaced only when the tab list differs, so an unchanged list keeps the strip
    // as it is.
    if (tbsHodnoceni.tabs() != tabs) tbsHodnoceni.setTabs(tabs);
    // The strip counts from 0 and the model from 1, so "no selection" (0) becomes -1.
    tbsHodnoceni.setSelected(model_.selected() - 1);
    for (int t = 1; t <= M::kTypes; ++t) {
        fraHodnoceni[t - 1]->setCaption(model_.frameCaption(t));
        // Only the frame the model shows is visible, but every box of all ten frames is rewritten.
        fraHodnoceni[t - 1]->setVisible(model_.shownFrame() == t);
        for (int j = 1; j <= M::kRows; ++j)
            txtPopis(M::cr(t, j)).setText(model_.text(M::cr(t, j)));
    }
    // Add stays enabled only while fewer than ten types exist; cmdAdd_Click repeats this check.
    cmdAdd.setEnabled(model_.typeCount() < M::kTypes);
}

void frmHodnoceni::selectAndShow(int tab) {
    model_.select(tab);
    model_.showSelected();
    refresh();
}

void frmHodnoceni::tbsHodnoceni_Click() { selectAndShow(tbsHodnoceni.selected() + 1); }

void frmHodnoceni::cmdAdd_Click() {
    if (model_.typeCount() >= M::kTypes) return;
    // False asks the dialog for a new type. The model decides whether the returned name, which is
    // empty after Storno, adds anything, and the window refreshes only when it does.
    ctx_.st.ZmenaNazvu = false;
    ctx_.forms.showModal(frmHodnoceniAdd::kName);
    if (model_.add(ctx_.st.NazevHodnoceni)) refresh();
}

void frmHodnoceni::cmdRename_Click() {
    if (model_.selected() == 0) return;
    ctx_.st.ZmenaNazvu = true;
    ctx_.forms.showModal(frmHodnoceniAdd::kName);
    // The rename flag is cleared as soon as the dialog returns, so it is not still set the next
    // time the dialog opens.
    ctx_.st.ZmenaNazvu = false;
    if (model_.rename(ctx_.st.NazevHodnoceni)) refresh();
}

void frmHodnoceni::cmdRem_Click() {
    if (model_.selected() == 0) return;
    model_.remove();
    refresh();
}

void frmHodnoceni::txtPopis_Click(int cr) {
    // Only a box holding nothing but blanks is emptied, in both the model and the control; for
    // example "   " becomes "". Any other text is kept.
    if (!isBlank(txtPopis(cr).text())) return;
    model_.setText(cr, QString());
    txtPopis(cr).setText(QString());
}

void frmHodnoceni::txtPopis_GotFocus(int cr) {
    txtPopis_Click(cr);
    if (txtPopis(cr).text().isEmpty()) Q_EMIT caretRequested(cr, false);
}

void frmHodnoceni::txtPopis_Change(int cr) {
    model_.setText(cr, txtPopis(cr).text());
    // Only an edit of an abbreviation box upper-cases the abbreviations. Every type's abbreviation
    // box is then rewritten from the model, and the caret goes to the end of the edited box.
    if (!M::isAbbreviationBox(cr)) return;
    model_.upperCaseAbbreviations();
    for (int t = 1; t <= model_.typeCount(); ++t)
        txtPopis(M::cr(t, M::kAbbreviation)).setText(model_.text(M::cr(t, M::kAbbreviation)));
    Q_EMIT caretRequested(cr, true);
}

void frmHodnoceni::txtPopis_LostFocus(int) {
    // Moving the focus back and the message box itself make boxes lose the
    // focus again: those losses are part of this check, not new ones.
    if (checking_ || closed_) return;
    const int s = model_.selected();
    if (!model_.abbreviationRepeated(s)) return;
    // The flag stays set through the tab switch, both focus moves and the modal message, and is
    // cleared only after all of them.
    checking_ = true;
    selectAndShow(s);
    TextBox& box = txtPopis(M::cr(s, M::kAbbreviation));
    box.setFocus();
    ctx_.dialogs.message(
        {QStringLiteral("Toto označení již existuje !!!"), QString(), Icon::Critical, Buttons::Ok, std::nullopt});
    box.setFocus(true);
    checking_ = false;
}

void frmHodnoceni::cmdUlozit_Click() {
    const Message noRight{QStringLiteral("Nemáte oprávnění měnit hodnocení !"), kTitle, Icon::Exclamation, Buttons::Ok,
                          std::nullopt};
    Q_EMIT busyChanged(true);
    // Any outcome other than Granted ends the save before the scales are checked, and the pointer
    // is reset first.
    if (requireRight(ctx_.st, ctx_.dialogs, kRight, noRight) != RightCheck::Granted) {
        Q_EMIT busyChanged(false);
        return;
    }
    // A refusal names its message, tab and row code, so the window shows that tab and puts the
    // focus in the offending box.
    if (const auto refusal = checkScales(model_)) {
        ctx_.dialogs.inform(refusal->message, QString(), Icon::Critical);
        Q_EMIT busyChanged(false);
        selectAndShow(refusal->tab);
        txtPopis(refusal->cr).setFocus(true);
        return;
    }
    bool written = false;
    try {
        // The right is read again under the write lock: another copy may
        // have taken it since the check above. A failed read of it is a
        // failure of the save, not a refusal.
        written = writeScales(ctx_.st, kRight, model_, QDate::currentDate());
    } catch (const std::exception& e) {
        Q_EMIT busyChanged(false);
        showFailure(ctx_.dialogs, e, kTitle, QStringLiteral("Hodnocení se nepodařilo uložit, nic nebylo změněno"));
        return;
    }
    if (!written) {  // rolled back: no lock is held while the refusal waits
        Q_EMIT busyChanged(false);
        ctx_.dialogs.message(noRight);
        return;
    }
    // Only after a successful write are NastHod reset and the settings status refreshed; the
    // pointer is reset before the window closes.
    ctx_.st.NastHod = QStringLiteral("nedefinované");
    ObnovStavNastaveni(ctx_);
    Q_EMIT busyChanged(false);
    close();
}

void frmHodnoceni::cmdStorno_Click() { close(); }

}  // namespace zrv
