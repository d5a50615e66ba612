#include "TZoom.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

std::vector<int> PercentsWhile(TZoom& zoom, bool (TZoom::*step)(), int times)
{
    std::vector<int> seen;
    for (int i = 0; i < times; ++i) {
        (zoom.*step)();
        seen.push_back(zoom.Percent());
    }
    return seen;
}

TEST(Zoom, StepsThroughTheFixedPercentagesAndStopsAtBothEnds)
{
    TZoom zoom;
    EXPECT_EQ(zoom.Percent(), 100);
    EXPECT_EQ(zoom.Factor(), 1.0);
    EXPECT_FALSE(zoom.Out()) << "100 % is the smallest";
    EXPECT_EQ(PercentsWhile(zoom, &TZoom::In, 7), (std::vector<int>{125, 150, 200, 250, 300, 300, 300}));
    EXPECT_FALSE(zoom.In()) << "300 % is the largest";
    EXPECT_EQ(zoom.Factor(), 3.0);
    EXPECT_EQ(PercentsWhile(zoom, &TZoom::Out, 2), (std::vector<int>{250, 200}));
    EXPECT_TRUE(zoom.Reset());
    EXPECT_EQ(zoom.Factor(), 1.0) << "back to exactly 1, so the picture is today's";
    EXPECT_FALSE(zoom.Reset());
}

TEST(Zoom, WheelNotchesAddUpAndStepOncePerNotch)
{
    struct Case {
        const char* what;
        std::vector<int> deltas;
        int percent;
        bool lastChanged;
    };
    const Case cases[] = {
        {"one notch up", {120}, 125, true},
        {"one notch down at the bottom", {-120}, 100, false},
        {"two notches in one event", {240}, 150, true},
        {"a touchpad's small deltas add up", {30, 30, 30, 30}, 125, true},
        {"three quarters are not yet a step", {30, 30, 30}, 100, false},
        {"a turn back drops the rest", {90, -30, 90}, 100, false},
        {"up and down again", {120, 120, -120}, 125, true},
        {"a huge delta does not overflow", {INT_MAX, INT_MAX}, 300, false},
        {"nor a huge negative one", {120, INT_MIN, INT_MIN}, 100, false},
        {"no vertical turn", {0}, 100, false},
    };
    for (const Case& c : cases) {
        TZoom zoom;
        bool changed = false;
        for (int delta : c.deltas)
            changed = zoom.Wheel(delta);
        EXPECT_EQ(zoom.Percent(), c.percent) << c.what;
        EXPECT_EQ(changed, c.lastChanged) << c.what;
    }
}

TEST(Zoom, ResetDropsAHalfTurnedNotch)
{
    TZoom zoom;
    zoom.Wheel(90);
    zoom.Reset();
    EXPECT_FALSE(zoom.Wheel(30)) << "the rest before Ctrl+0 still counted";
    EXPECT_EQ(zoom.Percent(), 100);
}

} // namespace
