#pragma once

#include "SceneModel.h"
#include "TimeSteps.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// A step of the stopped clocks from the moment `shown` stands at, as the
// program takes it, within 0 … `endMs`: the low bit of `how` goes back, the
// next one to a reflection instead of by 1/50 s. A landing outside the
// range aborts.
inline core::steps::Landing FuzzStep(std::uint8_t how, const scene::SceneState& shown, std::int32_t endMs)
{
    const std::int32_t from = std::clamp(shown.ElapsedMs, 0, endMs);
    const int direction = (how & 1) != 0 ? -1 : 1;
    const core::steps::Landing landing = (how & 2) != 0
                                             ? core::steps::StepReflection(from, direction, endMs, shown.TimeFactor)
                                             : core::steps::StepUnits(from, direction, endMs, shown.TimeFactor);
    if (landing.ms < 0 || landing.ms > endMs)
        std::abort();
    return landing;
}
