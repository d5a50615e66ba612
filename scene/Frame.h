#pragma once

#include "Canvas.h"
#include "Captions.h"
#include "Image.h"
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
