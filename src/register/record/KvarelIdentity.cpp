// Whether the row under a kvarel's number is still the kvarel a record window
// loaded. Numbers are given again (a new kvarel takes the largest plus one),
// so the row must have the row number the window loaded, which the file
// never gives twice. A row written into the file directly may get a deleted
// row's number again, so the row is judged by what it holds as well: the
// creation stamp, which no update writes; the change stamp, which every edit
// writes and nothing clears; and, for a kvarel nobody has edited since it
// was created, the values that only an edit in the record window writes
// (code-list renames and recalculations change the others without a stamp).
#include "common/Database.h"
#include "register/record/frmKvarely.h"

namespace zrv {

namespace {

bool sameKvarel(const LoadedKvarel& loaded, const LoadedKvarel& now) {
    if (now.rowNumber != loaded.rowNumber) return false;
    if (now.nuzivatel != loaded.nuzivatel || now.ndatum != loaded.ndatum) return false;
    if (loaded.changeStamped && !now.changeStamped) return false;
    if (now.changeStamped) return true;
    for (QString LoadedKvarel::*value :
         {&LoadedKvarel::kvarel, &LoadedKvarel::cil, &LoadedKvarel::hodnota, &LoadedKvarel::vlastnik,
          &LoadedKvarel::termin, &LoadedKvarel::splneno, &LoadedKvarel::poznamky, &LoadedKvarel::dokumenty})
        if (now.*value != loaded.*value) return false;
    return now.vazba == loaded.vazba;
}

}  // namespace

bool frmKvarely::holdsLoadedKvarel(Database& db) const {
    if (action_ == WindowAction::Novy) return true;
    if (!hasKvarel_) return false;
    // Every row under the number must be it: a second kvarel there would
    // take the window's update or delete as well.
    const Rows rows =
        db.query(QStringLiteral("SELECT rowid, * FROM kvarely WHERE id = ? ORDER BY rowid"), {loaded_.id});
    if (rows.isEmpty()) return false;
    for (int r = 0; r < rows.count(); ++r)
        if (!sameKvarel(loaded_, readLoadedKvarel(rows, 0, r))) return false;
    return true;
}

}  // namespace zrv
