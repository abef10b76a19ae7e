/*
 * Pure functions that give the expression left by each composing button, judged only from its last
 * characters. comboItem pads each type's name to kNameWidth, so insertAbbreviation can cut the
 * abbreviation out of a combo text at that fixed offset.
 */
#include "evaluation/AlgorithmComposer.h"

#include "common/Text.h"

namespace zrv::composer {

namespace {

constexpr qsizetype kNameWidth = 20;

bool isOperator(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/'; }

// Trailing blanks are removed before anything is appended, so nothing ever follows a blank.
QString appended(const QString& expression, const QString& text) { return trim(expression) + text; }

}  // namespace

bool endsInAbbreviation(const QString& expression) {
    const qsizetype n = expression.size();
    if (n < 3) return false;
    // Example: "A+BC" ends in "+BC", and "+" has code 43, so the result is false.
    for (qsizetype i = n - 3; i < n; ++i)
        if (expression.at(i).unicode() < 65) return false;
    return true;
}

bool endsInOperator(const QString& expression) { return !expression.isEmpty() && isOperator(expression.back()); }

bool endsInOperatorAndParenthesis(const QString& expression) {
    const qsizetype n = expression.size();
    return n >= 2 && isOperator(expression.at(n - 2)) && (expression.back() == u'(' || expression.back() == u')');
}

QString insertAbbreviation(const QString& expression, const QString& comboText) {
    if (endsInAbbreviation(expression)) return expression;
    // Example: comboItem("Test", "TST") puts "TST" at position 20, and mid(20) recovers "TST".
    return appended(expression, trim(comboText.mid(kNameWidth)));
}

QString appendOperator(const QString& expression, QChar op) {
    if (expression.isEmpty()) return QString(op);
    // Example: "5+(" is returned unchanged, so an operator cannot follow an operator and a
    // parenthesis.
    if (endsInOperatorAndParenthesis(expression) || endsInOperator(expression)) return expression;
    return appended(expression, QString(op));
}

QString appendParenthesis(const QString& expression, QChar parenthesis) {
    return appended(expression, QString(parenthesis));
}

QString deleteLast(const QString& expression) {
    const QString t = trim(expression);
    const qsizetype n = t.size();
    if (n == 0) return expression;
    // An abbreviation is removed as its last three characters, so "AB+CDE" becomes "AB+".
    if (n >= 3 && endsInAbbreviation(expression)) return t.left(n - 3);
    return t.left(n - 1);
}

QString comboItem(const QString& name, const QString& abbreviation) {
    return name.leftJustified(kNameWidth, u' ') + abbreviation;
}

}  // namespace zrv::composer
