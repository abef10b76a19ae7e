// Our own evaluator of significance expressions: numbers, + - * /, parentheses,
// unary plus and minus, blanks (and tabs) between tokens. No algorithm text ever reaches
// SQL; the arithmetic is the documented engine's (real division).
#pragma once

#include <QString>
#include <optional>

namespace zrv {

// The value of the expression, or nullopt when it is not computable: empty or
// blank text, a syntax error, any other character or a name left in it,
// division by zero, or a result (or intermediate result) that is not finite.
// Numbers are decimal digits with an optional point and fraction (".5" and
// "5." are numbers) and an optional exponent ("1E+16", "2e-3"). "--" is minus
// a negated number: "50--25" gives 75.
std::optional<double> evaluateExpression(const QString& expression);

// True when the text is an expression of that form, whatever its arithmetic
// gives: "5/(5-5)" is well formed, "5(5)" is not.
bool isWellFormedExpression(const QString& expression);

}  // namespace zrv
