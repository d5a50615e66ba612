/*
 * Checks the zoom level a user steps through, and how large a picture that level gives on a real
 * screen. The Zoom tests drive one object by steps, wheel deltas and reset, and look at the
 * percentage and at the bool that tells whether it changed. The ZoomFit tests hand the planning
 * functions a small model of the layout as a callback, so each expected scale can be worked out by
 * hand from the model's formula.
 */
#include "Zoom.h"
#include "ZoomFit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Ignores what the step returns and notes the percentage after each call, so a step past the end
// shows as a repeated value: seven steps up from 100 end in 300 three times.
std::vector<int> PercentsWhile(core::Zoom& zoom, bool (core::Zoom::*step)(), int times)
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
    core::Zoom zoom;
    EXPECT_EQ(zoom.Percent(), 100);
    EXPECT_EQ(zoom.Factor(), 1.0);
    EXPECT_FALSE(zoom.Out()) << "100 % is the smallest";
    EXPECT_EQ(PercentsWhile(zoom, &core::Zoom::In, 7), (std::vector<int>{125, 150, 200, 250, 300, 300, 300}));
    EXPECT_FALSE(zoom.In()) << "300 % is the largest";
    EXPECT_EQ(zoom.Factor(), 3.0);
    EXPECT_EQ(PercentsWhile(zoom, &core::Zoom::Out, 2), (std::vector<int>{250, 200}));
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
    // A notch is 120 units. In {90, -30, 90} the turn back throws the first 90 away and the last
    // 90 alone falls short of a notch; a plain sum of 150 would have stepped to 125.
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
        core::Zoom zoom;
        // Holds the answer to the last event only: the first INT_MAX already reaches 300 %, so the
        // second changes nothing.
        bool changed = false;
        for (int delta : c.deltas)
            changed = zoom.Wheel(delta);
        EXPECT_EQ(zoom.Percent(), c.percent) << c.what;
        EXPECT_EQ(changed, c.lastChanged) << c.what;
    }
}

TEST(Zoom, ResetDropsAHalfTurnedNotch)
{
    core::Zoom zoom;
    zoom.Wheel(90);
    // The level is 100 % already, yet Reset must still clear the 90 units, or 90 + 30 would make a
    // full notch.
    zoom.Reset();
    EXPECT_FALSE(zoom.Wheel(30)) << "the rest before Ctrl+0 still counted";
    EXPECT_EQ(zoom.Percent(), 100);
}

} // namespace

// A stand-in for the scene: its layout fits a box while the layout is at
// least 800 x 450 pixels.
bool LayoutAtLeast800x450(core::ZoomSize box, double scale)
{
    return box.width / scale >= 800 && box.height / scale >= 450;
}

TEST(ZoomFit, TheWindowGrowsFirstThenThePictureOnlyWhileTheLayoutFits)
{
    const core::ZoomSize picture{1008, 615};
    // The strip of 91 rows keeps its height at every factor. At 300 % the room leaves 1050 - 91 =
    // 959 rows: 959 / 2.13 = 450.2 fits the model, 959 / 2.14 = 448.1 does not. In 900 x 500 only
    // 409 rows are left, too few even at 1, which is the floor.
    const struct {
        const char* what;
        double factor;
        core::ZoomSize room;
        bool resizable;
        core::ZoomView view;
    } cases[] = {
        {"100 %", 1.0, {1920, 1050}, true, {{1008, 706}, 1.0}},
        {"125 %, rounded up to keep 615 layout rows", 1.25, {1920, 1050}, true, {{1260, 769 + 91}, 1.25}},
        {"150 %: the window reaches the room's height", 1.5, {1920, 1000}, true, {{1512, 1000}, 1.5}},
        {"300 %: as far as 450 rows of 959", 3.0, {1920, 1050}, true, {{1920, 1050}, 2.13}},
        {"maximized: the window stays", 2.0, {1366, 700}, false, {{1366, 700}, 1.35}},
        {"a screen too small for any zoom", 2.0, {900, 500}, true, {{900, 500}, 1.0}},
        {"below 100 % counts as 100 %", 0.5, {1920, 1050}, true, {{1008, 706}, 1.0}},
    };
    for (const auto& c : cases) {
        const core::ZoomView view = core::PlanZoom(c.factor, picture, 91, c.room, c.resizable, LayoutAtLeast800x450);
        EXPECT_EQ(view.client.width, c.view.client.width) << c.what;
        EXPECT_EQ(view.client.height, c.view.client.height) << c.what;
        EXPECT_DOUBLE_EQ(view.scale, c.view.scale) << c.what;
    }
}

// The clocks stand beside the dials where the layout is at least 350
// pixels wider than high (in this model; the scene has its own rule).
bool ClocksBesideDials(core::ZoomSize box, double scale)
{
    return box.width / scale >= box.height / scale + 350;
}

TEST(ZoomFit, PresentationKeepsTheClocksBesideTheDialsOnEveryScreenShape)
{
    // Here the strip grows with the scale s. On 1280 x 960 the model asks for 1280 >= 960 - 91 s +
    // 350 s, so s ends at 1.2355 and 1.23 is the last hundredth that holds. On 1024 x 768 it fails
    // from scale 1 upwards, and then `most` is expected unchanged.
    const struct {
        const char* what;
        double most;
        core::ZoomSize screen;
        double scale;
    } cases[] = {
        {"16:9: the design's height fills the screen", 1080 / 615.0, {1920, 1080}, 1080 / 615.0},
        {"4:3: only as far as the clocks stay beside the dials", 1.56, {1280, 960}, 1.23},
        {"4:3: too high at every scale: as high as the screen", 1.2, {1024, 768}, 1.2},
        {"at most 100 %", 0.8, {1920, 1080}, 0.8},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(core::PresentationFit(c.most, c.screen, 91, ClocksBesideDials), c.scale) << c.what;
}

// The clocks in a presented box of 1080 rows less a strip of 91 rows a
// scale, as the scene lays them out: half the layout height less 75 rows,
// enlarged.
double ClocksOnFullHd(double scale)
{
    return (1080 - 91 * scale) / 2 - 75 * scale;
}

TEST(ZoomFit, PresentationKeepsTheClocksAsTallAsTheWindowDrewThem)
{
    const double most = 1080 / 615.0;
    // The model comes to 540 - 120.5 * scale. For 369.5 rows, 1.41 leaves 370.1 and 1.42 only
    // 368.9. Scale 1 gives 419.5, so a wish for 1000 rows ends at 1, while a height of 0 sets no
    // limit.
    const struct {
        const char* what;
        double most;
        double window;
        double scale;
    } cases[] = {
        {"a window of the design size: the whole enlargement", most, (615 - 150) / 2.0, most},
        {"a maximized window 980 high: as far as keeps 369.5 rows", most, (980 - 91) / 2.0 - 75, 1.41},
        {"a window as high as the screen: no enlargement", most, (1080 - 91) / 2.0 - 75, 1},
        {"clocks the screen cannot give: as large as it can", most, 1000, 1},
        {"no frame drawn yet", most, 0, most},
        {"a screen lower than the design", 1, 100, 1},
        {"not a number", std::nan(""), 100, 1},
    };
    for (const auto& c : cases) {
        const double scale = core::PresentationKeepingClocks(c.most, c.window, ClocksOnFullHd);
        EXPECT_DOUBLE_EQ(scale, c.scale) << c.what;
        // Leaves out the rows where there is no height to keep or where even scale 1 cannot give
        // it.
        if (c.window > 0 && c.window <= ClocksOnFullHd(1)) {
            EXPECT_GE(ClocksOnFullHd(scale), c.window) << c.what << ": the clocks came out smaller";
        }
    }
}

// Where the clocks' height does not fall evenly with the scale, the scale
// found still gives it.
TEST(ZoomFit, PresentationKeepsTheClocksWhereTheirHeightJumps)
{
    // 380 rows are reached below 1.3 and again from 1.5, but not between. The checks accept any
    // scale above 1 outside that gap, so they do not fix which one the search picks.
    const auto jumping = [](double scale) { return scale < 1.3 ? 400.0 : scale < 1.5 ? 350.0 : 420.0; };
    const double scale = core::PresentationKeepingClocks(1.75, 380, jumping);
    EXPECT_GE(jumping(scale), 380) << "at " << scale;
    EXPECT_GT(scale, 1);
}
