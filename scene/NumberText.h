#pragma once

#include <string>
#include <string_view>

namespace scene {

// The scene's own number format (UTF-8): fixed point with `decimals` places,
// halves away from zero, trailing zeros and a trailing separator dropped,
// "-0" written as "0", and `point` as the decimal separator: a comma unless
// the language writes its numbers otherwise. `width` pads with blanks on the
// left. Width and decimals are clamped to 0..340. Non-finite input gives
// "∞", "-∞" or "NaN".
std::string FormatNumber(double x, int width, int decimals, std::string_view point = ",");

// How ExactDecimal writes a number: "0.300" or "3.00e-01".
enum class Notation { Fixed, Scientific };

// `x` (finite) in ASCII with `precision` digits after the point, 0 to 17:
// its exact binary value rounded to nearest, ties to even, the same in
// every build and locale. The one conversion under the program's decimal
// texts.
std::string ExactDecimal(double x, int precision, Notation notation = Notation::Fixed);

// The time-difference text: two decimals kept, halves away from zero,
// `separator` (the locale's) as the decimal separator, no '-' when the
// rounded value is zero.
std::string FormatDifference(double x, std::string_view separator);

} // namespace scene
