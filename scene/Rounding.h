#pragma once

// The scene's integer conversions. Every double -> int conversion in the
// scene goes through these: they are defined for every input (they saturate
// at the int range, and NaN gives 0), so no speed, time or size can make a
// conversion undefined.

namespace scene {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int Round(double x);
// Toward zero.
int Trunc(double x);
// x - trunc(x), computed in floating point; 0 for non-finite x.
double Frac(double x);
// Integer halving toward zero (-25 div 2 = -12).
constexpr int Div2(int x) { return x / 2; }
// Pixel arithmetic is done in 64 bits and brought back into int range here,
// so a huge size or drift cannot overflow.
constexpr int Saturate(long long x)
{
    return x < -2147483647LL - 1 ? -2147483647 - 1 : x > 2147483647LL ? 2147483647 : static_cast<int>(x);
}

} // namespace scene
