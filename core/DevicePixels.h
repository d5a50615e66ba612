#pragma once

// Between the logical pixels a window system lays widgets out in and the
// device pixels the picture is drawn in, at a pixel ratio such as 1.25 or 2.
// Plain numbers, no Qt, so the rounding is tested on its own.

#include "Rect.h"

// Device pixels covering `logical` pixels at this pixel ratio, rounded up
// so no device row is left unpainted (a hair of tolerance keeps 1008 × 1.25
// at 1260). Ratios of 1 and below, and ratios that are no number, leave the
// count as it is; the answer never exceeds 2^20.
int DevicePixels(int logical, double ratio);

// The logical pixels covering a rectangle of device pixels, rounded outward
// so every device pixel is inside. `ratio` as above.
canvas::Rect LogicalCover(const canvas::Rect& device, double ratio);
