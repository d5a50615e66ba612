#include "DevicePixels.h"
#include "RectPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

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
        EXPECT_EQ(DevicePixels(c.logical, c.ratio), c.device) << c.logical << " logical pixels at " << c.ratio;
}

TEST(DevicePixels, TheLogicalCoverHoldsEveryDevicePixelAndNoWholeLogicalPixelMore)
{
    const Rect damage[] = {{0, 0, 1260, 769}, {1, 1, 2, 2}, {5, 7, 9, 300}, {1259, 768, 1260, 769}, {3, 3, 3, 3}};
    for (const double ratio : kRatios)
        for (const Rect& d : damage) {
            const Rect c = LogicalCover(d, ratio);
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
    EXPECT_EQ(LogicalCover(extreme, 1.0), extreme);
    EXPECT_EQ(LogicalCover(extreme, std::numeric_limits<double>::quiet_NaN()), extreme);
    const Rect c = LogicalCover(extreme, 1.0000001);
    EXPECT_LT(c.left, 0) << c;
    EXPECT_GT(c.right, 0) << c;
    EXPECT_EQ(LogicalCover({-8, -8, 8, 8}, std::numeric_limits<double>::infinity()), (Rect{0, 0, 0, 0}));
}

} // namespace
