// The composing rules of the algorithm editor: what each composing button
// makes of the expression being edited. The expression is read from its last
// characters every time; no other state is kept. Appending trims the
// expression (blanks only) first.
#pragma once

#include <QString>

namespace zrv::composer {

// At least three characters, each of the last three with a code of 65 ("A")
// or more: abbreviations are letters, operators, parentheses and the blank
// are all below.
bool endsInAbbreviation(const QString& expression);
// The last character is "+", "-", "*" or "/".
bool endsInOperator(const QString& expression);
// An operator followed by "(" or ")" at the end.
bool endsInOperatorAndParenthesis(const QString& expression);

// "Vložit": appends the abbreviation of the chosen combo item (its text from
// the 21st character, trimmed; empty when none is chosen) unless the
// expression already ends in an abbreviation.
QString insertAbbreviation(const QString& expression, const QString& comboText);
// "+", "-", "*", "/": the operator alone on the empty text; nothing after an
// operator or an operator and a parenthesis; appended otherwise.
QString appendOperator(const QString& expression, QChar op);
// "(" and ")": always appended.
QString appendParenthesis(const QString& expression, QChar parenthesis);
// "Delete": removes a whole abbreviation at the end, otherwise one character
// of the trimmed expression; nothing on an empty or blank one.
QString deleteLast(const QString& expression);

// A combo item of the abbreviation list: the type's name padded with blanks
// to 20 characters, then the abbreviation, which so begins at the 21st.
QString comboItem(const QString& name, const QString& abbreviation);

}  // namespace zrv::composer
