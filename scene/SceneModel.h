#pragma once

#include <cstdint>

namespace scene {

// Everything one frame needs, derived from the time since the last restart,
// the speed and the drawing area's size. Built at the start of a frame and
// thrown away at its end.
struct SceneState {
    std::int32_t ElapsedMs = 0; // tick - StartTick, modulo 2^32, read as signed
    double RestSeconds = 0;     // t
    double Speed = 0;           // v, in units of c
    double TimeFactor = 1;      // r = sqrt(1 - v^2); 0 for |v| >= 1 and NaN
    // The composition: where the width holds the time difference right of
    // the dials, the dials sit beside the resting clock, as large as the
    // clocks. In a narrower box (a phone upright) they sit below it, sized
    // by the width and by what the clocks leave, and the numbers beside the
    // resting clock.
    bool Stacked = false;       // W < 2 ((H - 150) div 2) + 500
    int ClockHeight = 0;        // s = (H - 150) div 2; stacked (H - 150 - d) div 2
    int DialSize = 0;           // d = s; stacked min((W - 100) div 2, H - 378)
    // 80 from a height of 140, narrower below (down to 52 at 114), so that
    // the zigzag of small clocks leaves the moving clock soon.
    int ClockWidth = 80;
    int CenterX = 0;            // hw = W div 2
    int LightSpan = 0;          // L = s - 52
    int RestCrossings = 0;      // nR
    double RestFraction = 0;    // fR
    double Drift = 0;           // D = v * L * t
    int MovingCrossings = 0;    // nM
    double MovingFraction = 0;  // fM
    double RestDial = 0;        // 5 t
    double MovingDial = 0;      // 5 t r
    double Dilatation = 1;      // 1 / r (infinite for r = 0)
    double TimeDifference = 0;  // (t - t r) * 50
    bool PathShown = false;     // v > 0.0005
    // The moving clock has drifted past the right edge (W < D): the caller
    // must set StartTick to a fresh clock reading after this frame. The frame
    // itself is still drawn from these values.
    bool RestartNeeded = false;
};

// Evaluates the scene model for one frame.
SceneState EvaluateScene(std::uint32_t startTick, std::uint32_t tick, double speed, int width, int height);

} // namespace scene
