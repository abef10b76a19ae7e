// A month calendar holding one date or none. Day, month and year are set one
// by one; after all three the calendar holds the date they form, nothing for
// 0, 0, 0, and nothing for any other three values, so that reading back an
// invalid date always differs from what was set. Years 1753 to 9999.
#pragma once

#include "common/Controls.h"

#include <QDate>
#include <cstdint>

namespace zrv {

class MonthCalendar : public Control {
    Q_OBJECT
public:
    struct Parts {
        int16_t day = 0;
        int16_t month = 0;
        int16_t year = 0;
    };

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

    static QDate minimumDate() { return QDate(1753, 1, 1); }
    static QDate maximumDate() { return QDate(9999, 12, 31); }
    // The date that three values form; null when they form none.
    static QDate dateOf(const Parts& p);
    // Day, month and year of a date box's text "dd.mm.yyyy": the value of the
    // leading digits of characters 1-2, 4-5 and 7-10, 0 where a piece begins
    // with no digit.
    static Parts partsOf(const QString& boxText);
    // The text a date box shows for the held date: "05.03.2002", or the
    // empty mask "__.__.____" for none.
    static QString boxText(const QDate& date);

private:
    void apply();
    Parts set_;
    QDate value_;
};

// The check of a date box when it loses the focus, as the calendar makes it:
// valid when the text is the empty mask or names a real date; `date` is what
// the box's date variable takes (null for none or an invalid text).
struct DateBoxCheck {
    bool valid;
    QDate date;
};
DateBoxCheck checkDateBoxText(const QString& boxText);

}  // namespace zrv
