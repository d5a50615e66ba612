// What slow motion and stepping say, in the catalogues' languages: the time
// label with its rate, the confirmations and the step announcements.
#include "Clocks.h"
#include "ScopedLanguage.h"
#include "TimeSteps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Said {
    std::string label10, label1, rateOn, rateOff, moving, both, start, end;
};

Said SayAll()
{
    std::uint32_t now = 0;
    Clocks clocks([&] { return now; }, nullptr, 96);
    scene::FrameRequest view;
    view.speed = 0.9;
    view.deviceWidth = 1008;
    view.deviceHeight = 615;
    clocks.Show();
    clocks.MakeFrame(view);
    Said said;
    said.rateOn = clocks.SetRate(10).announcement;
    scene::SceneState state;
    state.RestSeconds = 2.5;
    said.label10 = TimeLabel(state, 10);
    said.label1 = TimeLabel(state, 1);
    said.rateOff = clocks.SetRate(1).announcement;
    said.start = clocks.StepUnits(-1).announcement;
    for (int i = 0; i < 3; ++i)
        said.moving = clocks.StepReflection(+1).announcement;
    said.both = StepAnnouncement({2000, core::steps::Limit::None, true, true});
    for (int i = 0; i < 8; ++i)
        said.end = clocks.StepReflection(+1).announcement;
    return said;
}

TEST(SlowMotionTexts, GermanAndEnglish)
{
    const Said german = SayAll();
    EXPECT_EQ(german.label10, "Zeit: 2,5 s (Zeitlupe 1:10)");
    EXPECT_EQ(german.label1, "Zeit: 2,5 s");
    EXPECT_EQ(german.rateOn, "Zeitlupe 1:10");
    EXPECT_EQ(german.rateOff, "Zeitlupe aus");
    EXPECT_EQ(german.start, "0 s; Anfang erreicht");
    EXPECT_EQ(german.moving, "2,294 s; bewegte Uhr reflektiert");
    EXPECT_EQ(german.both, "2 s; beide Uhren reflektiert");
    EXPECT_EQ(german.end, "6,222 s; Ende erreicht");

    const ScopedLanguage english("en");
    const Said said = SayAll();
    EXPECT_EQ(said.label10, "Time: 2.5 s (slow motion 1:10)");
    EXPECT_EQ(said.label1, "Time: 2.5 s");
    EXPECT_EQ(said.rateOn, "Slow motion 1:10");
    EXPECT_EQ(said.rateOff, "Slow motion off");
    EXPECT_EQ(said.start, "0 s; start reached");
    EXPECT_EQ(said.moving, "2.294 s; moving clock reflects");
    EXPECT_EQ(said.both, "2 s; both clocks reflect");
    EXPECT_EQ(said.end, "6.222 s; end reached");
}

} // namespace
