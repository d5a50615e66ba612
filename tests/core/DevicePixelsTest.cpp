#include "DevicePixels.h"
#include "RectPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

using canvas::Rect;

constexpr double kRatios[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

TEST(DevicePixels, CoverEveryLogicalPixelWithoutAnExtraRow)
{
    struct Case {
        int logical;
        double ratio;
        int device;
    };
    const Case cases[] = {
        {1008, 1.0, 1008},  {1008, 1.25, 1260}, {615, 1.25, 769}, {615, 1.5, 923},
        {1008, 2.0, 2016},  {1, 1.25, 2},       {0, 2.0, 0},
        // No scaling below 1 or without a number.
        {1008, 0.5, 1008},  {1008, 0.0, 1008},  {1008, -2.0, 1008},
        {1008, std::numeric_limits<double>::quiet_NaN(), 1008},
        // Never past the largest picture, however large the ratio.
        {1008, 1e300, 1048576}, {1008, std::numeric_limits<double>::infinity(), 1048576},
        {1 << 30, 2.0, 1048576},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::DevicePixels(c.logical, c.ratio), c.device) << c.logical << " logical pixels at " << c.ratio;
}

TEST(DevicePixels, TheLogicalCoverHoldsEveryDevicePixelAndNoWholeLogicalPixelMore)
{
    const Rect damage[] = {{0, 0, 1260, 769}, {1, 1, 2, 2}, {5, 7, 9, 300}, {1259, 768, 1260, 769}, {3, 3, 3, 3}};
    for (const double ratio : kRatios)
        for (const Rect& d : damage) {
            const Rect c = core::LogicalCover(d, ratio);
            SCOPED_TRACE(::testing::Message() << d << " at " << ratio << " covered by " << c);
            // In device pixels, the cover reaches round the damage...
            EXPECT_LE(c.left * ratio, d.left);
            EXPECT_LE(c.top * ratio, d.top);
            EXPECT_GE(c.right * ratio, d.right);
            EXPECT_GE(c.bottom * ratio, d.bottom);
            // ...by less than a logical pixel a side.
            EXPECT_GT((c.left + 1) * ratio, d.left);
            EXPECT_GT((c.top + 1) * ratio, d.top);
            EXPECT_LT((c.right - 1) * ratio, d.right);
            EXPECT_LT((c.bottom - 1) * ratio, d.bottom);
        }
}

TEST(DevicePixels, TheLogicalCoverKeepsExtremeRectanglesInRange)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const Rect extreme{kMin, kMin, kMax, kMax};
    EXPECT_EQ(core::LogicalCover(extreme, 1.0), extreme);
    EXPECT_EQ(core::LogicalCover(extreme, std::numeric_limits<double>::quiet_NaN()), extreme);
    const Rect c = core::LogicalCover(extreme, 1.0000001);
    EXPECT_LT(c.left, 0) << c;
    EXPECT_GT(c.right, 0) << c;
    EXPECT_EQ(core::LogicalCover({-8, -8, 8, 8}, std::numeric_limits<double>::infinity()), (Rect{0, 0, 0, 0}));
}

TEST(DevicePixels, TheDeviceGridIsTheFewestLogicalPixelsOnWholeDevicePixels)
{
    const std::pair<double, int> cases[] = {{1.0, 1},  {2.0, 1}, {1.25, 4}, {1.5, 2}, {1.75, 4}, {1.25 * 1.5, 8},
                                            {2.25, 4}, {3.0, 1}, {1.1, 10}, {1.3, 10}, {0.0, 0}, {1.0 / 3.0 + 1, 3},
                                            {std::numeric_limits<double>::quiet_NaN(), 0},
                                            {std::numeric_limits<double>::infinity(), 0}, {1.0 + 1.0 / 97, 0}};
    for (const auto& [ratio, grid] : cases)
        EXPECT_EQ(core::DeviceGrid(ratio), grid) << "at " << ratio;
}

// A window system converting a logical rectangle to device pixels may round
// its corners, or its position and its size apart; at a fractional ratio the
// two can end a device pixel apart, so a changed pixel is painted but not
// shown. On the device grid both give the same pixels, and the rectangle
// still covers what it covered, by less than a grid more a side.
TEST(DevicePixels, RectanglesOnTheDeviceGridConvertAlikeUnderEitherRounding)
{
    const auto corners = [](std::int64_t from, std::int64_t to, double ratio) {
        return std::llround(static_cast<double>(to) * ratio) - std::llround(static_cast<double>(from) * ratio);
    };
    const auto apart = [](std::int64_t from, std::int64_t to, double ratio) {
        return std::llround(static_cast<double>(to - from) * ratio);
    };
    // Unaligned, the two disagree: 1 to 2 at 1.25 is device 1.25 to 2.5.
    ASSERT_NE(corners(1, 2, 1.25), apart(1, 2, 1.25));

    const Rect rects[] = {{1, 1, 2, 2}, {0, 453, 104, 455}, {5, 7, 9, 300}, {-3, -2, 1, 1}, {100, 93, 2047, 1045}};
    const std::pair<std::int64_t, std::int64_t> origins[] = {{0, 0}, {0, 15}, {7, 23}};
    for (const double ratio : {1.25, 1.5, 1.75, 1.25 * 1.5, 2.25, 2.5, 3.0})
        for (const auto& [ox, oy] : origins)
            for (const Rect& r : rects) {
                const Rect g = core::OnDeviceGrid(r, ratio, ox, oy);
                const std::int64_t grid = core::DeviceGrid(ratio);
                SCOPED_TRACE(::testing::Message() << r << " at " << ratio << " in a box at (" << ox << ", " << oy
                                                  << ") on the grid: " << g);
                EXPECT_EQ(corners(ox + g.left, ox + g.right, ratio), apart(ox + g.left, ox + g.right, ratio));
                EXPECT_EQ(corners(oy + g.top, oy + g.bottom, ratio), apart(oy + g.top, oy + g.bottom, ratio));
                EXPECT_TRUE(g.left <= r.left && g.top <= r.top && g.right >= r.right && g.bottom >= r.bottom);
                EXPECT_LT(r.left - g.left, grid);
                EXPECT_LT(r.top - g.top, grid);
                EXPECT_LT(g.right - r.right, grid);
                EXPECT_LT(g.bottom - r.bottom, grid);
            }
    // Where no grid fits, and at whole ratios, the rectangle stays as it is.
    EXPECT_EQ(core::OnDeviceGrid({5, 7, 9, 300}, 1.0 + 1.0 / 97, 0, 15), (Rect{5, 7, 9, 300}));
    EXPECT_EQ(core::OnDeviceGrid({5, 7, 9, 300}, 2.0, 0, 15), (Rect{5, 7, 9, 300}));
}

} // namespace
