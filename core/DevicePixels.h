#pragma once

// Between the logical pixels a window system lays widgets out in and the
// device pixels the picture is drawn in, at a pixel ratio such as 1.25 or 2.
// Plain numbers, no Qt, so the rounding is tested on its own.

#include "Rect.h"

#include <cstdint>

namespace core {

// `pixels` × `ratio` rounded up to a whole number, so a picture enlarged by
// `ratio` is never a pixel short. A hair of tolerance takes up the doubles'
// error: 1008 × 1.25 stays 1260 and 615 × 1.2, a hair above 738 in doubles,
// stays 738. Not clamped: callers keep the result in their own range.
double RoundUpPixels(double pixels, double ratio);

// Device pixels covering `logical` pixels at this pixel ratio, rounded up
// (RoundUpPixels) so no device row is left unpainted. Ratios of 1 and
// below, and ratios that are no number, leave the count as it is; the answer
// never exceeds 2^20.
int DevicePixels(int logical, double ratio);

// The logical pixels covering a rectangle of device pixels, rounded outward
// so every device pixel is inside. `ratio` as above.
canvas::Rect LogicalCover(const canvas::Rect& device, double ratio);

// The smallest whole number of logical pixels that spans a whole number of
// device pixels at this ratio (4 at 1.25, 2 at 1.5, 1 at 1 and 2); 0 when
// none up to 64 does.
int DeviceGrid(double ratio);

// `logical`, a rectangle within a widget that lies at `origin` in its
// window, widened so that each side falls on the window's device grid
// (DeviceGrid above, counted from the window's corner): there it stands on
// a whole device pixel, so a window system has nothing to round when it
// converts the rectangle to device pixels. At a fractional ratio Qt rounds
// such rectangles (and the bands a region of several is cut into) in ways
// that do not always agree between painting the window's pixels and putting
// them on the screen: a changed device row or column can miss the screen
// and keep an old frame's colour there. Left as it is where no grid fits the
// ratio.
canvas::Rect OnDeviceGrid(const canvas::Rect& logical, double ratio, std::int64_t originX, std::int64_t originY);

} // namespace core
