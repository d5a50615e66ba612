#pragma once

#include <algorithm>
#include <cstdint>

namespace canvas {

// A box of device pixels, [left, right) × [top, bottom). Wide enough for any
// int layout coordinate at any scale the raster canvas accepts.
struct DeviceBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool IsEmpty() const { return left >= right || top >= bottom; }
    bool Contains(std::int64_t x, std::int64_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    DeviceBox Intersected(const DeviceBox& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    friend bool operator==(const DeviceBox&, const DeviceBox&) = default;
};

} // namespace canvas
