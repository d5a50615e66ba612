// The frame home: layout sizes for a device size and scale, and the restart
// rule applied after the frame that needs it.
#include "FrameHome.h"
#include "ImageMatch.h"

#include "Texts.h"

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
    r.captions = core::text::PictureCaptions();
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
    // At 0.3 c on the design size the moving clock passes W = 1008 after about 18.667 s.
    const scene::SceneState& early = home.Render(Request(1000 + 18600));
    EXPECT_FALSE(early.RestartNeeded);
    EXPECT_EQ(home.StartTick, 1000u);

    const std::uint32_t late = 1000 + 18700;
    const scene::SceneState& drawn = home.Render(Request(late));
    EXPECT_TRUE(drawn.RestartNeeded);
    EXPECT_EQ(drawn.ElapsedMs, 18700) << "the restarting frame is still drawn from the old start";
    EXPECT_EQ(home.StartTick, late);
    EXPECT_EQ(home.Render(Request(late + 20)).ElapsedMs, 20);
}

TEST(FrameHome, DriftRestartTakesAFreshClockReading)
{
    // A clock that moves on by a millisecond with every reading: the frame
    // is drawn at its own tick, the restart starts from the next reading.
    std::uint32_t now = 1000 + 6300;
    int reads = 0;
    scene::FrameRequest request = Request(now, 0.9); // 162 px a second: restart after 6.222 s
    scene::FrameHome home(nullptr, 96, [&] {
        ++reads;
        return ++now;
    });
    home.Restart(1000);
    EXPECT_TRUE(home.Render(request).RestartNeeded);
    EXPECT_EQ(home.State().ElapsedMs, 6300);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(home.StartTick, 1000u + 6301u);

    // Frames that restart nothing read no clock.
    request.tick = home.StartTick + 20;
    home.Render(request);
    EXPECT_EQ(reads, 1);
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
