#pragma once

#include "Canvas.h"
#include "Captions.h"
#include "Image.h"
#include "SceneModel.h"

#include <string>
#include <string_view>

namespace scene {

// The scene's text font.
inline constexpr const char* kSceneFontName = "Verdana";
inline constexpr int kSceneFontPoints = 14;

// Draws the complete picture of one frame onto `canvas`, which must be a
// fresh white surface of the state's size: both clocks, the moving pulse's
// path, the arrows, `captions`, dials, the dilatation factor and the time
// difference. `separator` is the decimal separator of the time-difference
// text only (the locale's, in German).
void ComposeFrame(canvas::Canvas& canvas, const SceneState& state, const canvas::Image& pulse,
                  const Captions& captions, std::string_view separator);

} // namespace scene
