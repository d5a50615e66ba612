#include "SceneModel.h"

#include "Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scene {

namespace {

// The tick counter wraps after 49.7 days; the difference taken modulo 2^32
// and read as signed stays right across the wrap (C++20 defines the
// conversion modulo 2^32).
std::int32_t ElapsedSince(std::uint32_t startTick, std::uint32_t tick)
{
    const std::uint32_t difference = tick - startTick;
    return static_cast<std::int32_t>(difference);
}

// r = sqrt(1 - v^2) is a positive real only for -1 < v < 1. Any other typed
// speed (and NaN) is taken as the limit v -> 1: the moving clock stands still.
bool HasTimeFactor(double speed) { return std::fabs(speed) < 1.0; }

// The width the wide composition needs beyond the two clock heights: the
// dials' gap and the time difference's column right of them, with the text
// at its widest.
constexpr std::int64_t kWideExtra = 500;
// The stacked composition's rows beyond the clocks and the dials: the
// margins and the captions.
constexpr std::int64_t kStackedExtra = 150;
// The clocks keep at least this height where the dials would take it: the
// zigzag is what the picture is for, and below it the moving clock, even
// at its narrowest, still covers most of its path after three seconds at
// 0.3 c (a whole leg is in sight beside it from here). The numbers beside
// the resting clock need the height too.
constexpr std::int64_t kStackedClock = 114;
// A clock is 80 pixels wide from this height up. Lower clocks are narrower,
// in step with their height, down to kNarrowestClock at kStackedClock: the
// path beside the moving clock then stays at least a whole leg long.
constexpr std::int64_t kFullWidthClock = 140;
constexpr std::int64_t kNarrowestClock = 52;

int ClockWidthFor(std::int64_t height)
{
    if (height >= kFullWidthClock)
        return 80;
    if (height <= kStackedClock)
        return static_cast<int>(kNarrowestClock);
    return static_cast<int>(kNarrowestClock
                            + (80 - kNarrowestClock) * (height - kStackedClock) / (kFullWidthClock - kStackedClock));
}
// Two dials and the gap between them, with margins.
constexpr std::int64_t kDialsExtra = 100;

// Pinned to the int range; the sums are taken in 64 bits, so that no int
// size can overflow.
int ToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

void FormRestTime(SceneState& s, std::uint32_t startTick, std::uint32_t tick)
{
    s.ElapsedMs = ElapsedSince(startTick, tick);
    const double seconds = static_cast<double>(s.ElapsedMs) / 1000;
    s.RestSeconds = seconds;
    s.RestCrossings = Trunc(seconds);
    s.RestFraction = Frac(seconds);
}

void FormSpeed(SceneState& s, double speed)
{
    s.Speed = speed;
    s.TimeFactor = HasTimeFactor(speed) ? std::sqrt(1 - speed * speed) : 0.0;
}

void FormSize(SceneState& s, int width, int height)
{
    const std::int64_t w = width;
    const std::int64_t h = height;
    const std::int64_t wide = (h - 150) / 2;
    s.Stacked = w < 2 * wide + kWideExtra;
    if (s.Stacked) {
        const std::int64_t dial = std::min((w - kDialsExtra) / 2, h - kStackedExtra - 2 * kStackedClock);
        s.DialSize = ToInt(dial);
        s.ClockHeight = ToInt((h - kStackedExtra - dial) / 2);
    } else {
        s.DialSize = s.ClockHeight = ToInt(wide);
    }
    s.ClockWidth = ClockWidthFor(s.ClockHeight);
    s.CenterX = Div2(width);
    s.LightSpan = s.ClockHeight - 52;
}

// D, then the restart rule. The resting observer sees the upper clock move
// at v, and light crosses a clock's span L in one second, so the clock has
// moved v * L pixels per second of resting time: light in both clocks then
// travels at the same speed. With r = 0 the moving clock does not drift.
void FormDrift(SceneState& s, int width)
{
    const double v = s.Speed;
    s.Drift = HasTimeFactor(v) ? v * s.LightSpan * s.RestSeconds : 0.0;
    s.RestartNeeded = !(static_cast<double>(width) >= s.Drift);
}

void FormMovingTime(SceneState& s)
{
    const double t = s.RestSeconds;
    const double r = s.TimeFactor;
    if (HasTimeFactor(s.Speed)) {
        const double crossings = static_cast<double>(s.ElapsedMs) * r / 1000;
        s.MovingCrossings = Trunc(crossings);
        s.MovingFraction = Frac(crossings);
        s.MovingDial = 5 * t * r;
        s.Dilatation = 1 / r;
    } else {
        s.MovingCrossings = 0;
        s.MovingFraction = 0;
        s.MovingDial = 0;
        s.Dilatation = std::numeric_limits<double>::infinity();
    }
    s.RestDial = 5 * t;
    s.TimeDifference = (t - t * r) * 50;
    s.PathShown = s.Speed > 0.0005;
}

} // namespace

SceneState EvaluateScene(std::uint32_t startTick, std::uint32_t tick, double speed, int width, int height,
                         bool movingFrame)
{
    SceneState s;
    s.MovingFrame = movingFrame;
    s.Width = width;
    FormRestTime(s, startTick, tick);
    FormSpeed(s, speed);
    FormSize(s, width, height);
    FormDrift(s, width);
    FormMovingTime(s);
    return s;
}

int SeenX(const SceneState& state, long long x)
{
    return Saturate(state.MovingFrame ? static_cast<long long>(state.Width) - x : x);
}

// The moving clock leaves the picture at the left edge exactly when, unmirrored,
// it would have left at the right one: the restart rule holds in both frames.
int MovingClockLeft(const SceneState& state)
{
    const int left = Round(state.Drift + 50);
    return state.MovingFrame ? SeenX(state, static_cast<long long>(left) + state.ClockWidth) : left;
}

} // namespace scene
