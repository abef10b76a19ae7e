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

QDate parseSaveDate(const QString& boxText) {
    const QDate d = QDate::fromString(boxText, QStringLiteral("dd.MM.yyyy"));
    return d.isValid() && d.year() >= 1900 && d.year() <= 2100 ? d : QDate();
}

QVariant toDbDate(const QDate& date) { return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(); }

QDate fromDbDate(const QVariant& value) {
    if (value.isNull()) return QDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

}  // namespace zrv
