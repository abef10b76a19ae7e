/*
 * Turns a stored value into a cell for both the formatted and the data sheets. The field name
 * picks the kind, and fieldCell maps the value by that kind; fieldText keeps only the cell's text.
 */
#include "export/FieldText.h"

#include "common/Database.h"
#include "common/Dates.h"

#include <charconv>
#include <cstdlib>

namespace zrv {

FieldKind fieldKind(const QString& field) {
    // Any field not named here is treated as Text.
    if (field == QLatin1String("klasifikace")) return FieldKind::Single;
    if (field == QLatin1String("vazba")) return FieldKind::YesNo;
    if (field == QLatin1String("termin") || field == QLatin1String("splneno")) return FieldKind::Date;
    return FieldKind::Text;
}

QString withoutCarriageReturns(const QString& text) {
    // A text without carriage returns is returned without a copy being made.
    if (!text.contains(QLatin1Char('\r'))) return text;
    QString out = text;
    out.remove(QLatin1Char('\r'));
    return out;
}

namespace {

// The shortest text that reads back as the same single-precision value:
// 2.1f is 2.0999999..., which is shown, and stored, as 2.1.
CellValue singleCell(float f) {
    char buf[32];
    // With no precision given, to_chars writes the shortest digits that read back as the same
    // float. strtod then turns those digits into the double that is stored.
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    const std::string digits(buf, res.ptr);
    return CellValue::ofNumber(std::strtod(digits.c_str(), nullptr), QString::fromLatin1(digits));
}

}  // namespace

CellValue fieldCell(const QVariant& value, FieldKind kind) {
    // Null gives the blank for every kind, the yes/no kind included.
    if (value.isNull()) return CellValue::ofText(QStringLiteral(" "));
    switch (kind) {
        case FieldKind::Single:
            return singleCell(value.toFloat());
        case FieldKind::YesNo:
            return CellValue::ofText(fromDbBool(value) ? QStringLiteral("Ano") : QStringLiteral("Ne"));
        case FieldKind::Date: {
            const QDate d = fromDbDate(value);
            // A value that does not read as a date gets the same blank as Null.
            if (!d.isValid()) return CellValue::ofText(QStringLiteral(" "));
            return CellValue::ofDate(d, formatDate(d));
        }
        case FieldKind::Text:
            break;
    }
    return CellValue::ofText(withoutCarriageReturns(value.toString()));
}

QString fieldText(const QVariant& value, FieldKind kind) { return fieldCell(value, kind).text; }

}  // namespace zrv
