// Reading numbers from stored texts the way the settings are read: the number
// that a text begins with, blanks ignored, "." as the decimal point.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace zrv {

// The number that the text begins with; 0 when it begins with none.
// "12abc" gives 12, "12,5" gives 12 (the comma ends the number), "abc" 0.
// A number beyond the range of double ("1e309", 400 digits) gives an
// infinity of its sign, one too close to 0 gives 0.
double leadingNumber(const QString& text);

// The value of a number written in the C locale's form (digits, a point, an
// exponent; no blanks): beyond the range of double an infinity of its sign,
// too close to 0 for double ("1e-400") 0. A text of another form gives 0.
double decimalNumber(const QString& text);

// Rounded to the nearest integer, a half to the even neighbour; nullopt when
// the result lies outside -32768..32767.
std::optional<int16_t> toInteger16(double value);

}  // namespace zrv
