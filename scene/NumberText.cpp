#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace scene {

namespace {

// Width and decimals are clamped to 0..340, so that no argument can ask for
// an absurd allocation. Past the 17th decimal only zeros survive the first
// rounding anyway, and the scene itself uses at most 3 decimals.
constexpr int kMaxField = 340;

// The longest text the conversions below write here: 309 integer digits of the
// largest double, a point and 17 decimals, or a short scientific form.
constexpr std::size_t kBufferSize = 512;
constexpr int kMaxExactPrecision = 17;

// A non-negative decimal number as its digit strings, whole "." frac.
struct Digits {
    std::string whole;
    std::string frac;
};

// Adds one at digits[end - 1], carrying to the left. Returns true when the
// carry runs out of the front (all digits were 9 and are now 0).
bool AddOneBefore(std::string& digits, std::size_t end)
{
    for (std::size_t i = end; i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

void AddOneInLastPlace(Digits& d)
{
    if (AddOneBefore(d.frac, d.frac.size()) && AddOneBefore(d.whole, d.whole.size()))
        d.whole.insert(0, 1, '1');
}

// Splits "123.456" or "123" as a fixed number is written.
Digits SplitFixed(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return {std::string(text), {}};
    return {std::string(text.substr(0, point)), std::string(text.substr(point + 1))};
}

// |x| rounded to `places` decimals.
Digits FixedDigits(double magnitude, int places)
{
    return SplitFixed(ExactDecimal(magnitude, places));
}

// Rounds an integer digit string to nearest, ties to even, at 10^drop and
// fills the dropped places with zeros. (Where this is used, |x| >= 10^18, a
// double cannot end in an exact tie; the even rule is kept for clarity.)
void RoundIntegerToEven(std::string& digits, std::size_t drop)
{
    const std::size_t keep = digits.size() - drop;
    const char first = digits[keep];
    const bool restZero = std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(keep) + 1, digits.end(),
                                      [](char c) { return c == '0'; });
    const bool lastOdd = ((digits[keep - 1] - '0') & 1) != 0;
    const bool up = first > '5' || (first == '5' && (!restZero || lastOdd));
    std::fill(digits.begin() + static_cast<std::ptrdiff_t>(keep), digits.end(), '0');
    if (up && AddOneBefore(digits, keep))
        digits.insert(0, 1, '1');
}

// floor(e * log10(2)) for 0 <= e <= 1650, in exact integer arithmetic.
int FloorLog10Pow2(int e) { return (e * 78913) >> 18; }

// The first rounding of FormatNumber: below 10 the value keeps 17 decimals.
// From 10 on it is scaled by 10^k, k = floor(e log10 2) with 2^e <= |x| <
// 2^(e+1), into [1, 20) and keeps 17 decimals of that, i.e. it is rounded at
// 10^(k-17): 18 significant digits, 19 when the scaled value is 10 or more.
Digits FirstRounding(double magnitude)
{
    const int k = magnitude < 10 ? 0 : FloorLog10Pow2(std::ilogb(magnitude));
    if (k <= 17)
        return FixedDigits(magnitude, 17 - k);
    // Here |x| >= 10^18 > 2^53 is an integer, so its digits are exact.
    Digits d = FixedDigits(magnitude, 0);
    RoundIntegerToEven(d.whole, static_cast<std::size_t>(k - 17));
    return d;
}

// |x| to `count` significant digits, to nearest, ties to even.
Digits SignificantDigits(double magnitude, int count)
{
    const std::string text = ExactDecimal(magnitude, count - 1, Notation::Scientific);
    const std::size_t e = text.find('e');
    std::string mantissa(text.substr(0, e));
    mantissa.erase(1, 1); // the point after the first digit
    int exponent = 0;
    const char* first = text.data() + e + 1;
    std::from_chars(*first == '+' ? first + 1 : first, text.data() + text.size(), exponent);
    const int wholeCount = exponent + 1;
    if (wholeCount <= 0)
        return {"0", std::string(static_cast<std::size_t>(-wholeCount), '0') + mantissa};
    const auto split = static_cast<std::size_t>(wholeCount);
    if (split >= mantissa.size())
        return {mantissa + std::string(split - mantissa.size(), '0'), {}};
    return {mantissa.substr(0, split), mantissa.substr(split)};
}

// Rounds to `places` decimals looking at the next digit only: 5 or more
// rounds up. Applied after the first rounding this is the double rounding
// that makes 1.005 (stored as 1.00499999999999989...) give 1.00.
void RoundHalfUp(Digits& d, std::size_t places)
{
    if (d.frac.size() <= places) {
        d.frac.append(places - d.frac.size(), '0');
        return;
    }
    const bool up = d.frac[places] >= '5';
    d.frac.resize(places);
    if (up)
        AddOneInLastPlace(d);
}

bool IsZero(const Digits& d)
{
    const auto zero = [](char c) { return c == '0'; };
    return std::all_of(d.whole.begin(), d.whole.end(), zero) && std::all_of(d.frac.begin(), d.frac.end(), zero);
}

std::string NonFiniteText(double x)
{
    if (std::isnan(x))
        return "NaN";
    return x < 0 ? "-∞" : "∞";
}

// Left padding to `width` characters; `characters` is the text's length in
// characters, which differs from its byte count for "∞".
std::string PadLeft(std::string text, std::size_t characters, int width)
{
    const auto wanted = static_cast<std::size_t>(width);
    if (characters < wanted)
        text.insert(0, wanted - characters, ' ');
    return text;
}

void TrimTrailingZeros(std::string& text)
{
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (text.size() > 1 && text.back() == '.')
        text.pop_back();
}

} // namespace

// Both conversions expand the exact binary value and round to nearest, ties
// to even. Where the standard library has no floating-point std::to_chars
// (the WebAssembly build's), printf does the same: its expansion is exact in
// the C libraries we build with, and that build never leaves the "C" locale.
std::string ExactDecimal(double x, int precision, Notation notation)
{
    precision = std::clamp(precision, 0, kMaxExactPrecision);
    char buffer[kBufferSize];
#if defined(__cpp_lib_to_chars)
    const auto format = notation == Notation::Fixed ? std::chars_format::fixed : std::chars_format::scientific;
    const auto result = std::to_chars(buffer, buffer + kBufferSize, x, format, precision);
    return std::string(buffer, result.ptr);
#else
    const int length = std::snprintf(buffer, kBufferSize, notation == Notation::Fixed ? "%.*f" : "%.*e", precision, x);
    return std::string(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(kBufferSize) - 1)));
#endif
}

// Magnitudes of 10^36 and more stay in fixed notation (up to 309 integer
// digits): the scene never produces them, and a plain digit string is the
// safest text for them.
std::string FormatNumber(double x, int width, int decimals, std::string_view point)
{
    width = std::clamp(width, 0, kMaxField);
    decimals = std::clamp(decimals, 0, kMaxField);
    if (!std::isfinite(x))
        return PadLeft(NonFiniteText(x), std::isnan(x) ? 3 : (x < 0 ? 2 : 1), width);

    Digits d = FirstRounding(std::fabs(x));
    RoundHalfUp(d, static_cast<std::size_t>(decimals));
    // A negative value that rounds to zero is written as zero, so it never
    // reads "-0", whatever the width.
    std::string text = std::signbit(x) && !IsZero(d) ? "-" : "";
    text += d.whole;
    if (decimals != 0)
        text += '.' + d.frac;
    const std::size_t length = text.size();
    text = PadLeft(std::move(text), length, width);

    if (decimals != 0)
        TrimTrailingZeros(text);
    if (const std::size_t at = text.find('.'); at != std::string::npos)
        text.replace(at, 1, point);
    return text;
}

// Values of 10^18 and more stay in fixed notation as well, for the same
// reason as in FormatNumber.
std::string FormatDifference(double x, std::string_view separator)
{
    if (!std::isfinite(x))
        return NonFiniteText(x);
    Digits d = SignificantDigits(std::fabs(x), 18);
    RoundHalfUp(d, 2);
    std::string text = std::signbit(x) && !IsZero(d) ? "-" : "";
    text += d.whole;
    text += separator;
    text += d.frac;
    return text;
}

} // namespace scene
