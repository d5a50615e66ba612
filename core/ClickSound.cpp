#include "ClickSound.h"

#include "Texts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

namespace {

// The same speed; NaN counts as the same as NaN.
bool SameSpeed(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The first crossing count k with k * period >= seconds, for seconds >= 0.
// The scene time is below 2^31 ms, so k fits an int whenever period >= 1.
int FirstCrossingFrom(double seconds, double period)
{
    return static_cast<int>(std::ceil(seconds / period));
}

// No later than this scene time the drift restart comes: the moving clock
// drifts v * L pixels a second, and the picture is at most 2 hw + 1 wide.
// Infinite where it never drifts out to the right.
double DriftRestartBound(const scene::SceneState& state)
{
    const double perSecond = state.TimeFactor > 0 ? state.Speed * state.LightSpan : 0.0;
    if (!(perSecond > 0))
        return std::numeric_limits<double>::infinity();
    return (2.0 * state.CenterX + 1) / perSecond;
}

} // namespace

bool ClickSound::Toggle()
{
    on_ = !on_;
    return on_;
}

std::string_view ClickSound::Announcement() const
{
    return core::text::Tr(on_ ? core::text::kSoundOn : core::text::kSoundOff);
}

const ClickBatch& ClickSound::Frame(const scene::SceneState& state, bool running, int rate)
{
    batch_.clicks.clear();
    batch_.dropLater = false;
    rate_ = std::clamp(rate, 1, 10);
    const double t = state.RestSeconds;
    if (!on_ || !running || !(t >= 0)) {
        End();
        return batch_;
    }
    if (!Continues(state)) {
        End();
        Begin(state);
    }
    // After a frame that restarts the scene nothing ahead of it is heard:
    // the next frame begins the rhythm again. Nor is anything heard after
    // the moving clock will have left the picture, so that no click queued
    // ahead outlives the drift restart.
    // The look-ahead and the lateness are wall times: in scene time they
    // shrink with the rate.
    const double ahead = kLookAheadSeconds / rate_;
    const double late = kLateSeconds / rate_;
    const double until = std::min(state.RestartNeeded ? t : t + ahead, DriftRestartBound(state));
    Find(ClickClock::Resting, 1.0, t, until, late, nextResting_);
    // r is 0 where the moving clock stands still (|v| >= 1, NaN); its period
    // 1 / r is at least one second.
    if (state.TimeFactor > 0)
        Find(ClickClock::Moving, 1.0 / state.TimeFactor, t, until, late, nextMoving_);
    lastSeconds_ = t;
    lastSpeed_ = state.Speed;
    lastRate_ = rate_;
    if (state.RestartNeeded)
        End();
    return batch_;
}

bool ClickSound::Continues(const scene::SceneState& state) const
{
    // Every restart sets the scene time back to about 0; a new speed always
    // restarts it too.
    // A new rate keeps the scene time, but what was queued is timed for the old one.
    return active_ && state.RestSeconds >= lastSeconds_ && SameSpeed(state.Speed, lastSpeed_) && rate_ == lastRate_;
}

void ClickSound::Begin(const scene::SceneState& state)
{
    // The crossings the frame already shows are not clicked: the rhythm
    // begins with the next one.
    nextResting_ = state.RestCrossings + 1;
    nextMoving_ = state.MovingCrossings + 1;
    active_ = true;
}

void ClickSound::Find(ClickClock clock, double period, double t, double until, double late, int& next)
{
    // Crossings missed by a stalled program are skipped, not clicked in a burst.
    next = std::max(next, FirstCrossingFrom(std::max(t - late, 0.0), period));
    for (double at = next * period; at <= until; at = ++next * period)
        batch_.clicks.push_back({clock, at, std::max(at - t, 0.0) * 1000 * rate_});
}

void ClickSound::End()
{
    // Clicks queued ahead of the last frame belong to the scene that ended.
    batch_.dropLater = active_;
    active_ = false;
}

float ClickSample(ClickClock clock, double seconds)
{
    if (!(seconds >= 0 && seconds < kClickSeconds))
        return 0;
    const ClickShape& shape = clock == ClickClock::Resting ? kRestingClick : kMovingClick;
    // A 2 ms rise keeps it from cracking; the fall (e^-1 every 10 ms) makes it
    // a soft knock rather than a beep, down to -52 dB at its end.
    constexpr double kRise = 0.002;
    constexpr double kFall = 0.010;
    const double envelope = std::min(seconds / kRise, 1.0) * std::exp(-seconds / kFall);
    constexpr double kTwoPi = 6.283185307179586;
    return static_cast<float>(shape.level * envelope * std::sin(kTwoPi * shape.hertz * seconds));
}

} // namespace core
