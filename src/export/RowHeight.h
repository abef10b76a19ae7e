// Our own estimate of the height a row needs for a wrapped text, in place of
// the spreadsheet's fitting, which a file writer cannot do. One rule for
// every fitted row: the text is laid out in the standard font (Calibri 11:
// digits 7 pixels wide, a line 15 points high) in the width of a column of
// `widthChars` characters, breaking at blanks where it can and inside a word
// only when the word alone is wider than a line; every line feed starts a
// new line. The height is the number of lines times 15 points, at most the
// 409 points a row can be high.
#pragma once

#include <QString>

namespace zrv {

inline constexpr double kLineHeight = 15;     // points, one line of the standard font
inline constexpr double kMaxRowHeight = 409;  // points, the most a spreadsheet program shows

// Pixels of a text in the standard font, by the class of each character.
int textPixels(QStringView text);
// Lines the text takes in a column of that many characters.
int wrappedLines(const QString& text, double widthChars);
double estimatedRowHeight(const QString& text, double widthChars);

}  // namespace zrv
