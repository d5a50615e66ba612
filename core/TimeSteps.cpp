#include "TimeSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core::steps {

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

bool Moves(double r) { return r > 0 && std::isfinite(r); }

double RestingReflectionMs(double k) { return k * 1000; }

// The first reflection strictly after `ms`; kNone for none.
double NextResting(double ms)
{
    return RestingReflectionMs(std::max(1.0, std::floor(ms / 1000) + 1));
}

// The last reflection strictly before `ms`; -kNone for none.
double PreviousResting(double ms)
{
    const double k = std::ceil(ms / 1000) - 1;
    return k >= 1 ? RestingReflectionMs(k) : -kNone;
}

double NextMoving(double ms, double r)
{
    if (!Moves(r))
        return kNone;
    // An estimate of the count, then exact against the grid the reflections
    // are rounded to (their spacing is over 1000 ms, so a step or two).
    double k = std::max(1.0, std::floor(ms * r / 1000));
    while (MovingReflectionMs(k, r) <= ms)
        ++k;
    while (k > 1 && MovingReflectionMs(k - 1, r) > ms)
        --k;
    return MovingReflectionMs(k, r);
}

double PreviousMoving(double ms, double r)
{
    if (!Moves(r))
        return -kNone;
    double k = std::max(1.0, std::ceil(ms * r / 1000));
    while (k >= 1 && MovingReflectionMs(k, r) >= ms)
        --k;
    while (MovingReflectionMs(k + 1, r) < ms)
        ++k;
    return k >= 1 ? MovingReflectionMs(k, r) : -kNone;
}

// The landing at `target` (any double, infinities included), held within
// 0 … endMs, with the reflections passed on the way from `fromMs`.
Landing Land(std::int32_t fromMs, double target, std::int32_t endMs, double r)
{
    Landing landing;
    const double end = std::max<double>(endMs, 0);
    double at = target;
    if (!(at >= 0)) {
        at = 0;
        landing.limit = Limit::Start;
    } else if (at > end) {
        at = end;
        landing.limit = Limit::End;
    }
    landing.ms = static_cast<std::int32_t>(at); // within 0 … INT32_MAX
    const double from = fromMs;
    if (at > from) {
        landing.restingReflects = NextResting(from) <= at;
        landing.movingReflects = NextMoving(from, r) <= at;
    } else if (at < from) {
        landing.restingReflects = PreviousResting(from) >= at;
        landing.movingReflects = PreviousMoving(from, r) >= at;
    }
    return landing;
}

} // namespace

double MovingReflectionMs(double k, double r)
{
    if (!Moves(r))
        return kNone;
    return std::floor(k * 1000 / r + 0.5);
}

Landing StepUnits(std::int32_t fromMs, int direction, std::int32_t endMs, double r)
{
    const double target = static_cast<double>(fromMs) + (direction < 0 ? -kUnitMs : kUnitMs);
    return Land(fromMs, target, endMs, r);
}

Landing StepReflection(std::int32_t fromMs, int direction, std::int32_t endMs, double r)
{
    const double from = fromMs;
    const double target = direction < 0 ? std::max(PreviousResting(from), PreviousMoving(from, r))
                                        : std::min(NextResting(from), NextMoving(from, r));
    return Land(fromMs, target, endMs, r);
}

} // namespace core::steps
