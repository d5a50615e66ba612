#include "TimeBase.h"

#include <algorithm>
#include <limits>

namespace core {

namespace {

// Floor division by a positive divisor, so that the scene time never runs
// backwards across a tick count that went back; no overflow for k >= 1.
std::int32_t FloorDiv(std::int32_t ticks, int k)
{
    std::int32_t q = ticks / k;
    if (ticks % k != 0 && ticks < 0)
        --q;
    return q;
}

// Signed 32-bit wrap-around addition, as the tick count's own arithmetic:
// unsigned, then read back as signed (C++20 defines both conversions).
std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

bool TimeBase::IsRate(int k)
{
    return std::find(std::begin(kRates), std::end(kRates), k) != std::end(kRates);
}

void TimeBase::Restart()
{
    start_ = ticks_();
    anchorTick_ = start_;
    anchorMs_ = 0;
}

std::int32_t TimeBase::RunningMs(std::uint32_t now) const
{
    const auto ticks = static_cast<std::int32_t>(now - anchorTick_);
    return WrapAdd(anchorMs_, FloorDiv(ticks, rate_));
}

void TimeBase::Show()
{
    Restart();
    running_ = false;
    standingMs_ = 0;
}

void TimeBase::Start()
{
    Restart();
    running_ = true;
}

void TimeBase::Stop(std::int32_t shownMs)
{
    Restart();
    running_ = false;
    standingMs_ = shownMs;
}

void TimeBase::SpeedChanged()
{
    Restart();
    standingMs_ = 0;
}

bool TimeBase::Continue()
{
    if (running_)
        return false;
    anchorTick_ = ticks_();
    anchorMs_ = standingMs_;
    running_ = true;
    return true;
}

bool TimeBase::HoldAt(std::int32_t ms)
{
    if (running_)
        return false;
    standingMs_ = ms;
    return true;
}

bool TimeBase::SetRate(int k)
{
    if (!IsRate(k))
        return false;
    if (running_ && k != rate_) {
        const std::uint32_t now = ticks_();
        anchorMs_ = RunningMs(now);
        anchorTick_ = now;
    }
    rate_ = k;
    return true;
}

std::int32_t TimeBase::SceneMs()
{
    return running_ ? RunningMs(ticks_()) : standingMs_;
}

void TimeBase::Stamp(scene::FrameRequest& request)
{
    frameTick_ = ticks_();
    request.startTick = start_;
    // Unsigned arithmetic wraps as the tick count does, so the frame's
    // elapsed time comes out as exactly the scene time (at 1:1 without a
    // change of rate, the tick itself).
    const std::int32_t ms = running_ ? RunningMs(frameTick_) : standingMs_;
    request.tick = start_ + static_cast<std::uint32_t>(ms);
}

void TimeBase::Drawn(const scene::SceneState& shown)
{
    if (running_ && shown.RestartNeeded)
        Restart();
}

std::int32_t TimeBase::LastMomentMs(double speed, int width, int height, bool movingFrame)
{
    // The drift grows with the scene time, so the frames that restart are
    // all those from some moment on: the last one that does not is found by
    // halving, each probe the scene model itself.
    auto restarts = [&](std::int32_t ms) {
        return scene::EvaluateScene(0, static_cast<std::uint32_t>(ms), speed, width, height, movingFrame)
            .RestartNeeded;
    };
    if (restarts(0))
        return 0;
    std::int32_t low = 0; // shown without a restart
    std::int32_t high = std::numeric_limits<std::int32_t>::max();
    if (!restarts(high))
        return high;
    while (high - low > 1) {
        const std::int32_t mid = low + (high - low) / 2;
        (restarts(mid) ? high : low) = mid;
    }
    return low;
}

} // namespace core
