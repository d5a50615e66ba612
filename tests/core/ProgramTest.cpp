// The user's actions as one call each: what each answers, as both front
// ends apply it.
#include "PictureDescription.h"
#include "Program.h"
#include "Texts.h"
#include "Triangle.h"
#include "ImageMatch.h"
#include "Zoom.h"
#include "ZoomFit.h"
#include "BoxLayout.h"

#include <gtest/gtest.h>


#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    EXPECT_TRUE(started.clicks->clicks.empty());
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
    EXPECT_EQ(refused.announcement, core::SpokenZoom(100, false));
    EXPECT_FALSE(refused.drawNow) << "a refused step leaves the picture as it is";
    const Result zoomed = program_.Zoomed(150, true);
    EXPECT_EQ(zoomed.announcement, core::SpokenZoom(150, true));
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
    EXPECT_FALSE(running.clicks->clicks.empty()) << "the resting clock's crossing at 1 s lies ahead";
    EXPECT_EQ(running.clicksTick, now_);
    const Result stopped = program_.PressButton();
    EXPECT_EQ(stopped.timerRunning, false);
    ASSERT_NE(stopped.clicks, nullptr);
    EXPECT_TRUE(stopped.clicks->dropLater);
    EXPECT_TRUE(stopped.clicks->clicks.empty());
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

// Slow motion: the choice is confirmed and drawn at once, the toggle comes
// back to the last slow rate chosen, a rate not offered changes nothing.
TEST_F(ProgramTest, TheRateIsConfirmedAndTheToggleRemembersTheLastSlowRate)
{
    program_.Show();
    program_.Frame(View());
    const Result slow = program_.ToggleSlowMotion();
    EXPECT_EQ(slow.rate, 5) << "1:5 at first";
    EXPECT_EQ(slow.announcement, std::string("Zeitlupe 1:5"));
    EXPECT_EQ(slow.timeLabel, std::string("Zeit: 0 s (Zeitlupe 1:5)"));
    EXPECT_TRUE(slow.drawNow);
    EXPECT_FALSE(slow.timerRunning || slow.caption || slow.tell || slow.soundOn || slow.stepping);

    struct Case {
        const char* act;
        int k; // 0: the toggle
        std::optional<int> rate;
        std::optional<std::string> said;
    };
    const Case cases[] = {
        {"1:10", 10, 10, "Zeitlupe 1:10"},
        {"toggle off", 0, 1, "Zeitlupe aus"},
        {"toggle on again", 0, 10, "Zeitlupe 1:10"},
        {"1:3 is not offered", 3, std::nullopt, std::nullopt},
        {"1:1", 1, 1, "Zeitlupe aus"},
        {"toggle after 1:1", 0, 10, "Zeitlupe 1:10"},
    };
    for (const Case& c : cases) {
        const Result r = c.k == 0 ? program_.ToggleSlowMotion() : program_.SetRate(c.k);
        EXPECT_EQ(r.rate, c.rate) << c.act;
        EXPECT_EQ(r.announcement, c.said) << c.act;
        EXPECT_EQ(r.drawNow, c.rate.has_value()) << c.act;
    }
    EXPECT_EQ(program_.Rate(), 10);
}

// The frames hand the rate to the clicks: at 1:5 the resting clock's click
// at 1 s of scene time comes five times as late after the frame as at 1:1.
TEST_F(ProgramTest, InSlowMotionTheClicksComeAtTheirSceneTimesSlower)
{
    program_.Show();
    program_.ToggleSound();
    program_.PressButton();
    program_.SetRate(5);
    now_ += 4900; // 0,98 s of scene time
    const Result frame = program_.Frame(View());
    EXPECT_EQ(frame.timeLabel, std::string("Zeit: 0,98 s (Zeitlupe 1:5)"));
    ASSERT_NE(frame.clicks, nullptr);
    // At 0,3 c the moving clock's first click, at 1,048 s, lies ahead too.
    ASSERT_EQ(frame.clicks->clicks.size(), 2u);
    const core::Click& resting = frame.clicks->clicks[0];
    EXPECT_EQ(resting.clock, core::ClickClock::Resting);
    EXPECT_DOUBLE_EQ(resting.sceneSeconds, 1.0);
    EXPECT_NEAR(resting.delayMs, 100, 1e-6) << "20 ms of scene time at 1:5";
}

// Stepping the stopped clocks at 0,9 c: each step is drawn, labelled and
// told at once; a step that brings a pulse to a mirror clicks that clock
// now when the sound is on; a step beyond an end stays there and says so.
TEST_F(ProgramTest, StepsAreDrawnToldAndClickedAtOnce)
{
    program_.Show();
    EXPECT_EQ(program_.Show().stepping, true);
    program_.Frame(View(0.9));
    program_.ToggleSound();

    struct Case {
        const char* act;
        bool reflection;
        int direction;
        std::int32_t ms;
        const char* label;
        const char* said;
        std::vector<core::ClickClock> clicks;
    };
    const Case cases[] = {
        {"back from 0", false, -1, 0, "Zeit: 0 s", "0 s; Anfang erreicht", {}},
        {"a unit on", false, +1, 20, "Zeit: 0,02 s", "0,02 s", {}},
        {"the resting pulse's reflection", true, +1, 1000, "Zeit: 1 s", "1 s; ruhende Uhr reflektiert",
         {core::ClickClock::Resting}},
        {"and its next", true, +1, 2000, "Zeit: 2 s", "2 s; ruhende Uhr reflektiert", {core::ClickClock::Resting}},
        {"the moving pulse's", true, +1, 2294, "Zeit: 2,29 s", "2,294 s; bewegte Uhr reflektiert",
         {core::ClickClock::Moving}},
        {"back to the resting one's", true, -1, 2000, "Zeit: 2 s", "2 s; ruhende Uhr reflektiert",
         {core::ClickClock::Resting}},
        {"a unit on from there", false, +1, 2020, "Zeit: 2,02 s", "2,02 s", {}},
    };
    for (const Case& c : cases) {
        now_ += 37;
        const Result r = c.reflection ? program_.StepReflection(c.direction) : program_.StepUnits(c.direction);
        EXPECT_TRUE(r.drawNow) << c.act;
        EXPECT_EQ(r.timeLabel, std::string(c.label)) << c.act;
        EXPECT_EQ(r.announcement, std::string(c.said)) << c.act;
        EXPECT_FALSE(r.timerRunning || r.tell || r.rate) << c.act;
        std::vector<core::ClickClock> clicked;
        if (r.clicks != nullptr) {
            EXPECT_FALSE(r.clicks->dropLater) << c.act;
            EXPECT_EQ(r.clicksTick, now_) << c.act << ": due now";
            for (const core::Click& click : r.clicks->clicks) {
                clicked.push_back(click.clock);
                EXPECT_EQ(click.delayMs, 0) << c.act;
            }
        }
        EXPECT_EQ(clicked, c.clicks) << c.act;
        program_.Frame(View(0.9));
        EXPECT_EQ(program_.Scene().State().ElapsedMs, c.ms) << c.act << ": the picture shows the step";
    }

    // The sound off: a step over a reflection is silent.
    program_.ToggleSound();
    EXPECT_EQ(program_.StepReflection(+1).clicks, nullptr);

    // Beyond the last moment before the drift restart the step stays.
    Result last;
    for (int i = 0; i < 100 && last.announcement.value_or("").find("Ende") == std::string::npos; ++i)
        last = program_.StepReflection(+1);
    ASSERT_NE(last.announcement.value_or("").find("; Ende erreicht"), std::string::npos);
    program_.Frame(View(0.9));
    const std::int32_t end = program_.Scene().State().ElapsedMs;
    EXPECT_FALSE(program_.Scene().State().RestartNeeded) << "the end is still this scene's";
    EXPECT_NE(program_.StepUnits(+1).announcement.value_or("").find("Ende erreicht"), std::string::npos);
    program_.Frame(View(0.9));
    EXPECT_EQ(program_.Scene().State().ElapsedMs, end);
}

// "Weiter" runs on from the held moment at the chosen rate; while the
// clocks run, neither it nor a step changes anything.
TEST_F(ProgramTest, ContinueRunsOnFromTheHeldMoment)
{
    program_.Show();
    program_.Frame(View(0.9));
    for (int i = 0; i < 3; ++i)
        program_.StepReflection(+1); // 1 s, 2 s, 2,294 s
    program_.SetRate(2);
    const Result on = program_.Continue();
    EXPECT_EQ(on.timerRunning, true);
    EXPECT_EQ(on.caption, Text(core::text::kStop));
    EXPECT_EQ(on.stepping, false);
    EXPECT_EQ(on.tell, Tell::Picture);
    EXPECT_TRUE(on.drawNow);
    now_ += 1000;
    EXPECT_EQ(program_.Frame(View(0.9)).timeLabel, std::string("Zeit: 2,79 s (Zeitlupe 1:2)"));
    EXPECT_EQ(program_.Scene().State().ElapsedMs, 2794);

    for (const Result& r : {program_.Continue(), program_.StepUnits(+1), program_.StepReflection(-1)})
        EXPECT_FALSE(r.drawNow || r.timerRunning || r.announcement || r.timeLabel || r.clicks);
    const Result stopped = program_.PressButton();
    EXPECT_EQ(stopped.stepping, true);
    EXPECT_EQ(program_.PressButton().stepping, false) << "the button starts from 0, the steps end";
}

// Seen from the moving clock: the switch restarts the time as a new speed
// does, the strip's words and the spoken confirmation say which frame is
// shown, the letters stay once the clocks were named, and the frame shown
// already changes nothing (a new language asks for its words so).
TEST_F(ProgramTest, TheMovingFrameSwitchRestartsTheTimeAndSaysTheFrame)
{
    program_.Show();
    program_.PressButton();
    now_ += 3000;
    program_.Frame(View());
    EXPECT_FALSE(program_.Scene().NameClocks()) << "unused, the option leaves the clocks unnamed";

    const Result on = program_.SetMovingFrame(true);
    EXPECT_EQ(on.movingFrame, true);
    EXPECT_EQ(on.speedCaption, Text(core::text::kSpeedCaptionMovingFrame));
    EXPECT_EQ(on.explanation, Text(core::text::kExplanationMovingFrame));
    EXPECT_EQ(on.announcement, "Gesehen von Uhr A: Uhr B bewegt sich nach links, Uhr A ruht.");
    EXPECT_TRUE(on.drawNow);
    EXPECT_FALSE(on.timerRunning || on.caption || on.tell || on.soundOn);
    program_.Frame(View());
    EXPECT_EQ(program_.Scene().State().ElapsedMs, 0);
    EXPECT_TRUE(program_.Scene().State().MovingFrame);
    EXPECT_TRUE(program_.Scene().Running());

    now_ += 500;
    const Result again = program_.SetMovingFrame(true);
    EXPECT_EQ(again.speedCaption, on.speedCaption);
    EXPECT_EQ(again.explanation, on.explanation);
    EXPECT_FALSE(again.drawNow || again.announcement) << "the frame shown already: nothing restarts";
    program_.Frame(View());
    EXPECT_EQ(program_.Scene().State().ElapsedMs, 500);

    const Result off = program_.SetMovingFrame(false);
    EXPECT_EQ(off.movingFrame, false);
    EXPECT_EQ(off.speedCaption, Text(core::text::kSpeedCaption)) << "off, exactly the usual words";
    EXPECT_EQ(off.explanation, Text(core::text::kExplanation));
    EXPECT_EQ(off.announcement, "Gesehen von Uhr B: Uhr A bewegt sich nach rechts, Uhr B ruht.");
    now_ += 700;
    program_.Frame(View());
    EXPECT_EQ(program_.Scene().State().ElapsedMs, 700);
    EXPECT_FALSE(program_.Scene().State().MovingFrame);
    EXPECT_TRUE(program_.Scene().NameClocks()) << "the letters stay once the clocks were named";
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
    core::PictureDescription description;
    description.Frame(program_.Scene());
    const std::string derivation = core::PictureDescription::DescribeTriangle(program_.Scene().State());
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

// Presenting never draws the clocks smaller than the window did: a window
// of the design size gets the whole enlargement, a maximized one as much as
// its frame and the panels gave, and the presentation's own frames do not
// count as the window's.
TEST_F(ProgramTest, PresentingKeepsTheClocksAsTallAsTheWindowDrewThem)
{
    const double most = 1080 / 615.0;
    const auto fullHd = [](double scale) {
        return core::ZoomSize{1920, 1080 - static_cast<int>(std::lround(91 * scale))};
    };
    const auto clocksAt = [&](double scale) {
        scene::FrameRequest view = View();
        const core::ZoomSize box = fullHd(scale);
        view.deviceWidth = box.width;
        view.deviceHeight = box.height;
        view.scale = scale;
        program_.Frame(view);
        return scene::DrawnClockHeight(program_.Scene().LastPlacement());
    };
    const struct {
        const char* what;
        core::ZoomSize window;
        bool enlarged;
    } cases[] = {
        {"a window of the design size", {1008, 615}, true},
        {"a maximized window", {1920, 980 - 91}, true},
        {"a window as high as the screen", {1920, 1080 - 91}, false},
    };
    for (const auto& c : cases) {
        scene::FrameRequest window = View();
        window.deviceWidth = c.window.width;
        window.deviceHeight = c.window.height;
        program_.Frame(window);
        const double before = scene::DrawnClockHeight(program_.Scene().LastPlacement());
        const double scale = program_.PresentationKeepingClocks(most, fullHd, 1);
        program_.Presented(true);
        EXPECT_GE(clocksAt(scale), before) << c.what << " at " << scale;
        EXPECT_EQ(scale > 1, c.enlarged) << c.what << " at " << scale;
        clocksAt(1); // clocks as tall as the screen allows
        EXPECT_EQ(program_.PresentationKeepingClocks(most, fullHd, 1), scale)
            << c.what << ": a presented frame was taken for the window's";
        program_.Presented(false);
    }
    EXPECT_EQ(program_.PresentationKeepingClocks(most, fullHd, 1), 1)
        << "the last window frame was as high as the screen";
}

} // namespace
