/*
 * Converts dates between the dd.MM.yyyy text shown on screen, the masked text of a date box and
 * the ISO text stored in the database. A box's text goes through dateBoxParts, which reads each
 * field's leading digits, then dateOfParts, which accepts only a real date from 1753 to 9999;
 * checkDateBoxText joins these for a box losing focus. parseSaveDate applies the narrower 1900 to
 * 2100 range that a save accepts.
 */
#include "common/Dates.h"

namespace zrv {

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString dateBoxText(const QDate& date) { return date.isValid() ? formatDate(date) : kEmptyDateMask; }

QDate parseDate(const QString& text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy")); }

bool isEmptyDateText(const QString& text) {
    for (QChar c : text)
        if (c.isDigit()) return false;
    return true;
}

DateParts dateBoxParts(const QString& boxText) {
    const auto leading = [&boxText](int from, int length) {
        int value = 0;
        for (const QChar c : boxText.mid(from, length)) {
            // Reading stops at the first non-digit, so a field "3_" gives 3 and "__" gives 0;
            // "05.3_.2002" gives day 5, month 3, year 2002.
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
            value = value * 10 + (c.unicode() - '0');
        }
        // At most four digits are read, so 9999 is the largest value and it fits in int16_t.
        return int16_t(value);
    };
    return {leading(0, 2), leading(3, 2), leading(6, 4)};
}

QDate firstBoxDate() { return QDate(1753, 1, 1); }
QDate lastBoxDate() { return QDate(9999, 12, 31); }

QDate dateOfParts(const DateParts& p) {
    const QDate d(p.year, p.month, p.day);
    return d.isValid() && d >= firstBoxDate() && d <= lastBoxDate() ? d : QDate();
}

DateBoxCheck checkDateBoxText(const QString& boxText) {
    const DateParts p = dateBoxParts(boxText);
    const QDate d = dateOfParts(p);
    // All three fields at zero, as in the mask "__.__.____" or "00.00.0000", counts as no date:
    // valid, with a null date.
    const bool none = p.day == 0 && p.month == 0 && p.year == 0;
    return {none || d.isValid(), d};
}

QDate parseSaveDate(const QString& boxText) {
    const QDate d = QDate::fromString(boxText, QStringLiteral("dd.MM.yyyy"));
    // A well-formed date outside the range, such as "31.12.1899", still gives null.
    return d.isValid() && d.year() >= 1900 && d.year() <= 2100 ? d : QDate();
}

QVariant toDbDate(const QDate& date) { return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(); }

QDate fromDbDate(const QVariant& value) {
    if (value.isNull()) return QDate();
    // left(10) keeps the "yyyy-MM-dd" part of a value that carries a time, so
    // "2002-03-05T00:00:00" reads as 5 March 2002.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

}  // namespace zrv
