#pragma once

#include <cstdint>

// Where a step of the stopped clocks lands: by one unit of the dials
// (1/50 s), or to the next or previous reflection of either pulse at a
// mirror, within 0 and the last moment before the drift restart.
//
// A reflection's time in exact seconds is put on the scene's millisecond
// grid at its nearest millisecond (halves upward): the resting pulse's at
// k seconds lands on k·1000 ms exactly, the moving pulse's at k·γ seconds
// (γ = 1/r) on round(k·1000/r) ms. There the picture shows the pulse at the
// mirror: it is at most half a millisecond of light travel away, under a
// pixel at any size a screen has (0.09 px at the design size). At 0.9 c the
// moving pulse's first reflection, 2.29416 s, lands on 2294 ms.
namespace core::steps {

// One unit of the dials: the resting dial moves by 1.
inline constexpr std::int32_t kUnitMs = 20;

// Where a step was held: at neither end, or at the start (0) or the end of
// its range because it would have gone beyond.
enum class Limit { None, Start, End };

struct Landing {
    std::int32_t ms = 0;
    Limit limit = Limit::None;
    // The pulse reached a mirror on the way, the landing included and the
    // moment it came from not.
    bool restingReflects = false;
    bool movingReflects = false;
};

// The moving pulse's k-th reflection (k >= 1) in ms on the scene's grid,
// as a whole number in a double; infinite for r <= 0 or NaN.
double MovingReflectionMs(double k, double r);

// A step of `direction` (+1 or -1) units from `fromMs`, within 0 … endMs.
// `r` is the moving clock's rate (0 where it stands still).
Landing StepUnits(std::int32_t fromMs, int direction, std::int32_t endMs, double r);
// To the next (+1) or previous (-1) reflection of either pulse, within
// 0 … endMs; a reflection beyond either end holds the step there. The
// moment 0, where both pulses start at a mirror, is not one.
Landing StepReflection(std::int32_t fromMs, int direction, std::int32_t endMs, double r);

} // namespace core::steps
