// Dates on screen are dd.mm.yyyy; an empty date box shows the mask
// "__.__.____". In the database a date is ISO text (yyyy-MM-dd) or NULL.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace zrv {

inline const QString kEmptyDateMask = QStringLiteral("__.__.____");

// "05.03.2002"; the empty text for a null date.
QString formatDate(const QDate& date);
// The date shown in a date box: formatDate, or the empty mask.
QString dateBoxText(const QDate& date);
// A typed dd.mm.yyyy text; a null date when empty, the mask or invalid.
QDate parseDate(const QString& text);
// True when a date box's text holds no digit at all (no date typed).
bool isEmptyDateText(const QString& text);

// Day, month and year of a date box's text "dd.mm.yyyy": the value of the
// leading digits of characters 1-2, 4-5 and 7-10, 0 where a piece begins
// with no digit.
struct DateParts {
    int16_t day = 0;
    int16_t month = 0;
    int16_t year = 0;
};
DateParts dateBoxParts(const QString& boxText);

// The dates a date box can take from the calendar: the years 1753 to 9999.
QDate firstBoxDate();
QDate lastBoxDate();
// The date that three values form within that range; null when they form none.
QDate dateOfParts(const DateParts& parts);

// The check of a date box when it loses the focus, as the calendar makes it:
// valid when the text is the empty mask or names a real date; `date` is what
// the box's date variable takes (null for none or an invalid text).
struct DateBoxCheck {
    bool valid;
    QDate date;
};
DateBoxCheck checkDateBoxText(const QString& boxText);

// The date a save accepts from a date box: a real dd.mm.yyyy date of the
// years 1900 to 2100; null for anything else, the empty mask included.
QDate parseSaveDate(const QString& boxText);

// Stored form: ISO text or NULL.
QVariant toDbDate(const QDate& date);
QDate fromDbDate(const QVariant& value);

}  // namespace zrv
