/*
 * Builds the caption table and the filter-choice table once, as function-local statics, and hands
 * them out as spans so callers walk them in their fixed order without copying. fieldForCaption and
 * KvarelFilter::fromCaption search these tables one entry at a time by exact caption. A
 * KvarelFilter turns its choice into a where clause with "?" marks, and params gives the values
 * for those marks. Both must therefore be read from the same filter.
 */
#include "common/SharedTables.h"

#include <array>

namespace zrv {

std::span<const FieldCaption> fieldCaptions() {
    // A caption and its column need not match in wording: "Významnost" maps to klasifikace and
    // "Zodpovídá" to vlastnik.
    static const std::array<FieldCaption, 15> table{{
        {QStringLiteral("Středisko"), QStringLiteral("stredisko")},
        {QStringLiteral("Činnost"), QStringLiteral("cinnost")},
        {QStringLiteral("Složka"), QStringLiteral("slozka")},
        {QStringLiteral("Kvarel"), QStringLiteral("kvarel")},
        {QStringLiteral("Dopad"), QStringLiteral("dopad")},
        {QStringLiteral("Monitoring"), QStringLiteral("monitoring")},
        {QStringLiteral("Vazba"), QStringLiteral("vazba")},
        {QStringLiteral("Významnost"), QStringLiteral("klasifikace")},
        {QStringLiteral("Cíl"), QStringLiteral("cil")},
        {QStringLiteral("Cílová hodnota"), QStringLiteral("hodnota")},
        {QStringLiteral("Termín"), QStringLiteral("termin")},
        {QStringLiteral("Zodpovídá"), QStringLiteral("vlastnik")},
        {QStringLiteral("Zdroje"), QStringLiteral("zdroje")},
        {QStringLiteral("Poznámky"), QStringLiteral("poznamky")},
        {QStringLiteral("Splněno"), QStringLiteral("splneno")},
    }};
    return table;
}

// The comparison is exact, so "Termín" gives "termin" while "termín" or " Termín" gives the empty
// text. If two captions were ever equal, the first in the table would win.
QString fieldForCaption(const QString& caption) {
    for (const auto& c : fieldCaptions())
        if (c.caption == caption) return c.field;
    return QString();
}

std::span<const FilterChoice> filterChoices() {
    using C = KvarelFilter::Choice;
    static const std::array<FilterChoice, 5> table{{
        {QStringLiteral("Vše"), C::Vse},
        {QStringLiteral("Splněné kvarely"), C::Splnene},
        {QStringLiteral("Významné kvarely"), C::Vyznamne},
        {QStringLiteral("Programy"), C::Programy},
        {QStringLiteral("Vazba"), C::Vazba},
    }};
    return table;
}

QString KvarelFilter::whereClause() const {
    // Booleans are stored as -1 (true) and 0 (false).
    switch (choice) {
        case Choice::Vse:
            return QString();
        case Choice::Splnene:
            return QStringLiteral("where splneno is not null");
        case Choice::Vyznamne:
            // The single "?" takes the threshold from params(). For example, with hranice 3 this
            // keeps rows whose vazba is -1 or whose klasifikace is 3 or more.
            return QStringLiteral("where vazba=-1 or klasifikace>=?");
        case Choice::Programy:
            return QStringLiteral("where cil<>''");
        case Choice::Vazba:
            return QStringLiteral("where vazba=-1");
    }
    // Reached only for a choice value outside the five enumerators; such a value gives no clause,
    // as "Vše" does.
    return QString();
}

QVector<QVariant> KvarelFilter::params() const {
    // Only "Významné kvarely" has a "?" mark, so every other choice binds nothing.
    if (choice == Choice::Vyznamne) return {QVariant(int(hranice))};
    return {};
}

std::optional<KvarelFilter> KvarelFilter::fromCaption(const QString& text, int16_t hranice) {
    // An empty text means "Vše" with a threshold of 0.
    if (text.isEmpty()) return KvarelFilter{};
    for (const auto& c : filterChoices())
        if (c.caption == text) return KvarelFilter{c.choice, c.choice == Choice::Vyznamne ? hranice : int16_t(0)};
    return std::nullopt;
}

}  // namespace zrv
