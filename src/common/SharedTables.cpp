#include "common/SharedTables.h"

#include <array>

namespace zrv {

std::span<const FieldCaption> fieldCaptions() {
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

QString fieldForCaption(const QString& caption) {
    for (const auto& c : fieldCaptions())
        if (c.caption == caption) return c.field;
    return QString();
}

std::span<const FilterChoice> filterChoices() {
    // Booleans are stored as -1 (true) and 0 (false).
    static const std::array<FilterChoice, 5> table{{
        {QStringLiteral("Vše"), QString()},
        {QStringLiteral("Splněné kvarely"), QStringLiteral("where splneno is not null")},
        {QStringLiteral("Významné kvarely"), QStringLiteral("where vazba=-1 or klasifikace>=?")},
        {QStringLiteral("Programy"), QStringLiteral("where cil<>''")},
        {QStringLiteral("Vazba"), QStringLiteral("where vazba=-1")},
    }};
    return table;
}

}  // namespace zrv
