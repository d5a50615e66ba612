#include "Rounding.h"

#include <cmath>
#include <limits>

namespace scene {

namespace {

int Saturate(double integral)
{
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    if (std::isnan(integral))
        return 0;
    if (integral <= lo)
        return std::numeric_limits<int>::min();
    if (integral >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(integral);
}

} // namespace

// nearbyint follows the current rounding mode, which the program never
// changes from round-to-nearest-even.
int Round(double x) { return Saturate(std::nearbyint(x)); }

int Trunc(double x) { return Saturate(std::trunc(x)); }

double Frac(double x) { return std::isfinite(x) ? x - std::trunc(x) : 0.0; }

} // namespace scene
