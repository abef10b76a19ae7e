/*
 * Works one partial task of the record window's kvarel for the action read from the shared state.
 * load closes the window when there is no action or no record window, and for any action but Novy
 * loads the task at the record window's grid row. cmdUlozit_Click checks the right and the date,
 * then tests, writes and commits inside one write transaction. Messages come only after the lock
 * is given up. The date box and its calendar keep ctx_.st.DatumDilci set to the last valid date.
 * The closed_ flag stops the date check once the window is unloading.
 */
#include "register/frmUkoly.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "register/record/frmKvarely.h"
#include "security/CurrentRights.h"
#include "shell/frmKalendar.h"

namespace zrv {

frmUkoly::frmUkoly(Context& ctx) : Form(kName), ctx_(ctx) {
    setCaption(QStringLiteral("Dílčí úkoly"));
    txtUkol.setMaxLength(250);
    txtZodpovida.setMaxLength(20);
    lblTermin.setCaption(QStringLiteral("Termín :"));
    lblZodpovida.setCaption(QStringLiteral("Zodpovida :"));
    cmdUlozit.setCaption(QStringLiteral("Uložit"));
    cmdStorno.setCaption(QStringLiteral("Storno"));
    cmdUlozit.onClick = [this] { cmdUlozit_Click(); };
    cmdStorno.onClick = [this] { cmdStorno_Click(); };
    lblTermin.onClick = [this] { lblTermin_Click(); };
    medTermin.onLostFocus = [this] { medTermin_LostFocus(); };
    // The task belongs to the record window's kvarel: it goes with it.
    connect(&ctx_.forms, &FormRegistry::formUnloaded, this, [this](Form* f) {
        // The name test means only the record window's unload closes this one. Any other window's
        // unload is ignored.
        if (f != this && f->name() == frmKvarely::kName) close();
    });
}

void frmUkoly::load() {
    setSize(6225, 4545);
    // An unknown action gives no look, so the window closes at once.
    action_ = windowAction(ctx_.st.UkolAkce);
    const ActionLook* look = actionLook(action_);
    if (!look || !ctx_.forms.isLoaded(frmKvarely::kName)) {
        close();
        return;
    }
    setCaption(QStringLiteral("Dílčí úkoly") + QString::fromUtf8(look->captionSuffix));
    // An action with no button text gets no save button, which leaves the window for viewing only.
    if (look->button)
        cmdUlozit.setCaption(QString::fromUtf8(look->button));
    else
        cmdUlozit.setVisible(false);
    // A failed loadTask has already closed the window, so nothing is locked or focused.
    if (action_ != WindowAction::Novy && !loadTask()) return;
    if (readOnly()) {
        txtUkol.setLocked(true);
        txtZodpovida.setLocked(true);
        medTermin.setEnabled(false);
    }
    txtUkol.setFocus();
}

bool frmUkoly::readOnly() const { return isReadOnly(action_); }

std::optional<qint64> frmUkoly::tasksNumber() const {
    const auto* record = ctx_.forms.find<frmKvarely>(frmKvarely::kName);
    // With a record window its number is used, which may be none. Without one, the shared KvarId
    // is used.
    return record ? record->tasksNumber() : std::optional<qint64>(ctx_.st.KvarId);
}

bool frmUkoly::loadTask() {
    Form* record = ctx_.forms.find(frmKvarely::kName);
    auto* grid = record ? qobject_cast<Grid*>(record->control(QStringLiteral("grdUkoly"))) : nullptr;
    const std::optional<qint64> number = tasksNumber();
    Rows rows;
    // The task is identified by the text in column 3 of the grid's current row. Row 0 is never
    // taken.
    if (grid && grid->row() >= 1 && number) {
        grid->setCol(3);
        const QString text = trim(grid->currentText());
        // An exact match first; the lookup itself ignores letter case.
        rows = ctx_.st.db->query(
            QStringLiteral("SELECT rowid AS rid, ukol, termin, zodpovida FROM ukoly WHERE id_kvarelu = ? AND ukol = ? "
                           "ORDER BY ukol = ? COLLATE BINARY DESC, rowid LIMIT 1"),
            {*number, text, text});
    }
    // A missing grid, a missing number and no matching row all end here alike.
    if (rows.isEmpty()) {
        // No task row, or another copy removed the task meanwhile.
        ctx_.dialogs.inform(QStringLiteral("Vybraný dílčí úkol neexistuje !"), QStringLiteral("Dílčí úkoly"),
                            Icon::Exclamation);
        close();
        return false;
    }
    // The row number and the exact stored text are kept. The update and the delete match both, so
    // they touch this row only while its text is unchanged.
    rowId_ = rows.value(0, 0).toLongLong();
    storedText_ = rows.text(0, QStringLiteral("ukol"));
    txtUkol.setText(storedText_);
    // The shared date starts as the loaded date, as it later follows each valid typed date.
    const QDate termin = fromDbDate(rows.value(0, QStringLiteral("termin")));
    medTermin.setText(dateBoxText(termin));
    ctx_.st.DatumDilci = termin;
    txtZodpovida.setText(rows.text(0, QStringLiteral("zodpovida")));
    return true;
}

void frmUkoly::refuseDate() {
    ctx_.dialogs.inform(QStringLiteral("Zadejte datum ve tvaru DD.MM.RRRR !"), QStringLiteral("Datum"),
                        Icon::Exclamation);
    medTermin.setFocus();
}

void frmUkoly::unload() {
    // Closing, however it was asked for, discards what was typed: the date
    // box losing the focus as the window goes is checked no more.
    closed_ = true;
}

void frmUkoly::medTermin_LostFocus() {
    if (closed_) return;
    // When the text is no valid date, any calendar that is still open is closed before the refusal
    // takes the focus back.
    const DateBoxCheck check = checkDateBoxText(medTermin.text());
    if (!check.valid) {
        ctx_.forms.unload(frmKalendar::kName);
        refuseDate();
        return;
    }
    ctx_.st.DatumDilci = check.date;
}

void frmUkoly::lblTermin_Click() {
    // A box that cannot be changed takes no pick either.
    if (!medTermin.enabled()) return;
    openCalendar(ctx_, QStringLiteral("dilci"), medTermin.text(), false);
}

void frmUkoly::cmdUlozit_Click() {
    AppState& st = ctx_.st;
    const Message noRight{QStringLiteral("Nemáte oprávnění měnit dílčí úkoly !"), QStringLiteral("Dílčí úkoly"),
                          Icon::Exclamation, Buttons::Ok, std::nullopt};
    if (requireRight(st, ctx_.dialogs, Right::ModifyTasks, noRight) != RightCheck::Granted) return;
    // The date the box shows is the one written, whether or not it has lost
    // the focus since it was typed.
    const QDate termin = parseSaveDate(medTermin.text());
    // Nothing is written for an unreadable date, and the window stays open.
    if (!termin.isValid()) return refuseDate();
    st.DatumDilci = termin;

    const QString ukol = trim(txtUkol.text());
    const QString zodpovida = trim(txtZodpovida.text());
    // These are set inside the transaction and read after it, so the messages wait until the lock
    // is released.
    int changed = 0;
    bool duplicate = false;
    auto* record = ctx_.forms.find<frmKvarely>(frmKvarely::kName);
    PendingTasks* pending = record ? record->pendingTasks() : nullptr;
    std::optional<qint64> number = tasksNumber();
    try {
        Database& db = *st.db;
        const bool granted = writeWithRight(st, Right::ModifyTasks, [&](Database::Transaction& t) {
            // The tasks under the number are the record window's kvarel's only
            // while that kvarel stands there; otherwise no row is changed.
            const bool held = !record || record->holdsLoadedKvarel(db);
            // A new kvarel's task waits under the number its window holds, or
            // under one claimed now, inside this transaction.
            if (held && pending && action_ == WindowAction::Novy) number = pending->forInsert(db);
            // Only a new task, or an edit whose trimmed text differs from the stored one, is
            // tested. For example, stored "Audit " with typed "Audit" compares equal, so the count
            // is skipped, because it would find the row itself.
            const bool test =
                held && number &&
                (action_ == WindowAction::Novy || (action_ == WindowAction::Upravit && ukol != trim(storedText_)));
            // The message waits until the lock is given up.
            duplicate =
                test && db.scalar(QStringLiteral("SELECT count(*) FROM ukoly WHERE id_kvarelu = ? AND ukol = ?"),
                                  {*number, ukol})
                                .toInt() != 0;
            // A Vymazat action is never tested for duplicates, so duplicate stays false for it.
            if (held && number && !duplicate) {
                if (action_ == WindowAction::Novy)
                    changed = db.execute(
                        QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) VALUES (?, ?, ?, ?)"),
                        {*number, toDbDate(termin), zodpovida, ukol});
                else if (action_ == WindowAction::Upravit)
                    changed =
                        db.execute(QStringLiteral("UPDATE ukoly SET termin = ?, zodpovida = ?, ukol = ? "
                                                  "WHERE rowid = ? AND id_kvarelu = ? AND ukol = ? COLLATE BINARY"),
                                   {toDbDate(termin), zodpovida, ukol, rowId_, *number, storedText_});
                else if (action_ == WindowAction::Vymazat)
                    changed = db.execute(
                        QStringLiteral(
                            "DELETE FROM ukoly WHERE rowid = ? AND id_kvarelu = ? AND ukol = ? COLLATE BINARY"),
                        {rowId_, *number, storedText_});
            }
            // The transaction is committed only when exactly one row changed.
            if (changed == 1) {
                // The pending number to keep is worked out before the commit and handed over after
                // it, so the holder takes it only once the write has been committed.
                const std::optional<qint64> kept = pending ? pending->afterWrite(db, *number) : std::nullopt;
                t.commit();
                if (pending) pending->hold(kept);
            }
        });
        // A refused right commits nothing and keeps the window open.
        if (!granted) {
            ctx_.dialogs.message(noRight);
            return;
        }
    } catch (const DbError& e) {
        showFailure(ctx_.dialogs, e, QStringLiteral("Dílčí úkoly"), QStringLiteral("Dílčí úkol se nepodařilo uložit"));
        return;
    }
    // On a duplicate the window stays open with the focus on the task text.
    if (duplicate) {
        ctx_.dialogs.inform(QStringLiteral("Tento úkol již existuje !"), QStringLiteral("středisko"),
                            Icon::Exclamation);
        txtUkol.setFocus(true);
        return;
    }
    // Zero changed rows, from a vanished row, a kvarel no longer held or no number, is reported,
    // and the window then closes anyway.
    if (changed != 1) showRowFailure(ctx_.dialogs, 0);
    close();
}

void frmUkoly::cmdStorno_Click() { close(); }

}  // namespace zrv
