/*
 * Shows one code-list item in an edit window and saves it, with every name, size, table and
 * message taken from the CodeList descriptor it was built with. load reads the action from the
 * application-state field the descriptor names and sets the caption and Save button from that
 * action's look. For any action but a new item, it fetches the item behind the list window's
 * current row. The save goes to saveCodeListItem with the action, the original cell text, the row
 * id and the typed text, and its outcome decides whether the window closes or keeps the focus.
 */
#include "codelists/CodeListEditForm.h"

#include "codelists/CodeListGridForm.h"
#include "codelists/CodeListSave.h"
#include "common/Context.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Dialogs.h"
#include "common/Text.h"

namespace zrv {

namespace {

// "Založil:   " + who + "  " + day; a Null part shows as nothing.
QString auditText(const QString& label, const QVariant& who, const QVariant& day) {
    // The name is trimmed and a Null day shows as an empty date, so a row with no creator still
    // gives the label, three spaces and two spaces.
    return label + QStringLiteral("   ") + trim(who.toString()) + QStringLiteral("  ") + formatDate(fromDbDate(day));
}

}  // namespace

// The label's name is built from the text box's name without its first three letters, so txtStre
// gives lblStre.
CodeListEditForm::CodeListEditForm(Context& ctx, const CodeList& list)
    : Form(list.editForm),
      list_(list),
      ctx_(ctx),
      lblPolozka(this, QStringLiteral("lbl") + list.textBox.mid(3)),
      txtPolozka(this, list.textBox),
      cmdUlozit(this, QStringLiteral("cmdUlozit")),
      cmdStorno(this, QStringLiteral("cmdStorno")),
      stbPolozka(this, list.statusBar, 2) {
    lblPolozka.setCaption(list.label);
    txtPolozka.setMaxLength(list.maxLength);
    cmdUlozit.setCaption(QStringLiteral("Uložit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    // Enter saves, Esc closes without saving.
    cmdUlozit.setDefault(true);
    cmdStorno.setCancel(true);
    stbPolozka.setPanelText(1, QStringLiteral("Založil :"));
    stbPolozka.setPanelText(2, QStringLiteral("Poslední úprava :"));
    // These are the widths for a window opened for a new item; loadItem switches to panel1 and
    // panel2 once an item has been read.
    stbPolozka.setPanelWidth(1, list.newPanel1);
    stbPolozka.setPanelWidth(2, list.newPanel2);
    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
}

void CodeListEditForm::load() {
    setSize(list_.editWidth, list_.editHeight);
    action_ = windowAction(ctx_.st.*list_.action);
    const ActionLook* look = actionLook(action_);
    if (!look) {
        close();  // opened without an action: nothing to show
        return;
    }
    setCaption(list_.captionStem + QString::fromUtf8(look->captionSuffix));
    // If an action's look has no button text, the window has no Save button.
    if (look->button)
        cmdUlozit.setCaption(QString::fromUtf8(look->button));
    else
        cmdUlozit.setVisible(false);
    // A new item reads nothing, so rowId_ stays -1 and puvodniPolozka_ stays empty for the save.
    if (action_ != WindowAction::Novy) {
        try {
            // A false result means loadItem has already closed the window, so locking and focusing
            // are skipped.
            if (!loadItem()) return;
        } catch (const DbError& e) {
            ctx_.dialogs.inform(QStringLiteral("Položku nelze načíst: ") + e.message(), list_.captionStem,
                                Icon::Critical);
            close();
            return;
        }
    }
    if (isReadOnly(action_)) txtPolozka.setLocked(true);
    txtPolozka.setFocus();
}

bool CodeListEditForm::loadItem() {
    auto* listForm = ctx_.forms.find<CodeListGridForm>(list_.listForm);
    if (!listForm || !listForm->hasCurrentItem()) {
        close();  // the popup offers no item to an empty list
        return false;
    }
    Grid& grid = listForm->grid;
    // Column 1 holds the item name, so currentText reads the name and not the empty spacer column.
    grid.setCol(1);
    const QString cell = grid.currentText();
    // The row the user chose, while it still holds the item; else the
    // lookup by text, which also finds items that differ only in letter
    // case: an exact match first.
    Rows rows = ctx_.st.db->query(
        QStringLiteral("SELECT rowid AS rid, * FROM %1 WHERE rowid = ? AND trim(%2) = ? COLLATE BINARY")
            .arg(list_.table, list_.field),
        {listForm->rowIdAt(grid.row()), trim(cell)});
    // The fallback finds the text under the CZ collation, with an exact binary match sorted first
    // and then the lowest rowid; for a cell "Sklad" with "SKLAD" at rowid 2 and "Sklad" at rowid
    // 5, rowid 5 wins.
    if (rows.isEmpty())
        rows = ctx_.st.db->query(QStringLiteral("SELECT rowid AS rid, * FROM %1 WHERE trim(%2) = ? COLLATE CZ "
                                                "ORDER BY trim(%2) = ? COLLATE BINARY DESC, rowid")
                                     .arg(list_.table, list_.field),
                                 {trim(cell), trim(cell)});
    if (rows.isEmpty()) {
        // Deleted or renamed by another copy since the list was read.
        ctx_.dialogs.inform(QStringLiteral("Vybraná položka již v číselníku neexistuje !"), list_.captionStem,
                            Icon::Exclamation);
        close();
        return false;
    }
    txtPolozka.setText(rows.text(0, list_.field));
    stbPolozka.setPanelWidth(1, list_.panel1);
    stbPolozka.setPanelWidth(2, list_.panel2);
    stbPolozka.setPanelText(1, auditText(QStringLiteral("Založil:"), rows.value(0, QStringLiteral("nuzivatel")),
                                         rows.value(0, QStringLiteral("ndatum"))));
    stbPolozka.setPanelText(2, auditText(QStringLiteral("Poslední úprava:"), rows.value(0, QStringLiteral("muzivatel")),
                                         rows.value(0, QStringLiteral("mdatum"))));
    // The original text is kept exactly as the cell showed it, and the row id comes from column 0,
    // the rid alias.
    puvodniPolozka_ = cell;
    rowId_ = rows.value(0, 0).toLongLong();
    return true;
}

void CodeListEditForm::activate() {
    if (list_.focusOnActivate) txtPolozka.setFocus();
}

void CodeListEditForm::cmdUlozit_Click() {
    // Unchanged, Saved and Failed close the window. Duplicate and Blank put the focus back in the
    // text box for a retry. Every other outcome leaves the window exactly as it is.
    switch (saveCodeListItem(ctx_, list_, {action_, puvodniPolozka_, rowId_, txtPolozka.text()})) {
        case SaveOutcome::Unchanged:
        case SaveOutcome::Saved:
        case SaveOutcome::Failed:
            close();
            break;
        case SaveOutcome::Duplicate:
        case SaveOutcome::Blank:
            txtPolozka.setFocus(true);
            break;
        case SaveOutcome::InUse:
        case SaveOutcome::Declined:
        case SaveOutcome::NotAllowed:
        case SaveOutcome::EngineError:
            break;
    }
}

void CodeListEditForm::cmdStorno_Click() { close(); }

}  // namespace zrv
