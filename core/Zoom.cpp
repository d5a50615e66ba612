#include "Zoom.h"

#include "Texts.h"

namespace core {

bool Zoom::In()
{
    if (step_ == kLastStep)
        return false;
    ++step_;
    return true;
}

bool Zoom::Out()
{
    if (step_ == 0)
        return false;
    --step_;
    return true;
}

bool Zoom::Reset()
{
    wheelRest_ = 0;
    if (step_ == 0)
        return false;
    step_ = 0;
    return true;
}

bool Zoom::Wheel(int angleDelta)
{
    // A turn against the remainder's direction starts counting afresh, so a
    // half notch one way and a half the other way do not add up to a step.
    if ((angleDelta > 0 && wheelRest_ < 0) || (angleDelta < 0 && wheelRest_ > 0))
        wheelRest_ = 0;
    // More notches than there are steps change nothing more; clamping first
    // also keeps the sum from overflowing on any delta.
    constexpr int most = kWheelNotch * kLastStep;
    if (angleDelta > most)
        angleDelta = most;
    if (angleDelta < -most)
        angleDelta = -most;
    wheelRest_ += angleDelta;
    bool changed = false;
    while (wheelRest_ >= kWheelNotch) {
        wheelRest_ -= kWheelNotch;
        changed = In() || changed;
    }
    while (wheelRest_ <= -kWheelNotch) {
        wheelRest_ += kWheelNotch;
        changed = Out() || changed;
    }
    return changed;
}

std::string SpokenZoom(int percent, bool changed)
{
    using namespace core::text;
    return Fill(Tr(changed ? kZoomChanged : kZoomUnchanged), {std::to_string(percent)});
}

} // namespace core
