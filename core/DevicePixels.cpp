#include "DevicePixels.h"

#include <algorithm>
#include <cmath>

namespace {

// The raster canvas's largest side.
constexpr double kMaxDevicePixels = 1048576.0;
// Far inside the 64-bit integers, so a rounded quotient always converts.
constexpr double kMaxCoordinate = 4611686018427387904.0; // 2^62

std::int64_t Whole(double v)
{
    return static_cast<std::int64_t>(std::clamp(v, -kMaxCoordinate, kMaxCoordinate));
}

} // namespace

int DevicePixels(int logical, double ratio)
{
    if (!(ratio > 1.0))
        return logical;
    const double device = std::ceil(static_cast<double>(logical) * ratio - 1e-6);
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
