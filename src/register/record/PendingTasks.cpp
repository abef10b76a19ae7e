/*
 * Claims, holds and gives up the number under which a new kvarel's partial tasks wait in ukoly,
 * always above every kvarel number. forInsert gives the held number or a free one, afterWrite
 * tells whether tasks remain, and hold keeps that result once committed; moveTo or discard ends
 * the wait.
 */
#include "register/record/PendingTasks.h"

#include "common/Database.h"
#include "register/record/KvarelNumber.h"

namespace zrv {

namespace {

constexpr qint64 kFirstPendingNumber = qint64(kMaxKvarelId) + 1;
// The largest value of a Long column.
constexpr qint64 kMaxLong = 2147483647;

// The number after the largest one held, or where that is the Long's
// largest, the first number that no task holds.
std::optional<qint64> freeNumber(Database& db) {
    const QVariant max =
        db.scalar(QStringLiteral("SELECT max(id_kvarelu) FROM ukoly WHERE id_kvarelu >= ?"), {kFirstPendingNumber});
    // No waiting task yet: the first number above the kvarels.
    if (max.isNull()) return kFirstPendingNumber;
    if (max.toLongLong() < kMaxLong) return max.toLongLong() + 1;
    const Rows held =
        db.query(QStringLiteral("SELECT DISTINCT id_kvarelu FROM ukoly WHERE id_kvarelu >= ? ORDER BY id_kvarelu"),
                 {kFirstPendingNumber});
    qint64 next = kFirstPendingNumber;
    // Counts up while the held numbers run without a gap; held first, first+1, first+3 gives
    // first+2.
    for (int r = 0; r < held.count() && held.value(r, 0).toLongLong() == next; ++r)
        ++next;
    // Every number up to the Long's largest is held.
    if (next > kMaxLong) return std::nullopt;
    return next;
}

}  // namespace

std::optional<qint64> PendingTasks::forInsert(Database& db) const { return number_ ? number_ : freeNumber(db); }

std::optional<qint64> PendingTasks::afterWrite(Database& db, qint64 number) const {
    // No task left: the number is given up.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM ukoly WHERE id_kvarelu = ?"), {number}).toLongLong() == 0)
        return std::nullopt;
    return number;
}

void PendingTasks::moveTo(Database& db, int kvarel) const {
    if (!number_) return;
    db.execute(QStringLiteral("UPDATE ukoly SET id_kvarelu = ? WHERE id_kvarelu = ?"), {kvarel, *number_});
}

void PendingTasks::discard(Database& db) {
    if (!number_) return;
    Database::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM ukoly WHERE id_kvarelu = ?"), {*number_});
    tx.commit();
    // Reset only after the commit, so a failed delete keeps the number for the next try.
    number_.reset();
}

}  // namespace zrv
