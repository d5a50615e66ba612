#pragma once

// A slow, independent model of the scene's two number conversions, shared by
// the number-text tests and the number-text fuzz target. Test code only.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The exact decimal value of the double from its mantissa and binary
// exponent in big-number arithmetic, then explicit rounding on its digits.
namespace reference {

// A non-negative decimal: digits with the point after `whole` of them.
struct Decimal {
    std::string digits;
    int whole = 1;
};

inline constexpr std::uint32_t kLimbBase = 1000000000;

// A natural number in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;

inline void Multiply(Limbs& n, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (auto& limb : n) {
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product % kLimbBase);
        carry = product / kLimbBase;
    }
    for (; carry != 0; carry /= kLimbBase)
        n.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
}

inline std::string ToDigits(const Limbs& n)
{
    std::string text = std::to_string(n.back());
    for (auto limb = n.rbegin() + 1; limb != n.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        text += std::string(9 - part.size(), '0') + part;
    }
    return text;
}

inline Limbs FromInteger(std::uint64_t value)
{
    Limbs n;
    do {
        n.push_back(static_cast<std::uint32_t>(value % kLimbBase));
        value /= kLimbBase;
    } while (value != 0);
    return n;
}

inline void MultiplyByPowerOfTwo(Limbs& n, int exponent)
{
    for (; exponent > 0; exponent -= 16)
        Multiply(n, std::uint32_t{1} << std::min(exponent, 16));
}

// x = m * 2^e = m * 5^-e / 10^-e for e < 0.
inline Decimal Exact(double x)
{
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    Limbs n = FromInteger(static_cast<std::uint64_t>(std::ldexp(fraction, 53)));
    const int e = exponent - 53;
    int fractionDigits = 0;
    if (e >= 0) {
        MultiplyByPowerOfTwo(n, e);
    } else {
        fractionDigits = -e;
        for (int left = -e; left > 0; left -= 13)
            Multiply(n, static_cast<std::uint32_t>(std::pow(5, std::min(left, 13))));
    }
    std::string digits = ToDigits(n);
    if (static_cast<int>(digits.size()) <= fractionDigits)
        digits.insert(0, static_cast<std::size_t>(fractionDigits + 1) - digits.size(), '0');
    return {digits, static_cast<int>(digits.size()) - fractionDigits};
}

enum class Tie { ToEven, HalfUp };

// Rounds to `places` decimals (negative: to tens, hundreds, ...). HalfUp
// looks at the next digit only; ToEven at all the digits that follow.
inline void Round(Decimal& d, int places, Tie tie)
{
    const int kept = d.whole + places;
    const int size = static_cast<int>(d.digits.size());
    if (kept >= size) {
        d.digits.append(static_cast<std::size_t>(kept - size), '0');
        return;
    }
    const char next = d.digits[static_cast<std::size_t>(kept)];
    bool up = next >= '5';
    if (tie == Tie::ToEven && next == '5') {
        const bool exactHalf = d.digits.find_first_not_of('0', static_cast<std::size_t>(kept) + 1) == std::string::npos;
        const bool odd = kept > 0 && (d.digits[static_cast<std::size_t>(kept) - 1] - '0') % 2 == 1;
        up = !exactHalf || odd;
    }
    d.digits.resize(static_cast<std::size_t>(kept));
    int i = kept - 1;
    for (; up && i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i)
        d.digits[static_cast<std::size_t>(i)] = '0';
    if (up && i >= 0)
        ++d.digits[static_cast<std::size_t>(i)];
    if (up && i < 0) {
        d.digits.insert(0, 1, '1');
        ++d.whole;
    }
    if (places < 0)
        d.digits.append(static_cast<std::size_t>(-places), '0');
}

// Decimal digits of 2^e, minus one: k with 10^k <= 2^e < 10^(k+1).
inline int DecimalExponentOfPowerOfTwo(int e)
{
    Limbs n{1};
    MultiplyByPowerOfTwo(n, e);
    return static_cast<int>(ToDigits(n).size()) - 1;
}

inline bool AllZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// `d` is Exact(|x|), computed once by the caller for several conversions.
// Width and decimals are taken as they are (the caller clamps them). A value
// that rounds to zero gets no '-', whatever the width; the field is padded
// before the trailing zeros go, as the conversion itself does it.
inline std::string FormatNumber(double x, int width, int decimals, Decimal d)
{
    const double magnitude = std::fabs(x);
    int places = 17;
    if (magnitude >= 10) {
        int exponent = 0;
        std::frexp(magnitude, &exponent);
        places = 17 - DecimalExponentOfPowerOfTwo(exponent - 1);
    }
    Round(d, places, Tie::ToEven);
    Round(d, decimals, Tie::HalfUp);
    std::string text = x < 0 && !AllZero(d.digits) ? "-" : "";
    text += d.digits.substr(0, static_cast<std::size_t>(d.whole));
    if (decimals > 0) {
        // Appended piece by piece: "." + a temporary string makes GCC 12
        // warn, wrongly, of overlapping copies (-Wrestrict) in Release builds.
        text += '.';
        text.append(d.digits, static_cast<std::size_t>(d.whole), static_cast<std::size_t>(decimals));
    }
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    if (decimals > 0) {
        while (text.size() > 1 && text.back() == '0')
            text.pop_back();
        if (text.size() > 1 && text.back() == '.')
            text.pop_back();
    }
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

inline std::string FormatNumber(double x, int decimals, Decimal d) { return FormatNumber(x, 1, decimals, d); }

inline std::string FormatDifference(double x, Decimal d, std::string_view separator = ",")
{
    const std::size_t first = d.digits.find_first_not_of('0');
    if (first != std::string::npos)
        Round(d, static_cast<int>(first) + 18 - d.whole, Tie::ToEven);
    Round(d, 2, Tie::HalfUp);
    const std::string whole = d.digits.substr(0, static_cast<std::size_t>(d.whole));
    const std::string decimals = d.digits.substr(static_cast<std::size_t>(d.whole), 2);
    const bool negative = x < 0 && !AllZero(d.digits);
    return (negative ? "-" : "") + whole + std::string(separator) + decimals;
}

} // namespace reference
