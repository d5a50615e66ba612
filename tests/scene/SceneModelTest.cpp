#include "NumberText.h"
#include "SceneModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using scene::EvaluateScene;
using scene::SceneState;

constexpr int kDesignWidth = 1008;
constexpr int kDesignHeight = 615;

// This size gives L = 180, on which the expected drifts rest. A negative elapsed time would wrap
// in the unsigned sum and come back negative from the signed difference.
SceneState AtDesignSize(std::int32_t elapsedMs, double speed)
{
    constexpr std::uint32_t start = 1000;
    return EvaluateScene(start, start + static_cast<std::uint32_t>(elapsedMs), speed, kDesignWidth, kDesignHeight);
}

TEST(SceneModel, ElapsedTimeIsTheSignedTickDifference)
{
    struct Case {
        std::uint32_t start;
        std::uint32_t tick;
        std::int32_t elapsedMs;
        double seconds;
        int crossings;
        double fraction;
    };
    // 0x100 - 0xFFFFFF00 wraps to 0x200, or 512 ms. A difference of 2^31 reads as negative, and
    // the crossings then drop the fraction toward zero: -2147483.648 s gives -2147483 and -0.648.
    const Case cases[] = {
        {1000, 1000, 0, 0, 0, 0},
        {1000, 3500, 2500, 2.5, 2, 0.5},
        // The counter wrapped between the start and now.
        {0xFFFFFF00u, 0x00000100u, 512, 0.512, 0, 0.512},
        {0, 0x7FFFFFFFu, std::numeric_limits<std::int32_t>::max(), 2147483.647, 2147483, 0.647},
        {0, 0x80000000u, std::numeric_limits<std::int32_t>::min(), -2147483.648, -2147483, -0.648},
        {5, 4, -1, -0.001, 0, -0.001},
    };
    for (const auto& c : cases) {
        const SceneState s = EvaluateScene(c.start, c.tick, 0.3, kDesignWidth, kDesignHeight);
        EXPECT_EQ(s.ElapsedMs, c.elapsedMs) << c.start << " -> " << c.tick;
        EXPECT_DOUBLE_EQ(s.RestSeconds, c.seconds) << c.start << " -> " << c.tick;
        EXPECT_EQ(s.RestCrossings, c.crossings) << c.start << " -> " << c.tick;
        // Doubles near 2147483.647 lie almost 5e-10 apart, so the fraction left after removing the
        // whole seconds needs a tolerance.
        EXPECT_NEAR(s.RestFraction, c.fraction, 1e-9) << c.start << " -> " << c.tick;
    }
}

// Wide boxes put the dials beside the resting clock, as large as the clocks;
// narrower ones stack them below it, sized by the width. Either way the
// sizes halve toward zero, and no int size overflows.
TEST(SceneModel, SizesHalveTowardZero)
{
    struct Case {
        int width;
        int height;
        bool stacked;
        int clockHeight;
        int dialSize;
        int centerX;
        int lightSpan;
    };
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const Case cases[] = {
        {1008, 615, false, 232, 232, 504, 180},
        {1008, 616, false, 233, 233, 504, 181},
        {kMax, 1000, false, 425, 425, 1073741823, 373},
        // The first width that holds the time difference beside the dials.
        {964, 615, false, 232, 232, 482, 180},
        // Narrower, the clocks keep the height that shows their zigzag, and
        // the dials take what is left.
        {963, 615, true, 114, 237, 481, 62},
        // A phone upright: the dials take the width.
        {500, 900, true, 275, 200, 250, 223},
        {7, 100, true, 114, -278, 3, 62},
        {-7, 149, true, 114, -229, -3, 62},
        {0, 148, true, 114, -230, 0, 62},
        {kMax, kMax, true, 536870862, 1073741773, 1073741823, 536870810},
        {kMin, kMin, true, 114, kMin, -1073741824, 62},
    };
    for (const auto& c : cases) {
        const SceneState s = EvaluateScene(0, 0, 0.3, c.width, c.height);
        const std::string box = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(s.Stacked, c.stacked) << box;
        EXPECT_EQ(s.ClockHeight, c.clockHeight) << box;
        EXPECT_EQ(s.DialSize, c.dialSize) << box;
        EXPECT_EQ(s.CenterX, c.centerX) << box;
        EXPECT_EQ(s.LightSpan, c.lightSpan) << box;
    }

    // Clocks are 80 pixels wide from a height of 140 up, narrower below, in
    // step with the height, down to 52.
    const struct {
        int height; // of the box, 1100 wide
        int clockHeight;
        int clockWidth;
    } widths[] = {{615, 232, 80}, {430, 140, 80}, {428, 139, 78}, {404, 127, 66}, {378, 114, 52}, {300, 75, 52}};
    for (const auto& w : widths) {
        const SceneState s = EvaluateScene(0, 0, 0.3, 1100, w.height);
        EXPECT_EQ(s.ClockHeight, w.clockHeight) << w.height;
        EXPECT_EQ(s.ClockWidth, w.clockWidth) << w.height;
    }
}

TEST(SceneModel, MovingClockRunsSlowAndDrifts)
{
    struct Case {
        double speed;
        double timeFactor;
        double dilatation;
        double driftPerSecond;
    };
    // At 0.3 the factor is sqrt(1 - 0.09) = 0.95394 and the dilatation is its inverse. Squaring
    // drops the sign, so -0.3 shares both and only the drift changes direction. With 1000 ms
    // elapsed, Drift equals the rate per second.
    const Case cases[] = {
        // The clock moves at v: v * L pixels a second, L = 180.
        {0.3, 0.953939201416946, 1.04828483672192, 54},
        {0.9, 0.435889894354067, 2.29415733870562, 162},
        {-0.3, 0.953939201416946, 1.04828483672192, -54},
    };
    for (const auto& c : cases) {
        const SceneState s = AtDesignSize(1000, c.speed);
        EXPECT_NEAR(s.TimeFactor, c.timeFactor, 1e-15) << c.speed;
        EXPECT_NEAR(s.Dilatation, c.dilatation, 1e-14) << c.speed;
        EXPECT_NEAR(s.Drift, c.driftPerSecond, 5e-5) << c.speed;
    }
}

TEST(SceneModel, FrameAtTwoAndAHalfSeconds)
{
    // The moving clock has counted 2.5 * 0.953939 = 2.384848 s, hence two crossings and the
    // fraction 0.384848. The dials advance five units a second, 12.5 against 11.92424, and
    // TimeDifference is ten times their gap, 5.7576.
    const SceneState s = AtDesignSize(2500, 0.3);
    EXPECT_EQ(s.RestCrossings, 2);
    EXPECT_DOUBLE_EQ(s.RestFraction, 0.5);
    EXPECT_EQ(s.MovingCrossings, 2);
    EXPECT_NEAR(s.MovingFraction, 0.384848, 1e-6);
    EXPECT_NEAR(s.Drift, 135, 1e-9);
    EXPECT_DOUBLE_EQ(s.RestDial, 12.5);
    EXPECT_NEAR(s.MovingDial, 11.924240, 1e-6);
    EXPECT_NEAR(s.TimeDifference, 5.7576, 1e-4);
    EXPECT_EQ(scene::FormatDifference(s.TimeDifference, ","), "5,76");
    EXPECT_TRUE(s.PathShown);
    EXPECT_FALSE(s.RestartNeeded);
}

TEST(SceneModel, MovingTimeMultipliesBeforeDividing)
{
    // 53750 * r / 1000 is exactly 43 here; 53.75 * r would fall just short.
    const SceneState s = AtDesignSize(53750, 0.6000000000000001);
    // Falling short would give 42 crossings and a fraction just under 1, so both checks need exact
    // equality.
    EXPECT_EQ(s.MovingCrossings, 43);
    EXPECT_EQ(s.MovingFraction, 0.0);
}

TEST(SceneModel, RestingSpeedNeverRestarts)
{
    // About 24.8 days, the longest time the signed difference holds. The factor is exactly 1, so
    // the moving clock must match the resting one without tolerance.
    const SceneState s = AtDesignSize(std::numeric_limits<std::int32_t>::max(), 0.0);
    EXPECT_EQ(s.TimeFactor, 1.0);
    EXPECT_EQ(s.Drift, 0.0);
    EXPECT_EQ(s.MovingCrossings, s.RestCrossings);
    EXPECT_EQ(s.TimeDifference, 0.0);
    EXPECT_EQ(scene::FormatNumber(s.Dilatation, 1, 3), "1");
    EXPECT_FALSE(s.PathShown);
    EXPECT_FALSE(s.RestartNeeded);
}

TEST(SceneModel, PathIsShownAboveHalfAThousandth)
{
    // The limit is strict and uses the signed speed: 0.0005 itself hides the path, the next double
    // shows it, and -0.3 hides it despite its size.
    const struct {
        double speed;
        bool shown;
    } cases[] = {
        {0.0, false}, {0.0005, false}, {std::nextafter(0.0005, 1.0), true}, {0.3, true}, {-0.3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AtDesignSize(1000, c.speed).PathShown, c.shown) << c.speed;
}

TEST(SceneModel, RestartOnlyWhenTheDriftPassesTheWidth)
{
    struct Case {
        std::int32_t elapsedMs;
        double speed;
        int width;
        int height;
        bool restart;
    };
    const Case cases[] = {
        // v = 0.6 gives D = 1080 exactly after 10 s.
        {10000, 0.6, 1080, kDesignHeight, false},
        {10000, 0.6, 1079, kDesignHeight, true},
        // 54 px a second at 0.3 c: past 1008 after 18.667 s; 162 px a second
        // at 0.9 c: after 6.222 s.
        {18666, 0.3, kDesignWidth, kDesignHeight, false},
        {18667, 0.3, kDesignWidth, kDesignHeight, true},
        {6222, 0.9, kDesignWidth, kDesignHeight, false},
        {6223, 0.9, kDesignWidth, kDesignHeight, true},
        // Moving left, or with no room for the light (L <= 0), D never grows.
        {std::numeric_limits<std::int32_t>::max(), -0.9, kDesignWidth, kDesignHeight, false},
        {std::numeric_limits<std::int32_t>::max(), 0.9, kDesignWidth, 255, false},
        {std::numeric_limits<std::int32_t>::max(), 0.9, kDesignWidth, 100, false},
    };
    for (const auto& c : cases) {
        const SceneState s = EvaluateScene(0, static_cast<std::uint32_t>(c.elapsedMs), c.speed, c.width, c.height);
        EXPECT_EQ(s.RestartNeeded, c.restart) << c.elapsedMs << " ms at v = " << c.speed << ", W = " << c.width;
    }
    // Without this check the row with width 1080 could also pass on a drift slightly below 1080;
    // here equality itself is shown not to restart.
    EXPECT_EQ(EvaluateScene(0, 10000, 0.6, 1080, kDesignHeight).Drift, 1080.0);
}

// |v| >= 1 has no real time factor: the limit v -> 1, the moving clock's
// own time stands still.
TEST(SceneModel, SpeedsOfLightAndBeyondStopTheMovingClock)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (const double speed : {1.0, -1.0, 1.5, -7.0, inf, -inf, std::nan("")}) {
        const SceneState s = AtDesignSize(2500, speed);
        EXPECT_EQ(s.TimeFactor, 0.0) << speed;
        EXPECT_EQ(s.MovingCrossings, 0) << speed;
        EXPECT_EQ(s.MovingFraction, 0.0) << speed;
        EXPECT_EQ(s.MovingDial, 0.0) << speed;
        // The drift is zero although the speed is not, which keeps infinite and NaN speeds out of
        // the restart decision.
        EXPECT_EQ(s.Drift, 0.0) << speed;
        // Ten times the gap between the dials, 12.5 - 0.
        EXPECT_EQ(s.TimeDifference, 125.0) << speed;
        EXPECT_EQ(scene::FormatNumber(s.Dilatation, 1, 3), "∞") << speed;
        EXPECT_FALSE(s.RestartNeeded) << speed;
        EXPECT_EQ(s.RestDial, 12.5) << speed;
    }
    // One step below 1 the factor is about 1.5e-8 and the dilatation about 6.7e7, so the cut-off
    // must not take in speeds that still have a real factor.
    const SceneState below = AtDesignSize(2500, std::nextafter(1.0, 0.0));
    EXPECT_GT(below.TimeFactor, 0.0);
    EXPECT_TRUE(std::isfinite(below.Dilatation));
}

// Whatever the inputs, every value stays a number and the moving clock
// never gets ahead of the resting one.
TEST(SceneModel, ExtremeInputsGiveDefinedValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // Read as signed elapsed times, these are 0, the largest int, the smallest int and -1.
    for (const std::uint32_t tick : {0u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
        for (const double speed : {-0.999999, -0.0, 0.0005, 0.9, 0.9999999999999999, 1.0, inf, std::nan("")})
            for (const int size : {kMin, -1, 0, 100, 615, kMax}) {
                const SceneState s = EvaluateScene(0, tick, speed, size, size);
                // Dilatation is only barred from being NaN, since it is infinite for |v| >= 1.
                EXPECT_TRUE(std::isfinite(s.Drift) && std::isfinite(s.MovingFraction) &&
                            std::isfinite(s.MovingDial) && std::isfinite(s.TimeDifference) &&
                            !std::isnan(s.Dilatation))
                    << tick << ", " << speed << ", " << size;
                // Magnitudes are compared because negative elapsed times give negative counts.
                EXPECT_LE(std::abs(s.MovingCrossings), std::abs(s.RestCrossings))
                    << tick << ", " << speed << ", " << size;
                EXPECT_LT(std::fabs(s.MovingFraction), 1.0) << tick << ", " << speed << ", " << size;
            }
}

} // namespace
