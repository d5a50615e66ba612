// The user's actions as one call each: what each answers, as both front
// ends apply it.
#include "PictureDescription.h"
#include "Program.h"
#include "Texts.h"
#include "Triangle.h"
#include "ImageMatch.h"
#include "Zoom.h"

#include <gtest/gtest.h>


#include <cstdint>
#include <optional>
#include <string>

namespace {

using core::Result;
using core::Tell;

class ProgramTest : public testing::Test {
protected:
    scene::FrameRequest View(double speed = 0.3) const
    {
        scene::FrameRequest view;
        view.speed = speed;
        view.deviceWidth = 1008;
        view.deviceHeight = 615;
        return view;
    }

    std::uint32_t now_ = 1000;
    core::Program program_{[this] { return now_; }, nullptr, 96, core::NumberStyle{U','}};
};

std::string Text(std::string_view text) { return std::string(core::text::Tr(text)); }

// Which parts of the window each action changes: a field left empty leaves
// its part alone, so an action that sets one it should not would, say,
// restart a timer or repeat an announcement.
TEST_F(ProgramTest, EachActionSetsItsOwnFields)
{
    const Result shown = program_.Show();
    EXPECT_EQ(shown.timerRunning, false);
    EXPECT_EQ(shown.caption, Text(core::text::kStart));
    EXPECT_EQ(shown.clicks, nullptr);
    EXPECT_FALSE(shown.tell || shown.timeLabel || shown.announcement || shown.soundOn || shown.drawNow);

    const Result started = program_.PressButton();
    EXPECT_EQ(started.timerRunning, true);
    EXPECT_EQ(started.caption, Text(core::text::kStop));
    ASSERT_NE(started.clicks, nullptr) << "a press restarts the scene: its clicks begin anew";
    EXPECT_TRUE(started.clicks->ticks.empty());
    EXPECT_EQ(started.tell, Tell::Picture);
    EXPECT_FALSE(started.drawNow);

    const Result faster = program_.SpeedChanged();
    EXPECT_EQ(faster.tell, Tell::Speed);
    EXPECT_TRUE(faster.drawNow) << "a new speed is drawn at once";
    EXPECT_FALSE(faster.timerRunning || faster.caption || faster.announcement);

    const Result sound = program_.ToggleSound();
    EXPECT_EQ(sound.soundOn, true);
    EXPECT_EQ(sound.announcement, Text(core::text::kSoundOn));
    EXPECT_FALSE(sound.timerRunning || sound.tell || sound.drawNow);
    EXPECT_EQ(program_.ToggleSound().announcement, Text(core::text::kSoundOff));

    const Result refused = program_.Zoomed(100, false);
    EXPECT_EQ(refused.announcement, SpokenZoom(100, false));
    EXPECT_FALSE(refused.drawNow) << "a refused step leaves the picture as it is";
    const Result zoomed = program_.Zoomed(150, true);
    EXPECT_EQ(zoomed.announcement, SpokenZoom(150, true));
    EXPECT_TRUE(zoomed.drawNow);
    EXPECT_TRUE(program_.Presented(true).drawNow);
    EXPECT_EQ(program_.Presented(false).announcement, Text(core::text::kPresentationOff));

    now_ += 2500;
    const Result frame = program_.Frame(View());
    EXPECT_TRUE(frame.framed);
    EXPECT_EQ(frame.timeLabel, std::string("Zeit: 2,5 s"));
    EXPECT_NE(frame.clicks, nullptr);
    EXPECT_FALSE(frame.timerRunning || frame.caption || frame.tell || frame.drawNow);
}

// With the sound on, a running frame queues the clicks ahead; the press
// that stops the clocks drops them and queues none.
TEST_F(ProgramTest, ThePressThatStopsTheClocksSilencesWhatWasQueued)
{
    program_.Show();
    program_.ToggleSound();
    program_.PressButton();
    now_ += 900;
    const Result running = program_.Frame(View());
    ASSERT_NE(running.clicks, nullptr);
    EXPECT_FALSE(running.clicks->ticks.empty()) << "the resting clock's crossing at 1 s lies ahead";
    EXPECT_EQ(running.clicksTick, now_);
    const Result stopped = program_.PressButton();
    EXPECT_EQ(stopped.timerRunning, false);
    ASSERT_NE(stopped.clicks, nullptr);
    EXPECT_TRUE(stopped.clicks->dropLater);
    EXPECT_TRUE(stopped.clicks->ticks.empty());
}

// A new speed restarts the running time; the frame it asks for shows 0.
TEST_F(ProgramTest, ANewSpeedRestartsTheTime)
{
    program_.Show();
    program_.PressButton();
    now_ += 3000;
    program_.Frame(View());
    EXPECT_EQ(program_.Scene().State().ElapsedMs, 3000);
    ASSERT_TRUE(program_.SpeedChanged().drawNow);
    program_.Frame(View(0.6));
    EXPECT_EQ(program_.Scene().State().ElapsedMs, 0);
    EXPECT_TRUE(program_.Scene().Running());
}

bool ShowsTriangle(const canvas::Image& picture)
{
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) == scene::kTriangleColor)
                return true;
    return false;
}

// The triangle is the core's state: set once, every frame carries it, and
// the picture's description its derivation, until it is set off; the scene
// time runs on through both, and off, the frame is the plain one.
TEST_F(ProgramTest, TheTriangleStaysOnEveryFrameUntilItIsSetOff)
{
    core::Program plain{[this] { return now_; }, nullptr, 96, core::NumberStyle{U','}};
    for (core::Program* p : {&program_, &plain}) {
        p->Show();
        p->PressButton();
    }
    now_ += 2500;
    program_.Frame(View());
    ASSERT_FALSE(ShowsTriangle(program_.Scene().Picture()));
    EXPECT_FALSE(program_.TriangleOn());

    const Result on = program_.SetTriangle(true);
    EXPECT_EQ(on.triangle, true);
    EXPECT_EQ(on.announcement, Text(core::text::kTriangleOn));
    EXPECT_TRUE(on.drawNow) << "the same moment is drawn with the triangle at once";
    EXPECT_FALSE(on.timerRunning || on.caption || on.tell || on.soundOn || on.clicks);
    for (int frame = 0; frame < 3; ++frame, now_ += 400) {
        program_.Frame(View());
        EXPECT_TRUE(ShowsTriangle(program_.Scene().Picture())) << "frame " << frame;
    }
    EXPECT_GT(program_.Scene().State().ElapsedMs, 2500) << "the triangle does not restart the time";
    PictureDescription description;
    description.Frame(program_.Scene());
    const std::string derivation = PictureDescription::DescribeTriangle(program_.Scene().State());
    EXPECT_NE(description.Text().find(derivation), std::string::npos) << description.Text();

    const Result off = program_.SetTriangle(false);
    EXPECT_EQ(off.triangle, false);
    EXPECT_EQ(off.announcement, Text(core::text::kTriangleOff));
    program_.Frame(View());
    EXPECT_FALSE(ShowsTriangle(program_.Scene().Picture()));
    description.Frame(program_.Scene());
    EXPECT_EQ(description.Text().find(derivation), std::string::npos) << description.Text();

    // Off, the frame is the one a program that never showed it draws.
    plain.Frame(View());
    EXPECT_EQ(plain.Scene().State().ElapsedMs, program_.Scene().State().ElapsedMs);
    EXPECT_TRUE(testsupport::SameImage(program_.Scene().Picture(), plain.Scene().Picture()));
}

} // namespace
