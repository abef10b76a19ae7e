// A month calendar holding one date or none. Day, month and year are set one
// by one; after all three the calendar holds the date they form, nothing for
// 0, 0, 0, and nothing for any other three values, so that reading back an
// invalid date always differs from what was set. Years 1753 to 9999.
#pragma once

#include "common/Controls.h"
#include "common/Dates.h"

#include <QDate>
#include <cstdint>

namespace zrv {

class MonthCalendar : public Control {
    Q_OBJECT
public:
    using Parts = DateParts;

    using Control::Control;
    int16_t day() const { return int16_t(value_.isValid() ? value_.day() : 0); }
    int16_t month() const { return int16_t(value_.isValid() ? value_.month() : 0); }
    int16_t year() const { return int16_t(value_.isValid() ? value_.year() : 0); }
    void setDay(int16_t d);
    void setMonth(int16_t m);
    void setYear(int16_t y);
    void setParts(const Parts& p);
    // The held date; null when none.
    QDate value() const { return value_; }

    // A pick: the user chose a day (a null date: none).
    std::function<void()> onClick;
    void userPick(const QDate& date);

private:
    void apply();
    Parts set_;
    QDate value_;
};

}  // namespace zrv
