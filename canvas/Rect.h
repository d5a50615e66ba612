#pragma once

#include <algorithm>
#include <cstdint>

namespace canvas {

// The program's one rectangle: [left, right) × [top, bottom) in pixels,
// device pixels of a picture or logical pixels of a screen. Wide enough for
// any int layout coordinate at any scale the raster canvas accepts.
struct Rect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    // The rectangle of `width` × `height` with its top-left corner at (x, y).
    static constexpr Rect Sized(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
    {
        return {x, y, x + width, y + height};
    }

    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
    bool IsEmpty() const { return left >= right || top >= bottom; }
    // Pixels covered; a rectangle's sides stay far below 2^31 apart.
    std::int64_t Area() const { return IsEmpty() ? 0 : Width() * Height(); }
    bool Contains(std::int64_t x, std::int64_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect Intersected(const Rect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    Rect United(const Rect& o) const
    {
        if (o.IsEmpty())
            return *this;
        if (IsEmpty())
            return o;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A device pixel position, wide enough for any layout position scaled.
struct DevicePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

} // namespace canvas
