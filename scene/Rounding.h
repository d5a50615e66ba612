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

} // namespace scene
