// The frame home: layout sizes for a device size and scale, and the restart
// rule applied after the frame that needs it.
#include "FrameHome.h"
#include "ImageMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

TEST(LayoutSize, DeviceSizeOverScaleRoundedDown)
{
    struct Case {
        int device;
        double scale;
        int layout;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1008, 1.0, 1008}, {2016, 2.0, 1008}, {1260, 1.25, 1008}, {1512, 1.5, 1008}, {1008, 1.5, 672},
        {1009, 2.0, 504},  {1, 3.0, 0},       {0, 2.0, 0},        {-5, 1.0, 0},      {1008, 0.5, 1008},
        {1008, nan, 1008}, {1008, std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scene::LayoutSize(c.device, c.scale), c.layout) << c.device << " / " << c.scale;
}

scene::FrameRequest Request(std::uint32_t tick, double speed = 0.3)
{
    scene::FrameRequest r;
    r.tick = tick;
    r.speed = speed;
    r.deviceWidth = 1008;
    r.deviceHeight = 615;
    return r;
}

TEST(FrameHome, RestartsTheSceneTimeOnlyAfterTheFrameThatLeavesThePicture)
{
    scene::FrameHome home(nullptr);
    home.Restart(1000);
    // At 0.3 c on the design size the moving clock passes W = 1008 after about 19.6 s.
    const scene::SceneState& early = home.Render(Request(1000 + 19000));
    EXPECT_FALSE(early.RestartNeeded);
    EXPECT_EQ(home.StartTick, 1000u);

    const std::uint32_t late = 1000 + 20000;
    const scene::SceneState& drawn = home.Render(Request(late));
    EXPECT_TRUE(drawn.RestartNeeded);
    EXPECT_EQ(drawn.ElapsedMs, 20000) << "the restarting frame is still drawn from the old start";
    EXPECT_EQ(home.StartTick, late);
    EXPECT_EQ(home.Render(Request(late + 20)).ElapsedMs, 20);
}

TEST(FrameHome, PictureHasTheDeviceSizeAndMatchesAOneShotFrame)
{
    scene::FrameHome home(nullptr);
    home.Restart(5);
    home.Render(Request(2505));
    canvas::Image fresh;
    scene::RenderFrame(fresh, nullptr, 96, 5, Request(2505));
    ASSERT_EQ(home.Picture().Width(), 1008);
    ASSERT_EQ(home.Picture().Height(), 615);
    ASSERT_EQ(fresh.Width(), 1008);
    EXPECT_TRUE(testsupport::SameImage(home.Picture(), fresh));
    EXPECT_EQ(home.Damage().size(), 1u);
}

} // namespace
