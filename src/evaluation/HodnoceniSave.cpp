#include "evaluation/HodnoceniSave.h"

#include "common/AppState.h"
#include "common/Database.h"
#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "evaluation/HodnoceniModel.h"
#include "evaluation/PrepocitatVse.h"
#include "security/CurrentRights.h"

#include <QLocale>
#include <QVariant>
#include <functional>

namespace zrv {

namespace {

using M = HodnoceniModel;

// The grade column of type position t (from 1); the name is ours, never input.
QString column(int t) { return QStringLiteral("hodnoceni%1").arg(t); }

// A coefficient the regional number conversion accepts and whose leading
// number ("." as the point) is not 0.
bool coefficientOk(const QString& text) {
    const QString t = trim(text);
    bool ok = false;
    QLocale().toDouble(t, &ok);
    return ok && leadingNumber(t) != 0;
}

bool lettersOk(const QString& abbreviation) {
    for (QChar c : abbreviation)
        if (c < u'A' || c > u'Z') return false;
    return true;
}

}  // namespace

std::optional<ScaleRefusal> checkScales(const HodnoceniModel& m) {
    struct Check {
        int row;
        std::function<bool(int t)> passes;
        const char* message;
    };
    const Check checks[] = {
        {M::kCoefficient, [&](int t) { return coefficientOk(m.text(M::cr(t, M::kCoefficient))); },
         "Koeficient důležitosti musí být číslo (1-99)"},
        {M::kAbbreviation, [&](int t) { return trim(m.text(M::cr(t, M::kAbbreviation))).size() == 3; },
         "Označení musí obsahovat tři písmena !"},
        {M::kAbbreviation, [&](int t) { return lettersOk(trim(m.text(M::cr(t, M::kAbbreviation)))); },
         "Označení musí obsahovat pouze písmena (bez interpunkce)!"},
        // Focus checks can be slipped past by a click on "Uložit".
        {M::kAbbreviation, [&](int t) { return !m.abbreviationRepeated(t); }, "Toto označení již existuje !!!"},
    };
    for (const Check& c : checks)
        for (int t = 1; t <= m.typeCount(); ++t)
            if (!c.passes(t)) return ScaleRefusal{t, M::cr(t, c.row), QString::fromUtf8(c.message)};
    return std::nullopt;
}

namespace {

// The 70 rows, the moved columns, the carried grade texts and the
// recalculation, inside the caller's transaction.
void writeRows(Database& db, const HodnoceniModel& m, const AppState& st, const QDate& today) {
    const QString blank = QStringLiteral(" ");
    db.execute(QStringLiteral("UPDATE hodnoceni SET popis = ?, typ = ?, muzivatel = ?, mdatum = NULL"),
               {blank, blank, blank});

    // Types in use take their boxes (trimmed) and tab names (as typed); the
    // free slots a blank.
    const QVariant day = toDbDate(today);
    Database::Prepared row(
        db, QStringLiteral("UPDATE hodnoceni SET popis = ?, typ = ?, muzivatel = ?, mdatum = ? WHERE cr = ?"));
    for (int t = 1; t <= M::kTypes; ++t) {
        const bool used = t <= m.typeCount();
        for (int j = 1; j <= M::kRows; ++j)
            row.execute({used ? trim(m.text(M::cr(t, j))) : blank, used ? m.tabs().at(t - 1) : blank, st.AktUzivatel,
                         day, M::cr(t, j)});
    }

    // Each removed type: the columns behind it move down one place; the last
    // keeps its texts.
    for (int n = 0; n < st.PocetOdebranych && n < st.OdebraneHodnoceni.size(); ++n) {
        const int c = st.OdebraneHodnoceni.at(n);
        QStringList moves;
        for (int k = qMax(c, 1); k < M::kTypes; ++k)
            moves << column(k) + QStringLiteral(" = ") + column(k + 1);
        if (!moves.isEmpty()) db.execute(QStringLiteral("UPDATE kvarely SET ") + moves.join(QStringLiteral(", ")));
    }

    // Changed grade texts: every old text of a column maps to its new one in
    // a single statement, matched as the engine compares (letter case
    // ignored); a grade that was empty when loaded carries nothing.
    for (int t = 1; t <= M::kTypes; ++t) {
        QString cases;
        QStringList where;
        Params caseParams;
        Params whereParams;
        for (int j = 1; j <= 5; ++j) {
            const QString old = trim(st.PuvodniPopis[t - 1][j]);
            const QString now = trim(m.text(M::cr(t, j)));
            if (old.isEmpty() || old == now) continue;
            cases += QStringLiteral(" WHEN %1 = ? COLLATE CZ THEN ?").arg(column(t));
            caseParams << old << now;
            where << QStringLiteral("%1 = ? COLLATE CZ").arg(column(t));
            whereParams << old;
        }
        if (where.isEmpty()) continue;
        db.execute(QStringLiteral("UPDATE kvarely SET %1 = CASE%2 ELSE %1 END WHERE %3")
                       .arg(column(t), cases, where.join(QStringLiteral(" OR "))),
                   caseParams + whereParams);
    }

    PrepocitatVse(db);
}

}  // namespace

bool writeScales(const AppState& st, Right right, const HodnoceniModel& m, const QDate& today) {
    return writeWithRight(st, right, [&](Database::Transaction& tx) {
        writeRows(*st.db, m, st, today);
        tx.commit();
    });
}

}  // namespace zrv
