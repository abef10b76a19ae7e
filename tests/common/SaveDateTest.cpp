/*
 * Checks parseSaveDate against a table: only a real calendar date with a year from 1900 to 2100
 * gives that date, while impossible days, month 13, the underscore mask, zeros, a half-typed text
 * and the empty text all give a null QDate.
 */
#include "common/Dates.h"

#include <gtest/gtest.h>

namespace zrv {

TEST(SaveDate, RealDatesOfTheYears1900To2100Only) {
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"29.02.2004", QDate(2004, 2, 29)},
        {"29.02.2005", QDate()},
        {"31.04.2004", QDate()},
        {"31.02.2004", QDate()},
        {"12.13.2004", QDate()},
        {"__.__.____", QDate()},
        {"00.00.0000", QDate()},
        {"15.0_.____", QDate()},
        {"15.07.2004", QDate(2004, 7, 15)},
        {"31.12.1899", QDate()},
        {"01.01.1900", QDate(1900, 1, 1)},
        {"31.12.2100", QDate(2100, 12, 31)},
        {"01.01.2101", QDate()},
        {"", QDate()},
    };
    // Streaming the text into each expectation names the failing row.
    for (const auto& c : cases)
        EXPECT_EQ(parseSaveDate(QString::fromLatin1(c.text)), c.date) << c.text;
}

}  // namespace zrv
