// Dates on screen are dd.mm.yyyy; an empty date box shows the mask
// "__.__.____". In the database a date is ISO text (yyyy-MM-dd) or NULL.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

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

// The date a save accepts from a date box: a real dd.mm.yyyy date of the
// years 1900 to 2100; null for anything else, the empty mask included.
QDate parseSaveDate(const QString& boxText);

// Stored form: ISO text or NULL.
QVariant toDbDate(const QDate& date);
QDate fromDbDate(const QVariant& value);

}  // namespace zrv
