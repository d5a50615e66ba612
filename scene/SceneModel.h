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
    // Seen from the moving clock: the upper clock rests and the lower one
    // moves left at v. The rows keep their places: the clock that moves in
    // this frame is drawn in the upper row, its motion mirrored (see SeenX).
    bool MovingFrame = false;
    int Width = 0;              // W, which the mirrored motion is mirrored in
    // The moving clock has drifted past the right edge (W < D), or seen
    // from it, the other clock past the left edge at that moment: the caller
    // must set StartTick to a fresh clock reading after this frame. The frame
    // itself is still drawn from these values.
    bool RestartNeeded = false;
};

// Evaluates the scene model for one frame; `movingFrame` shows it as seen
// from the moving clock.
SceneState EvaluateScene(std::uint32_t startTick, std::uint32_t tick, double speed, int width, int height,
                         bool movingFrame = false);

// The upper row's motion as the picture shows it. The model's positions are
// the resting observer's, the moving clock drifting right from x = 50; seen
// from the moving clock the motion runs from the right edge to the left, the
// mirror image: a point at x is drawn at W - x, a box [a, b) spans
// [W - b, W - a). What the clock leaves behind (its path, any figure that
// follows its motion) goes through here; what it carries (its arrows, its
// letter) keeps its place from MovingClockLeft, as the clock is not mirrored.
int SeenX(const SceneState& state, long long x);
// The moving clock's left edge: round(D + 50), or its mirror image
// W - round(D + 50) - the clock's width.
int MovingClockLeft(const SceneState& state);

} // namespace scene
