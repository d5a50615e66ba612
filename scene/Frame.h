#pragma once

#include "Canvas.h"
#include "Captions.h"
#include "Image.h"
#include "Rounding.h"
#include "SceneModel.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace scene {

// The scene's text font.
inline constexpr const char* kSceneFontName = "Verdana";
inline constexpr int kSceneFontPoints = 14;

// The point size each caption is set in. Every caption has the scene's size
// unless the box layout sets one smaller, where it is too long for its room.
struct CaptionSizes {
    std::array<int, kCaptionCount> points = Filled(kSceneFontPoints);
    int& operator[](Caption c) { return points[static_cast<std::size_t>(c)]; }
    int operator[](Caption c) const { return points[static_cast<std::size_t>(c)]; }
    friend bool operator==(const CaptionSizes&, const CaptionSizes&) = default;

private:
    static constexpr std::array<int, kCaptionCount> Filled(int points)
    {
        std::array<int, kCaptionCount> all{};
        all.fill(points);
        return all;
    }
};

// The zigzag the moving pulse traces, as the resting observer sees it: from
// the moving clock's centre line at the start, 50 + ClockWidth / 2, on the
// lower mirror's face, each crossing takes it one leg further and to the
// other face. The picture draws it through SeenX. The path and every figure
// on it take its points from here.
class Zigzag {
public:
    explicit Zigzag(const SceneState& state);
    // Each crossing of the moving pulse takes 1 / r seconds of resting time,
    // in which the clock moves on by v * L / r pixels (0 without a time
    // factor: the pulse never crosses).
    double LegWidth() const { return step_; }
    int StartX() const { return start_; }
    // Point h, after h crossings; point 0 is the start.
    int X(long long h) const { return h <= 0 ? start_ : Round(step_ * static_cast<double>(h) + start_); }
    int Y(long long h) const { return h % 2 != 0 ? 70 : bottom_; }

private:
    double step_;
    int start_;
    int bottom_;
};

// Where the numbers' columns begin when the dials are stacked: 10 pixels
// right of the resting clock (140 beside a clock 80 wide).
long long NumbersLeft(const SceneState& state);

// Where a text lies: its left and right edge and its top in layout pixels,
// set in `points`; an empty text has no width.
struct TextPlace {
    long long left = 0;
    long long top = 0;
    long long right = 0;
    int points = 0;
};
// Where the moving clock's letter lies, measured in `canvas` (whose font
// size it changes), as the frame puts it.
TextPlace MovingLetterPlace(canvas::Canvas& canvas, const SceneState& state, const Captions& captions,
                            const CaptionSizes& sizes);

// Draws the complete picture of one frame onto `canvas`, which must be a
// fresh white surface of the state's size: both clocks, the moving pulse's
// path, the arrows, `captions`, dials, the dilatation factor and the time
// difference. `separator` is the decimal separator of the time-difference
// text only (the locale's, in German). Each caption is set in its size of
// `sizes`. Every figure is drawn with its Figure number set on the canvas.
// With `triangle`, the light-clock triangle and its derivation go on top
// (Triangle.h).
void ComposeFrame(canvas::Canvas& canvas, const SceneState& state, const canvas::Image& pulse,
                  const Captions& captions, std::string_view separator, const CaptionSizes& sizes = {},
                  bool triangle = false);

} // namespace scene
