// Trimming, the number a settings text begins with, date texts, and the
// texts of the edit windows' actions.
#include "common/Dates.h"
#include "common/Numbers.h"
#include "common/Text.h"
#include "common/WindowAction.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace zrv;

// trim and isBlank treat only the space as blank: a tab or newline stays, so a text of spaces is
// blank while one containing a tab is not.
TEST(TextTest, TrimRemovesBlanksOnly) {
    EXPECT_EQ(trim(QStringLiteral("  a b  ")), "a b");
    EXPECT_EQ(trim(QStringLiteral("\ta\n")), "\ta\n");
    EXPECT_TRUE(isBlank(QStringLiteral("   ")));
    EXPECT_TRUE(isBlank(QString()));
    EXPECT_FALSE(isBlank(QStringLiteral(" \t ")));
}

// windowAction turns a text back into an action only on an exact lowercase match. isReadOnly is
// true for Vymazat and Zobrazit and false for Upravit and for no action.
TEST(WindowActionTest, OnlyTheFourTextsExactlyNameAnAction) {
    for (WindowAction a : {WindowAction::Novy, WindowAction::Upravit, WindowAction::Vymazat, WindowAction::Zobrazit})
        EXPECT_EQ(windowAction(actionText(a)), a);
    EXPECT_EQ(actionText(WindowAction::Novy), "novy");
    EXPECT_EQ(actionText(WindowAction::Zobrazit), "zobrazit");
    for (const char* other : {"", "Novy", "novy ", "upravit\t", "smazat"})
        EXPECT_FALSE(windowAction(QString::fromLatin1(other))) << other;
    EXPECT_TRUE(isReadOnly(WindowAction::Vymazat));
    EXPECT_TRUE(isReadOnly(WindowAction::Zobrazit));
    EXPECT_FALSE(isReadOnly(WindowAction::Upravit));
    EXPECT_FALSE(isReadOnly(std::nullopt));
}

// The cases fix the rules. Inner spaces are skipped (" 1 2" gives 12), a comma or letter ends the
// number, no number gives 0, and a trailing e is ignored. Halves round to the even integer (2.5 to
// 2, 3.5 to 4, -2.5 to -2), so 32767.5 rounds past the range and gives no value.
TEST(NumbersTest, ThresholdTextReadsAsInteger16) {
    struct Case {
        std::string text;
        std::optional<int16_t> value;
    };
    // 400 nines exceed the largest double, so the cases built from it test overflow while the text
    // is read.
    const std::string manyDigits(400, '9');
    const Case cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"2.5", 2},
        {"3.5", 4},
        {"-2.5", -2},
        {"12,5", 12},
        {"-7", -7},
        {" 1 2", 12},
        {"40000", std::nullopt},
        {"-32768", -32768},
        {"32767", 32767},
        {"32767.5", std::nullopt},
        {".5", 0},
        {"1e3", 1000},
        {"5e", 5},
        // Beyond the range of double: still out of range, never 0.
        {"1e309", std::nullopt},
        {"-1e309", std::nullopt},
        {manyDigits, std::nullopt},
        {"-" + manyDigits + "x", std::nullopt},
        {"0." + manyDigits + "e310", std::nullopt},
        // Too close to 0 for double: 0.
        {"1e-400", 0},
        {"-1e-400", 0},
        {"0." + std::string(400, '0') + "1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toInteger16(leadingNumber(QString::fromStdString(c.text))), c.value) << c.text;
    // Overflow keeps its sign as infinity rather than becoming 0, so toInteger16 sees a value out
    // of range.
    EXPECT_EQ(leadingNumber(QStringLiteral("1e309")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber(QStringLiteral("-1e309")), -std::numeric_limits<double>::infinity());
}

// The box shows dd.MM.yyyy or an underscore mask for no date. parseDate rejects impossible days
// and the empty mask, a null date maps to a null stored value, and a real date survives the round
// trip through the stored form.
TEST(DatesTest, BoxTextsAndStoredForm) {
    EXPECT_EQ(dateBoxText(QDate(2002, 3, 5)), "05.03.2002");
    EXPECT_EQ(dateBoxText(QDate()), "__.__.____");
    EXPECT_EQ(parseDate(QStringLiteral("05.03.2002")), QDate(2002, 3, 5));
    EXPECT_FALSE(parseDate(QStringLiteral("31.02.2002")).isValid());
    EXPECT_FALSE(parseDate(kEmptyDateMask).isValid());
    EXPECT_TRUE(toDbDate(QDate()).isNull());
    EXPECT_EQ(fromDbDate(toDbDate(QDate(2026, 12, 14))), QDate(2026, 12, 14));
}
