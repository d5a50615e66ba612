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

// A scale below 1 or NaN counts as 1, so 1008 at 0.5 stays 1008, while an infinite scale or a
// device size of zero or less gives 0. The fraction is dropped: 1009 / 2.0 = 504.5 becomes 504.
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

// The size is in device pixels. Fields not set here, startTick among them, keep the defaults of
// FrameRequest.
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

TEST(FrameHome, PictureHasTheDeviceSizeAndMatchesAOneShotFrame)
{
    scene::FrameRequest request = Request(2505);
    // A start other than 0 shows that the elapsed time is the difference of the ticks: 2505 - 5 =
    // 2500 ms.
    request.startTick = 5;
    scene::FrameHome home(nullptr);
    home.Render(request);
    canvas::Image fresh;
    scene::RenderFrame(fresh, nullptr, 96, request);
    EXPECT_EQ(home.State().ElapsedMs, 2500);
    ASSERT_EQ(home.Picture().Width(), 1008);
    ASSERT_EQ(home.Picture().Height(), 615);
    ASSERT_EQ(fresh.Width(), 1008);
    EXPECT_TRUE(testsupport::SameImage(home.Picture(), fresh));
    EXPECT_EQ(home.Damage().size(), 1u);
}

} // namespace
