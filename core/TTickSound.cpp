#include "TTickSound.h"

#include "Texts.h"

#include <algorithm>
#include <cmath>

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

} // namespace

bool TTickSound::Toggle()
{
    on_ = !on_;
    return on_;
}

std::string_view TTickSound::Announcement() const
{
    return on_ ? core::text::kSoundOn : core::text::kSoundOff;
}

const TTickBatch& TTickSound::Frame(const scene::SceneState& state, bool running)
{
    batch_.ticks.clear();
    batch_.dropLater = false;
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
    // the next frame begins the rhythm again.
    const double until = state.RestartNeeded ? t : t + kLookAheadSeconds;
    Find(TTickClock::Resting, 1.0, t, until, nextResting_);
    // r is 0 where the moving clock stands still (|v| >= 1, NaN); its period
    // 1 / r is at least one second.
    if (state.TimeFactor > 0)
        Find(TTickClock::Moving, 1.0 / state.TimeFactor, t, until, nextMoving_);
    lastSeconds_ = t;
    lastSpeed_ = state.Speed;
    if (state.RestartNeeded)
        End();
    return batch_;
}

bool TTickSound::Continues(const scene::SceneState& state) const
{
    // Every restart sets the scene time back to about 0; a new speed always
    // restarts it too.
    return active_ && state.RestSeconds >= lastSeconds_ && SameSpeed(state.Speed, lastSpeed_);
}

void TTickSound::Begin(const scene::SceneState& state)
{
    // The crossings the frame already shows are not clicked: the rhythm
    // begins with the next one.
    nextResting_ = state.RestCrossings + 1;
    nextMoving_ = state.MovingCrossings + 1;
    active_ = true;
}

void TTickSound::Find(TTickClock clock, double period, double t, double until, int& next)
{
    // Crossings missed by a stalled program are skipped, not clicked in a burst.
    next = std::max(next, FirstCrossingFrom(std::max(t - kLateSeconds, 0.0), period));
    for (double at = next * period; at <= until; at = ++next * period)
        batch_.ticks.push_back({clock, at, std::max(at - t, 0.0) * 1000});
}

void TTickSound::End()
{
    // Clicks queued ahead of the last frame belong to the scene that ended.
    batch_.dropLater = active_;
    active_ = false;
}
