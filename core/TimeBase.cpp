#include "TimeBase.h"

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

void TimeBase::Stamp(scene::FrameRequest& request)
{
    frameTick_ = ticks_();
    request.startTick = start_;
    // Unsigned arithmetic wraps as the tick count does, so the frame's
    // elapsed time comes out as exactly the standing time.
    request.tick = running_ ? frameTick_ : start_ + static_cast<std::uint32_t>(standingMs_);
}

void TimeBase::Drawn(const scene::SceneState& shown)
{
    if (running_ && shown.RestartNeeded)
        Restart();
}
