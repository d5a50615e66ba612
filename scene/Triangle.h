#pragma once

// The light-clock triangle: why the moving clock runs slow. On the leg the
// moving pulse travels now, the leg itself (the light's way c·Δt for the
// observer), the vertical from its start to the other mirror (the way c·Δt₀
// the light takes in the clock's own frame) and the clock's way v·Δt along
// that mirror meanwhile; the resting pulse's way is named c·Δt₀ as well.
// Beside the clocks, where the picture has room, the derivation from
// Pythagoras to the factor with this frame's numbers.

#include "Canvas.h"
#include "Captions.h"
#include "Color.h"
#include "Frame.h"
#include "SceneModel.h"

#include <string>
#include <string_view>

namespace scene {

// The triangle's lines and words: a dark orange, apart from the blue path and
// the black and grey figures by hue and by lightness, 4.3:1 on white.
inline constexpr canvas::Color kTriangleColor = canvas::Rgb(204, 85, 0);

// The derivation is set in the scene's size where it has room, and smaller
// down to this, the captions' least size; where even that has none it is
// left out rather than laid over a dial or a number.
inline constexpr int kLeastDerivationPoints = 10;
// The labels on the lines.
inline constexpr int kTriangleLabelPoints = 12;

// The corners of the triangle on the leg the moving pulse travels now: where
// it left one mirror (start), where it reaches the other (end), and the point
// of that other mirror's face straight across from the start (corner), all
// on the zigzag's points (Zigzag), so the leg lies on the drawn path. They
// are where the picture shows them: seen from the moving clock, mirrored
// (SeenX), as the path is.
struct TriangleCorners {
    canvas::Point start;
    canvas::Point corner;
    canvas::Point end;
};
TriangleCorners LegTriangle(const SceneState& state);

// The derivation's last line with this frame's numbers ("Δt = 1,048 · Δt₀ =
// 1,048 s"): the dilatation factor and the moving pulse's crossing time,
// which is the factor times its own second.
std::string DerivationResult(const SceneState& state, const TriangleWords& words, std::string_view point);

// Draws the triangle, its labels and the derivation over a composed frame;
// the labels keep clear of the moving clock's letter at `letter`. Leaves the
// text colour at the window-text colour and the font at the scene's size.
void DrawTriangle(canvas::Canvas& canvas, const SceneState& state, const Captions& words, const TextPlace& letter = {});

} // namespace scene
