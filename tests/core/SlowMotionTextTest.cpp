// What slow motion and stepping say, in the catalogues' languages: the time
// label with its rate, the confirmations and the step announcements.
#include "Clocks.h"
#include "ScopedLanguage.h"
#include "TimeSteps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace {

// Field order matters: the expectations below fill this by position, so a reordered field would
// compare the wrong texts.
struct Said {
    std::string label10, label1, rateOn, rateOff, moving, both, start, end;
    friend bool operator==(const Said&, const Said&) = default;
};

// Builds its own clocks on each call, so a second call replays the same steps and only the
// language can differ.
Said SayAll()
{
    std::uint32_t now = 0;
    // The tick source stays at 0 throughout, so the displayed time moves by steps alone.
    core::Clocks clocks([&] { return now; }, nullptr, 96);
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
    said.label10 = core::TimeLabel(state, 10);
    said.label1 = core::TimeLabel(state, 1);
    said.rateOff = clocks.SetRate(1).announcement;
    // Stepping back from time 0 has nowhere to go, which yields "0 s" with the start notice.
    said.start = clocks.StepUnits(-1).announcement;
    // Each pass overwrites the last; only the third reflection, at 2.294 s, is kept.
    for (int i = 0; i < 3; ++i)
        said.moving = clocks.StepReflection(+1).announcement;
    // Made by hand, without the clocks: 2000 ms reads "2 s", and both flags set give the wording
    // for two clocks.
    said.both = core::StepAnnouncement({2000, core::steps::Limit::None, true, true});
    // Enough steps to run into the end at 6.222 s.
    for (int i = 0; i < 8; ++i)
        said.end = clocks.StepReflection(+1).announcement;
    return said;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Said.
void PrintTo(const Said& s, std::ostream* out)
{
    *out << "{" << s.label10 << " | " << s.label1 << " | " << s.rateOn << " | " << s.rateOff << " | " << s.moving
         << " | " << s.both << " | " << s.start << " | " << s.end << "}";
}

TEST(SlowMotionTexts, GermanAndEnglish)
{
    EXPECT_EQ(SayAll(), (Said{"Zeit: 2,5 s (Zeitlupe 1:10)", "Zeit: 2,5 s", "Zeitlupe 1:10", "Zeitlupe aus",
                              "2,294 s; bewegte Uhr reflektiert", "2 s; beide Uhren reflektiert",
                              "0 s; Anfang erreicht", "6,222 s; Ende erreicht"}));
    const ScopedLanguage english("en");
    EXPECT_EQ(SayAll(), (Said{"Time: 2.5 s (slow motion 1:10)", "Time: 2.5 s", "Slow motion 1:10", "Slow motion off",
                              "2.294 s; moving clock reflects", "2 s; both clocks reflect", "0 s; start reached",
                              "6.222 s; end reached"}));
}

} // namespace
