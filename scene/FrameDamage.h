#pragma once

// The damage of a frame: the device pixels an operation may set, as one box
// or, for a long slanted line, a chain of small ones, and the merging of
// such boxes into the rectangles the frame home redraws.

#include "FrameOps.h"
#include "Rect.h"

#include <vector>

namespace canvas {
class PixelCanvas;
} // namespace canvas

namespace scene {

// The device pixels a figure with all points in the layout box may set on
// `canvas`, cut to its picture.
canvas::Rect CoverWithin(canvas::PixelCanvas& canvas, long long x1, long long y1, long long x2, long long y2);

// Appends the device pixels `op` may set as one or more boxes: a long
// slanted line as a chain of small boxes along it, not its whole bounding
// box (a dial's hand or the path's newest leg would otherwise damage a
// large square of a big picture).
void AppendDamage(const FrameOp& op, canvas::PixelCanvas& canvas, std::vector<canvas::Rect>& out);

// Merges rectangles while the union of two costs at most `slack` pixels more
// than the two alone (so overlapping and adjoining boxes merge, the pieces
// of a slanted line do not). Empty rectangles are dropped. The result may
// overlap; it covers every input.
std::vector<canvas::Rect> MergeDamage(std::vector<canvas::Rect> boxes, long long slack);

} // namespace scene
