// Seen from the moving clock, through the core: the description says which
// frame is shown, and a recording restarts the scene time when the clock
// leaves at the left edge, at the same frame as the resting observer's.
#include "Clocks.h"
#include "PictureDescription.h"
#include "Program.h"
#include "FileFrames.h"
#include "SceneModel.h"
#include "ScopedLanguage.h"
#include "Texts.h"
#include "TimeBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MovingFrameDescription, SaysTheFrameFirstAndTheSameNumbers)
{
    const scene::SceneState rest = scene::EvaluateScene(0, 2500, 0.3, 1008, 615);
    const scene::SceneState moving = scene::EvaluateScene(0, 2500, 0.3, 1008, 615, true);
    const std::string normal = core::PictureDescription::Describe(rest, ",");
    EXPECT_EQ(core::PictureDescription::Describe(moving, ","),
              "Gesehen von Uhr A: Uhr B bewegt sich nach links, Uhr A ruht. " + normal);

    const ScopedLanguage english("en");
    const std::string said = core::PictureDescription::Describe(moving, ".");
    EXPECT_EQ(said.rfind("Seen from clock A: clock B moves to the left, clock A is at rest. ", 0), 0u) << said;
    EXPECT_EQ(said.substr(said.find(". ") + 2), core::PictureDescription::Describe(rest, "."));
}

// The first frame after which a recording at 20 ms steps restarts.
std::uint32_t FirstRestart(bool moving, double speed)
{
    scene::FrameRequest request;
    request.speed = speed;
    request.deviceWidth = 1008;
    request.deviceHeight = 615;
    request.movingFrame = request.nameClocks = moving;
    core::FileFrames recording(nullptr, 96, request);
    for (std::uint32_t tick = 0; tick < 100000; tick += 20)
        if (recording.Render(tick).RestartNeeded)
            return tick;
    return 0;
}

TEST(MovingFrameRecording, RestartsAtTheSameFrameInBothFrames)
{
    for (const double v : {0.3, 0.9}) {
        const std::uint32_t resting = FirstRestart(false, v);
        EXPECT_GT(resting, 0u) << v;
        EXPECT_EQ(FirstRestart(true, v), resting) << v;
    }
    // 18.667 s at 0.3 c, 6.222 s at 0.9 c: the first 20 ms frame beyond.
    EXPECT_EQ(FirstRestart(true, 0.3), 18680u);
    EXPECT_EQ(FirstRestart(true, 0.9), 6240u);
}

TEST(MovingFrameRecording, TheRecordingNamesTheClocks)
{
    scene::FrameRequest request;
    request.movingFrame = request.nameClocks = true;
    const core::FileFrames recording(nullptr, 96, request);
    EXPECT_EQ(recording.Request().captions.movingClock, "Bewegte Uhr B");
    EXPECT_EQ(recording.Request().captions.restingLetter, "A");
    scene::FrameRequest plain;
    EXPECT_EQ(core::FileFrames(nullptr, 96, plain).Request().captions, core::text::PictureCaptions());
}

// The switch's words in English (the catalogues are the native build's).
TEST(MovingFrameProgram, SpeaksEnglish)
{
    const ScopedLanguage english("en");
    core::Program program([] { return 0u; }, nullptr, 96, core::NumberStyle{U'.'});
    const core::Result on = program.SetMovingFrame(true);
    EXPECT_EQ(on.speedCaption, "Speed of clock B in c ");
    EXPECT_EQ(on.explanation, "The observer travels with clock A: to him it is at rest, and clock B moves. The time he "
                              "measures on the moving clock is shorter.");
    EXPECT_EQ(on.announcement, "Seen from clock A: clock B moves to the left, clock A is at rest.");
    const core::Result off = program.SetMovingFrame(false);
    EXPECT_EQ(off.speedCaption, "Speed of the upper clock in c ");
    EXPECT_EQ(off.announcement, "Seen from clock B: clock A moves to the right, clock B is at rest.");
}

// The steps of the stopped clocks end at the last moment before the drift
// restart in the frame shown: seen from the moving clock too, where the
// other clock leaves at the left edge, and at the same moment as seen from
// the resting one.
TEST(MovingFrameSteps, TheStepsEndWhereTheSceneWouldRestart)
{
    for (const double v : {0.3, 0.9}) {
        const std::int32_t end = core::TimeBase::LastMomentMs(v, 1008, 615, true);
        EXPECT_EQ(end, core::TimeBase::LastMomentMs(v, 1008, 615)) << v;
        EXPECT_FALSE(scene::EvaluateScene(0, static_cast<std::uint32_t>(end), v, 1008, 615, true).RestartNeeded);
        EXPECT_TRUE(scene::EvaluateScene(0, static_cast<std::uint32_t>(end) + 1, v, 1008, 615, true).RestartNeeded);

        std::uint32_t now = 5000;
        core::Clocks clocks([&now] { return now; }, nullptr, 96);
        clocks.Show();
        clocks.SetMovingFrame(true);
        scene::FrameRequest view;
        view.speed = v;
        view.deviceWidth = 1008;
        view.deviceHeight = 615;
        clocks.MakeFrame(view);
        core::TimeChange step;
        for (int i = 0; i < 2000 && step.limit != core::steps::Limit::End; ++i)
            step = clocks.StepReflection(+1);
        EXPECT_EQ(step.limit, core::steps::Limit::End) << v;
        EXPECT_EQ(step.sceneMs, end) << v;
        now += 20;
        const scene::SceneState& held = clocks.MakeFrame(view);
        EXPECT_TRUE(held.MovingFrame);
        EXPECT_EQ(held.ElapsedMs, end);
        EXPECT_FALSE(held.RestartNeeded) << "the last step's frame stays";
    }
}

} // namespace
