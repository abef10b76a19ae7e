// The number text of a significance value, and its storage in single
// precision.
#pragma once

#include <QString>
#include <optional>

namespace zrv {

// Invariant text of a value: "." as the decimal point whatever the regional
// settings, "-" when negative, no blanks, no thousands separators, no zero
// before the point (.5, -.25), at most 15 significant digits (.333333333333333),
// exponent form for a decimal exponent of 15 or more or below -4 (1E+16,
// 1E-05, -1.5E+20). Zero and a value that is not finite give "0".
QString numberText(double value);

// The nearest single-precision value, as klasifikace holds it; nullopt when
// the value is not finite or lies outside the single-precision range.
std::optional<float> singlePrecision(double value);

}  // namespace zrv
