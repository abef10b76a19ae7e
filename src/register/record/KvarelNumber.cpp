#include "register/record/KvarelNumber.h"

#include "common/Database.h"
#include "common/Dialogs.h"

#include <algorithm>
#include <limits>

namespace zrv {

namespace {

// The header field that remembers the highest row number given: a signed
// 32-bit integer.
constexpr qint64 kMaxRemembered = std::numeric_limits<qint32>::max();

qint64 rememberedRowNumber(Database& db) { return db.scalar(QStringLiteral("PRAGMA user_version")).toLongLong(); }

}  // namespace

std::optional<int> nextKvarelNumber(Database& db) {
    const QVariant max = db.scalar(QStringLiteral("SELECT max(id) FROM kvarely"));
    if (max.isNull()) return 1;
    if (max.toInt() >= kMaxKvarelId) return std::nullopt;
    return max.toInt() + 1;
}

std::optional<qint64> nextKvarelRowNumber(Database& db) {
    const qint64 stored = db.scalar(QStringLiteral("SELECT max(rowid) FROM kvarely")).toLongLong();
    const qint64 given = std::max(rememberedRowNumber(db), stored);
    if (given >= kMaxRemembered) return std::nullopt;
    return given + 1;
}

void rememberRowsOf(Database& db, int number) {
    // A row number past the field's range was never given here (a new row
    // would be refused first): remembering the range's end keeps it so.
    const qint64 largest =
        std::min(db.scalar(QStringLiteral("SELECT max(rowid) FROM kvarely WHERE id = ?"), {number}).toLongLong(),
                 kMaxRemembered);
    if (largest <= rememberedRowNumber(db)) return;
    // The pragma takes no bound value: this is an integer read from the file,
    // within the field's range.
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(largest));
}

void tellRegisterFull(Dialogs& dialogs, const QString& title) {
    dialogs.inform(QStringLiteral("Registr kvarelů je plný: kvarel s číslem vyšším než 32767 nelze založit !"), title,
                   Icon::Exclamation);
}

}  // namespace zrv
