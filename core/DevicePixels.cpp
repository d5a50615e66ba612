#include "DevicePixels.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// The raster canvas's largest side.
constexpr double kMaxDevicePixels = 1048576.0;
// Grids beyond this many logical pixels would redraw more than they save.
constexpr int kLargestGrid = 64;
// Far inside the 64-bit integers, so a rounded quotient always converts.
constexpr double kMaxCoordinate = 4611686018427387904.0; // 2^62

std::int64_t Whole(double v)
{
    return static_cast<std::int64_t>(std::clamp(v, -kMaxCoordinate, kMaxCoordinate));
}

} // namespace

double RoundUpPixels(double pixels, double ratio)
{
    return std::ceil(pixels * ratio - 1e-6);
}

int DevicePixels(int logical, double ratio)
{
    if (!(ratio > 1.0))
        return logical;
    const double device = RoundUpPixels(logical, ratio);
    return static_cast<int>(std::clamp(device, 0.0, kMaxDevicePixels));
}

canvas::Rect LogicalCover(const canvas::Rect& device, double ratio)
{
    if (!(ratio > 1.0))
        return device;
    const auto down = [ratio](std::int64_t v) { return Whole(std::floor(static_cast<double>(v) / ratio)); };
    const auto up = [ratio](std::int64_t v) { return Whole(std::ceil(static_cast<double>(v) / ratio)); };
    return {down(device.left), down(device.top), up(device.right), up(device.bottom)};
}

int DeviceGrid(double ratio)
{
    if (!(ratio > 0.0) || !std::isfinite(ratio))
        return 0;
    for (int grid = 1; grid <= kLargestGrid; ++grid) {
        const double device = grid * ratio;
        if (std::fabs(device - std::round(device)) < 1e-6)
            return grid;
    }
    return 0;
}

canvas::Rect OnDeviceGrid(const canvas::Rect& logical, double ratio, std::int64_t originX, std::int64_t originY)
{
    const std::int64_t grid = DeviceGrid(ratio);
    if (grid <= 1 || logical.IsEmpty())
        return logical;
    // Floor and ceiling to the grid, also for sides left of the window's corner.
    const auto down = [grid](std::int64_t v) { return v >= 0 ? v / grid * grid : -((-v + grid - 1) / grid * grid); };
    const auto up = [&down](std::int64_t v) { return -down(-v); };
    return {down(originX + logical.left) - originX, down(originY + logical.top) - originY,
            up(originX + logical.right) - originX, up(originY + logical.bottom) - originY};
}

} // namespace core
