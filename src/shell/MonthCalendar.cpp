#include "shell/MonthCalendar.h"

#include "common/Dates.h"

namespace zrv {

void MonthCalendar::setDay(int16_t d) {
    set_.day = d;
    apply();
}

void MonthCalendar::setMonth(int16_t m) {
    set_.month = m;
    apply();
}

void MonthCalendar::setYear(int16_t y) {
    set_.year = y;
    apply();
}

void MonthCalendar::setParts(const Parts& p) {
    set_ = p;
    apply();
}

void MonthCalendar::apply() { set(value_, dateOf(set_)); }

void MonthCalendar::userPick(const QDate& date) {
    const bool inRange = date.isValid() && date >= minimumDate() && date <= maximumDate();
    set_ = inRange ? Parts{int16_t(date.day()), int16_t(date.month()), int16_t(date.year())} : Parts{};
    apply();
    if (onClick) onClick();
}

QDate MonthCalendar::dateOf(const Parts& p) {
    const QDate d(p.year, p.month, p.day);
    return d.isValid() && d >= minimumDate() && d <= maximumDate() ? d : QDate();
}

MonthCalendar::Parts MonthCalendar::partsOf(const QString& boxText) {
    const auto leading = [&boxText](int from, int length) {
        int value = 0;
        for (const QChar c : boxText.mid(from, length)) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
            value = value * 10 + (c.unicode() - '0');
        }
        return int16_t(value);
    };
    return {leading(0, 2), leading(3, 2), leading(6, 4)};
}

QString MonthCalendar::boxText(const QDate& date) {
    if (!date.isValid()) return kEmptyDateMask;
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

DateBoxCheck checkDateBoxText(const QString& boxText) {
    const MonthCalendar::Parts p = MonthCalendar::partsOf(boxText);
    const QDate d = MonthCalendar::dateOf(p);
    const bool none = p.day == 0 && p.month == 0 && p.year == 0;
    return {none || d.isValid(), d};
}

}  // namespace zrv
