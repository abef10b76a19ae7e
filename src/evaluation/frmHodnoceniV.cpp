/*
 * Edits the five calculation slots of vypocet. load reads the slots and the abbreviation list
 * inside one read transaction. The buttons rebuild vzorec_ through composer rules, and
 * ZobrazVzorec copies the result into the selected slot's text box, so the locked boxes change
 * only through the buttons. The save runs the checks, the slot updates, the last-change stamp and
 * PrepocitatVse inside one write transaction that reads the right again, and shows any refusal
 * only after that transaction has ended.
 */
#include "evaluation/frmHodnoceniV.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "evaluation/AlgorithmCheck.h"
#include "evaluation/AlgorithmComposer.h"
#include "evaluation/PrepocitatVse.h"
#include "evaluation/Scales.h"
#include "security/CurrentRights.h"
#include "shell/ObnovStavNastaveni.h"

#include <QDate>

namespace zrv {

namespace {

const QString kCaption = QStringLiteral("Výpočet");
const QString kFaultTitle = QStringLiteral("Chybný vzorec");
const QString kRefusalText = QStringLiteral("Nemáte oprávnění měnit algoritmy výpočtu !");

}  // namespace

frmHodnoceniV::frmHodnoceniV(Context& ctx)
    : Form(kName),
      ctx_(ctx),
      cmbHodnoceni(this, QStringLiteral("cmbHodnoceni")),
      cmdVlozit(this, QStringLiteral("cmdVlozit")),
      cmdPlus(this, QStringLiteral("cmdPlus")),
      cmdMinus(this, QStringLiteral("cmdMinus")),
      cmdKrat(this, QStringLiteral("cmdKrat")),
      cmdDeleno(this, QStringLiteral("cmdDeleno")),
      cmdLZav(this, QStringLiteral("cmdLZav")),
      cmdPZav(this, QStringLiteral("cmdPZav")),
      cmdDel(this, QStringLiteral("cmdDel")),
      cmdUlozit(this, QStringLiteral("cmdUlozit")),
      cmdStorno(this, QStringLiteral("cmdStorno")),
      stbVypocet(this, QStringLiteral("stbVypocet"), 2) {
    setCaption(kCaption);
    for (int k = 1; k <= kSlots; ++k) {
        opt_[k - 1] =
            std::make_unique<OptionButton>(this, QStringLiteral("optVypocet(%1)").arg(k), QStringLiteral("fraVypocet"));
        txt_[k - 1] = std::make_unique<TextBox>(this, QStringLiteral("txtVypocet(%1)").arg(k));
        // Locked boxes take no typing; their text comes from vzorec_ or from loadSlots.
        txtVypocet(k).setLocked(true);
        optVypocet(k).onClick = [this, k] { selectSlot(k); };
        // A click into a slot's text does not select it: the focus goes on
        // to the selected slot's option button.
        txtVypocet(k).onGotFocus = [this] {
            if (const int s = selectedSlot()) optVypocet(s).setFocus();
        };
    }
    cmbHodnoceni.onChange = [this] { cmbHodnoceni.setText(QString()); };

    const std::pair<Button*, const char*> captions[] = {
        {&cmdVlozit, "Vložit"}, {&cmdPlus, "+"}, {&cmdMinus, "-"},    {&cmdKrat, "*"},        {&cmdDeleno, "/"},
        {&cmdLZav, "("},        {&cmdPZav, ")"}, {&cmdDel, "Delete"}, {&cmdUlozit, "Uložit"}, {&cmdStorno, "Storno"},
    };
    for (const auto& [button, caption] : captions)
        button->setCaption(QString::fromUtf8(caption));
    cmdVlozit.onClick = [this] {
        // The abbreviation is taken from the combo text, which holds the form composer::comboItem
        // gave the chosen item.
        vzorec_ = composer::insertAbbreviation(vzorec_, cmbHodnoceni.text());
        ZobrazVzorec();
    };
    cmdPlus.onClick = [this] { compose(composer::appendOperator, u'+'); };
    cmdMinus.onClick = [this] { compose(composer::appendOperator, u'-'); };
    cmdKrat.onClick = [this] { compose(composer::appendOperator, u'*'); };
    cmdDeleno.onClick = [this] { compose(composer::appendOperator, u'/'); };
    cmdLZav.onClick = [this] { compose(composer::appendParenthesis, u'('); };
    cmdPZav.onClick = [this] { compose(composer::appendParenthesis, u')'); };
    cmdDel.onClick = [this] {
        vzorec_ = composer::deleteLast(vzorec_);
        ZobrazVzorec();
    };
    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };

    stbVypocet.setPanelText(1, QStringLiteral("Založil :"));
    stbVypocet.setPanelText(2, QStringLiteral("Poslední úprava :"));
}

int frmHodnoceniV::selectedSlot() const {
    for (int k = 1; k <= kSlots; ++k)
        if (opt_[k - 1]->value()) return k;
    return 0;
}

void frmHodnoceniV::selectSlot(int k) {
    optVypocet(k).setValue(true);
    // Selecting a slot makes its stored text the expression under edit, so later button presses
    // continue from it.
    vzorec_ = txtVypocet(k).text();
}

void frmHodnoceniV::compose(QString (*rule)(const QString&, QChar), QChar c) {
    vzorec_ = rule(vzorec_, c);
    ZobrazVzorec();
}

void frmHodnoceniV::ZobrazVzorec() {
    // With no slot selected, a button press changes only vzorec_ and no box shows the result.
    if (const int k = selectedSlot()) txtVypocet(k).setText(vzorec_);
}

void frmHodnoceniV::load() {
    setSize(8250, 5685);
    for (int k = 1; k <= kSlots; ++k)
        optVypocet(k).setValue(false);
    if (!ctx_.st.db) {  // nobody logged in: nothing to edit
        close();
        return;
    }
    try {
        // The slots and the abbreviations at one moment: a restored setting
        // replaces both together.
        Database::ReadTransaction moment(*ctx_.st.db);
        loadSlots();
        loadAbbreviations();
    } catch (const std::exception& e) {
        // Nothing is edited, and so nothing saved, from a half-read table.
        showFailure(ctx_.dialogs, e, kCaption, QStringLiteral("Algoritmy výpočtu nelze načíst"));
        close();
    }
}

void frmHodnoceniV::loadSlots() {
    Database& db = *ctx_.st.db;
    const Rows rows =
        db.query(QStringLiteral("SELECT algoritmus, actual, muzivatel, mdatum FROM vypocet ORDER BY cr, rowid"));
    // Slot k takes the k-th row by cr, and rows beyond five are ignored. With fewer rows, the
    // later slots keep whatever text they already had.
    for (int i = 0; i < std::min(rows.count(), int(kSlots)); ++i) {
        txtVypocet(i + 1).setText(rows.value(i, 0).toString());
        if (trim(rows.value(i, 1).toString()) == QLatin1String("T")) selectSlot(i + 1);
    }
    QString who, day;
    // The status bar shows the first row's user and date; the save writes the same stamp to every
    // row.
    if (!rows.isEmpty()) {
        who = trim(rows.value(0, 2).toString());
        day = trim(formatDate(fromDbDate(rows.value(0, 3))));
    }
    stbVypocet.setPanelWidth(1, 8000);
    stbVypocet.setPanelText(1, QStringLiteral("Poslední úprava:   ") + who + QStringLiteral("  ") + day);
}

void frmHodnoceniV::loadAbbreviations() {
    cmbHodnoceni.clear();
    for (const EvaluationType& t : Scales::abbreviations(*ctx_.st.db))
        cmbHodnoceni.addItem(composer::comboItem(t.name, t.abbreviation));
    // An index of -1 leaves no item chosen.
    cmbHodnoceni.setListIndex(-1);
}

void frmHodnoceniV::refuse(const Refusal& r) {
    ctx_.dialogs.inform(r.text, r.title, r.icon);
    if (r.slot) selectSlot(r.slot);
}

std::optional<frmHodnoceniV::Refusal> frmHodnoceniV::firstRefusal(Database& db) {
    const QVector<EvaluationType> abbreviations = Scales::abbreviations(db);
    // Slots are checked from 1 to 5 and the first fault ends the check. For example, a fault in
    // slot 3 yields a refusal that names slot 3 and selects it.
    for (int k = 1; k <= kSlots; ++k)
        if (const auto fault = checkAlgorithm(txtVypocet(k).text(), abbreviations))
            return Refusal{algorithmFaultText(*fault, k), kFaultTitle, Icon::Critical, k};
    const int selected = selectedSlot();
    // A selected but blank slot is refused with slot 0, so the selection stays where it is.
    if (selected && isBlank(txtVypocet(selected).text()))
        return Refusal{QStringLiteral("Není zvolen algoritmus výpočtu !!!"), QStringLiteral("Algorimus"),
                       Icon::Exclamation, 0};
    return std::nullopt;
}

void frmHodnoceniV::cmdUlozit_Click() {
    AppState& st = ctx_.st;
    if (!st.db) {  // nobody logged in: nothing may be written
        refuse({kRefusalText, kCaption, Icon::Exclamation, 0});
        return;
    }
    std::optional<Refusal> refused;
    try {
        Database& db = *st.db;
        // The right and the abbreviations are read under the write lock, so
        // that no other copy's save can take the right or remove an
        // abbreviation between the checks and the write. The slots, their
        // last change and the recalculation stand or fall together.
        const bool granted = writeWithRight(st, kRight, [&](Database::Transaction& tx) {
            refused = firstRefusal(db);
            if (refused) return;
            const int selected = selectedSlot();
            // Each slot is written to the row whose cr is its number, with "T" for the selected
            // slot and "F" for the rest; when no slot is selected, every row becomes "F".
            for (int k = 1; k <= kSlots; ++k)
                db.execute(QStringLiteral("UPDATE vypocet SET actual = ?, algoritmus = ? WHERE cr = ?"),
                           {k == selected ? QStringLiteral("T") : QStringLiteral("F"), txtVypocet(k).text(),
                            QString::number(k)});
            // This UPDATE has no WHERE clause, so every row of vypocet gets the same user and
            // date.
            db.execute(QStringLiteral("UPDATE vypocet SET muzivatel = ?, mdatum = ?"),
                       {trim(st.AktUzivatel), toDbDate(QDate::currentDate())});
            // The recalculation runs inside the same transaction, so if it fails the slot writes
            // are rolled back as well.
            PrepocitatVse(db);
            tx.commit();
        });
        // When the right is not held at write time, the save ends in the same refusal as when
        // nobody is logged in.
        if (!granted) refused = Refusal{kRefusalText, kCaption, Icon::Exclamation, 0};
    } catch (const std::exception& e) {
        // Everything in the transaction was rolled back; a right that could
        // not be read ends here too, never as a refusal.
        showFailure(ctx_.dialogs, e, kCaption,
                    QStringLiteral("Algoritmy nebyly uloženy a významnost kvarelů nebyla přepočítána"));
        return;
    }
    // The transaction has ended: no lock is held while the message waits.
    if (refused) {
        refuse(*refused);
        return;
    }
    // This point is reached only after a commit: NastHod is reset, the settings status is
    // refreshed and the window closes.
    st.NastHod = QStringLiteral("nedefinované");
    ObnovStavNastaveni(ctx_);
    close();
}

}  // namespace zrv
