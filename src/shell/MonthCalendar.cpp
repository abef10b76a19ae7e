/*
 * Each setter stores one part in set_ and recomputes the held date from all three parts through
 * apply. A user pick replaces all three parts at once and then calls onClick.
 */
#include "shell/MonthCalendar.h"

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

void MonthCalendar::apply() { set(value_, dateOfParts(set_)); }

void MonthCalendar::userPick(const QDate& date) {
    const bool inRange = date.isValid() && date >= firstBoxDate() && date <= lastBoxDate();
    // A date that is invalid or outside the first and last shown boxes resets the parts to their
    // default values.
    set_ = inRange ? Parts{int16_t(date.day()), int16_t(date.month()), int16_t(date.year())} : Parts{};
    apply();
    if (onClick) onClick();
}

}  // namespace zrv
