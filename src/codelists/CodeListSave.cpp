#include "codelists/CodeListSave.h"

#include "common/Context.h"
#include "common/Database.h"
#include "common/Dialogs.h"
#include "common/FailureMessages.h"
#include "common/Text.h"
#include "security/CurrentRights.h"
#include "shell/ObnovStavNastaveni.h"

#include <QDate>
#include <optional>

namespace zrv {

namespace {

Message refusal(const CodeList& l) {
    return {QStringLiteral("Nemáte oprávnění měnit tento číselník !"), l.renameTitle, Icon::Exclamation, Buttons::Ok,
            std::nullopt};
}

// SQL identifiers below come from the descriptor; every value is bound.
class ItemSave {
public:
    ItemSave(Context& ctx, const CodeList& l, const SaveRequest& r)
        : ctx_(ctx), l_(l), r_(r), db_(*ctx.st.db), text_(trim(r.text)), puv_(trim(r.puvodniPolozka)) {}

    SaveOutcome run() {
        const bool isDelete = r_.action == WindowAction::Vymazat;
        if (!isDelete && puv_ == text_) return SaveOutcome::Unchanged;
        if (r_.action != WindowAction::Novy && r_.action != WindowAction::Upravit && !isDelete)
            return SaveOutcome::Unchanged;
        switch (requireRight(ctx_.st, ctx_.dialogs, l_.modifyRight, refusal(l_))) {
            case RightCheck::Granted:
                break;
            case RightCheck::Refused:
                return SaveOutcome::NotAllowed;
            case RightCheck::Failed:
                return SaveOutcome::EngineError;
        }
        // A blank rename would wipe the item from every kvarel before the
        // item's own change fails.
        if (!isDelete && text_.isEmpty()) {
            warn(QStringLiteral("Položka nesmí být prázdná !"), l_.renameTitle);
            return SaveOutcome::Blank;
        }
        // The tests run in the write transaction of the change they guard, so
        // no other copy can add the same item or a user of it in between. The
        // lock is let go while the user answers the rename question; the
        // tests then run again, and a changed outcome gets its own message.
        bool agreed = false;
        std::optional<SaveOutcome> ended;
        while (!ended) {
            const bool granted = writeWithRight(ctx_.st, l_.modifyRight,
                                                [&](Database::Transaction& tx) { ended = attempt(tx, agreed); });
            if (!granted) {
                ctx_.dialogs.message(refusal(l_));
                return SaveOutcome::NotAllowed;
            }
        }
        if (*ended != SaveOutcome::Saved) return *ended;
        ctx_.st.NastCis = QStringLiteral("nedefinované");
        ObnovStavNastaveni(ctx_);
        return SaveOutcome::Saved;
    }

private:
    // One pass of the tests and the change inside `tx`: how the save ended,
    // or none when the rename question was just agreed to and the tests run
    // again.
    std::optional<SaveOutcome> attempt(Database::Transaction& tx, bool& agreed) {
        const bool isDelete = r_.action == WindowAction::Vymazat;
        if (!isDelete && isDuplicate()) {
            tx.rollback();
            warn(l_.duplicateText, l_.duplicateTitle);
            return SaveOutcome::Duplicate;
        }
        if (isDelete && usageCount(text_) != 0) {
            tx.rollback();
            warn(l_.refusalText, l_.refusalTitle);
            return SaveOutcome::InUse;
        }
        const bool used = r_.action == WindowAction::Upravit && usageCount(puv_) != 0;
        if (used && !agreed) {
            tx.rollback();
            const Answer a =
                ctx_.dialogs.message({l_.renameText, l_.renameTitle, Icon::Question, Buttons::YesNo, std::nullopt});
            if (a != Answer::Yes) return SaveOutcome::Declined;
            agreed = true;
            return std::nullopt;
        }
        // The cascade and the item's own change are kept together only
        // when the change altered exactly the one row.
        if (change(used) != 1) {
            tx.rollback();
            showRowFailure(ctx_.dialogs, 0);
            return SaveOutcome::Failed;
        }
        tx.commit();
        return SaveOutcome::Saved;
    }

    void warn(const QString& text, const QString& title) { ctx_.dialogs.inform(text, title, Icon::Exclamation); }

    // The engine's comparison finds the item whatever its letter case; only an
    // item of exactly the new text is a duplicate.
    bool isDuplicate() {
        const Rows rows = db_.query(
            QStringLiteral("SELECT %1 FROM %2 WHERE trim(%1) = ? COLLATE CZ").arg(l_.field, l_.table), {text_});
        for (int i = 0; i < rows.count(); ++i)
            if (trim(rows.value(i, 0).toString()) == text_) return true;
        return false;
    }

    // Rows of the usage table that hold the item. While another item of the
    // list differs from it only in letter case, only exact copies are counted
    // and rewritten, so that the other item's kvarely stay as they are.
    QString usageMatch() {
        const QVariant others =
            db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE trim(%2) = ? COLLATE CZ AND rowid <> ?")
                           .arg(l_.table, l_.field),
                       {r_.action == WindowAction::Vymazat ? text_ : puv_, r_.rowId});
        return others.toLongLong() > 0 ? QStringLiteral("trim(%1) = ? COLLATE BINARY").arg(l_.usageField)
                                       : QStringLiteral("trim(%1) = ? COLLATE CZ").arg(l_.usageField);
    }

    qint64 usageCount(const QString& item) {
        return db_.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(l_.usageTable, usageMatch()), {item})
            .toLongLong();
    }

    // The rename cascade and the item's own change, inside the caller's
    // transaction; returns the rows the item's change altered.
    int change(bool cascade) {
        if (cascade)
            db_.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(l_.usageTable, l_.usageField, usageMatch()),
                        {text_, puv_});
        const QString user = trim(ctx_.st.AktUzivatel);
        const QDate today = QDate::currentDate();
        int changed = 0;
        if (r_.action == WindowAction::Novy) {
            changed = db_.execute(
                QStringLiteral("INSERT INTO %1 (%2, nuzivatel, ndatum) VALUES (?, ?, ?)").arg(l_.table, l_.field),
                {text_, user, today});
        } else if (r_.action == WindowAction::Upravit) {
            // Only the row opened, and only while it still holds the item.
            changed = db_.execute(QStringLiteral("UPDATE %1 SET %2 = ?, muzivatel = ?, mdatum = ? "
                                                 "WHERE rowid = ? AND trim(%2) = ? COLLATE CZ")
                                      .arg(l_.table, l_.field),
                                  {text_, user, today, r_.rowId, puv_});
        } else {
            changed = db_.execute(
                QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND trim(%2) = ? COLLATE CZ").arg(l_.table, l_.field),
                {r_.rowId, text_});
        }
        return changed;
    }

    Context& ctx_;
    const CodeList& l_;
    const SaveRequest& r_;
    Database& db_;
    const QString text_;
    const QString puv_;
};

}  // namespace

SaveOutcome saveCodeListItem(Context& ctx, const CodeList& list, const SaveRequest& request) {
    try {
        if (!ctx.st.db) {  // no file open, nobody logged in
            ctx.dialogs.message(refusal(list));
            return SaveOutcome::NotAllowed;
        }
        return ItemSave(ctx, list, request).run();
    } catch (const DbError& e) {
        // Whatever ran in the transaction was rolled back; the window stays
        // open with what the user typed.
        showEngineFailure(ctx.dialogs, e);
        return SaveOutcome::EngineError;
    }
}

}  // namespace zrv
