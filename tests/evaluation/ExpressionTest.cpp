// Our evaluator of significance expressions and the number text of a value.
#include "evaluation/Expression.h"
#include "evaluation/NumberText.h"

#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>

using namespace zrv;

// evaluateExpression gives nullopt for every failure: an empty or blank text, division by zero, a
// result overflowing to infinity, letters, unbalanced or empty parentheses, missing operands, two
// numbers side by side, and any operator other than + - * /.
TEST(ExpressionTest, ValueOrFailure) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The empty optional that marks the cases expected to fail.
    const std::optional<double> fails;
    const Case cases[] = {
        // The seeded example and precedence.
        {"50+150+40", 240},
        {"2+3*4", 14},
        {"2*3+4", 10},
        {"10-4-3", 3},
        {"12/4/3", 1},
        {"(2+3)*4", 20},
        {"((7))", 7},
        {"2*(3+(4-1))/3", 4},
        // Real division.
        {"50/150", 50.0 / 150.0},
        {"7/2", 3.5},
        // Unary chains and "--" (minus a negated number).
        {"50--25", 75},
        {"-5", -5},
        {"--5", 5},
        {"-+-5", 5},
        {"+5", 5},
        {"2*-3", -6},
        {"-(2+3)", -5},
        {"-2*3", -6},
        // Blanks between tokens.
        {" 50 + 150 ", 200},
        {"( 1 + 2 ) * 3", 9},
        // Numbers: fractions and exponents.
        {".5+.5", 1},
        {"5.", 5},
        {"1E+16", 1e16},
        {"1E-05*2", 2e-5},
        {"2e3", 2000},
        // Failures.
        {"", fails},
        {" ", fails},
        {"5/0", fails},
        {"5/(5-5)", fails},
        {"0/0", fails},
        {"1E308*10", fails},
        {"1/(1E308*10)", fails},
        {"VYS+5", fails},
        {"vys", fails},
        {"5(5)", fails},
        {")VYS(", fails},
        {"(5", fails},
        {"5)", fails},
        {"()", fails},
        {"5+", fails},
        {"*5", fails},
        {"5 5", fails},
        {"5E", fails},
        {"5E+", fails},
        {".", fails},
        {"5..5", fails},
        {"5%2", fails},
        {"5,5", fails},
        {"2^3", fails},
        {"1;2", fails},
    };
    for (const Case& c : cases) {
        const std::optional<double> v = evaluateExpression(QString::fromUtf8(c.text));
        // Whether a value is present is asserted first, so an absent value is never dereferenced
        // in the comparison below.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            // EXPECT_DOUBLE_EQ allows a few units in the last place, so a quotient such as 50/150
            // compares equal to the constant computed in C++.
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
    }
}

// A number too small for double reads as 0 and stays computable; one too
// large does not.
TEST(ExpressionTest, UnderflowingNumbersReadAsZero) {
    // "0." with 400 zeros and then a 1 is 1e-401, below the smallest positive double.
    const QString tiny = QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1");
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {
        {"1e-400", 0.0},    {"5+1E-400", 5.0},      {"2*1e-400", 0.0},       {tiny, 0.0},
        {tiny + "+7", 7.0}, {"4.9e-324", 4.9e-324}, {"1e400", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        EXPECT_EQ(evaluateExpression(c.text), c.value);
        // Every text is well formed, even 1e400 that cannot be evaluated: being well formed does
        // not depend on the value.
        EXPECT_TRUE(isWellFormedExpression(c.text));
    }
}

TEST(ExpressionTest, DeepNestingFailsWithoutExhaustingTheStack) {
    EXPECT_FALSE(evaluateExpression(QString(100000, u'-') + QStringLiteral("5")));
    EXPECT_FALSE(evaluateExpression(QString(100000, u'(') + QStringLiteral("5") + QString(100000, u')')));
    // Twenty levels still evaluate, so the depth limit lies somewhere between 20 and 100000.
    EXPECT_EQ(evaluateExpression(QString(20, u'(') + QStringLiteral("5") + QString(20, u')')), 5.0);
}

// numberText rounds to 15 significant digits and drops the zero before the point. A magnitude of
// 1e15 or more, or below 0.0001, switches to an exponent with a sign and at least two digits.
// Negative zero prints as "0", and 0.1+0.2 prints as ".3" because 15 digits round away the binary
// error.
TEST(NumberTextTest, InvariantFifteenDigitsNoLeadingZero) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {240, "240"},
        {0, "0"},
        {-0.0, "0"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {1.0 / 3.0, ".333333333333333"},
        {2.0 / 3.0, ".666666666666667"},
        {-150, "-150"},
        {12.5, "12.5"},
        {100, "100"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {-1.5e20, "-1.5E+20"},
        {1e100, "1E+100"},
        {1e-05, "1E-05"},
        {1.25e-7, "1.25E-07"},
        {0.0001, ".0001"},
        {0.000123, ".000123"},
        {1234.5678, "1234.5678"},
        {0.1 + 0.2, ".3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value), QString::fromUtf8(c.text)) << c.text;
}

// singlePrecision returns the float when the value fits, with FLT_MAX fitting exactly; beyond the
// float range, or for infinity or NaN, it returns nothing.
TEST(NumberTextTest, SinglePrecisionStorage) {
    EXPECT_EQ(singlePrecision(1.0 / 3.0), 1.0f / 3.0f);
    EXPECT_EQ(singlePrecision(240), 240.0f);
    EXPECT_EQ(singlePrecision(double(FLT_MAX)), FLT_MAX);
    EXPECT_EQ(singlePrecision(-double(FLT_MAX)), -FLT_MAX);
    EXPECT_FALSE(singlePrecision(1e39));
    EXPECT_FALSE(singlePrecision(-1e39));
    EXPECT_FALSE(singlePrecision(INFINITY));
    EXPECT_FALSE(singlePrecision(NAN));
}
