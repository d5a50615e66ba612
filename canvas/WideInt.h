#pragma once

#include <cmath>
#include <cstdint>

namespace canvas::detail {

// Products of two pixel distances can reach 2^65 when coordinates span the
// whole int range, so exact rasterisation arithmetic is done in 128 bits.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Quotient rounded toward negative infinity; d > 0.
inline Int128 FloorDiv(Int128 n, Int128 d)
{
    const Int128 q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// Quotient rounded toward positive infinity; d > 0.
inline Int128 CeilDiv(Int128 n, Int128 d)
{
    const Int128 q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}

// Largest r with r * r <= n.
inline std::uint64_t ISqrt(std::uint64_t n)
{
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (r > 0 && UInt128{r} * r > n)
        --r;
    while (UInt128{r + 1} * (r + 1) <= n)
        ++r;
    return r;
}

// Whether a·b <= c·d, exactly, for any 128-bit factors.
inline bool ProductAtMost(UInt128 a, UInt128 b, UInt128 c, UInt128 d)
{
    struct Wide {
        UInt128 high;
        UInt128 low;
    };
    const auto multiply = [](UInt128 x, UInt128 y) {
        const UInt128 mask = ~std::uint64_t{0};
        const UInt128 x0 = x & mask, x1 = x >> 64, y0 = y & mask, y1 = y >> 64;
        const UInt128 p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
        const UInt128 middle = (p00 >> 64) + (p01 & mask) + (p10 & mask);
        return Wide{p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | (p00 & mask)};
    };
    const Wide left = multiply(a, b);
    const Wide right = multiply(c, d);
    return left.high < right.high || (left.high == right.high && left.low <= right.low);
}

} // namespace canvas::detail
