#include "register/record/KvarelNumber.h"

#include "common/Database.h"
#include "common/Dialogs.h"

namespace zrv {

std::optional<int> nextKvarelNumber(Database& db) {
    const QVariant max = db.scalar(QStringLiteral("SELECT max(id) FROM kvarely"));
    if (max.isNull()) return 1;
    if (max.toInt() >= kMaxKvarelId) return std::nullopt;
    return max.toInt() + 1;
}

void tellRegisterFull(Dialogs& dialogs, const QString& title) {
    dialogs.inform(QStringLiteral("Registr kvarelů je plný: kvarel s číslem vyšším než 32767 nelze založit !"), title,
                   Icon::Exclamation);
}

}  // namespace zrv
