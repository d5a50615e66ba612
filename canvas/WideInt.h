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

} // namespace canvas::detail
