#pragma once

#include "Canvas.h"
#include "Image.h"

namespace scene {

// One light clock: the pulse at its height, then two aqua mirrors and two
// rails in the current pen colour. Leaves the brush solid aqua.
void DrawLightClock(canvas::Canvas& canvas, int X, int Y, int s, int n, double f, const canvas::Image& pulse);

// A line from tail to tip with a filled triangular head, in the pen colour.
// Leaves the brush clear (untouched for a zero-length arrow).
void DrawArrow(canvas::Canvas& canvas, int X1, int Y1, int X2, int Y2);

// A dial of diameter s with its top-left corner at (X, Y) showing value x
// (36 units a revolution). Expects a clear brush and the text font set;
// leaves a black pen and a clear brush.
void DrawDial(canvas::Canvas& canvas, int X, int Y, int s, double x);

} // namespace scene
