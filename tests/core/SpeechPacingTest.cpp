// What a screen reader is told of the running picture, and when: the brief
// news hold while a full description is spoken, wait for typing to rest,
// and tell a restart the scene made by itself. Built natively and for node
// (WebAssembly), so both editions run the same tables.
#include "PacedText.h"
#include "PictureDescription.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The estimate against espeak-ng's own length at 175 words a minute
// (espeak-ng -v de|en -s 175 -w, measured once): never much shorter, or
// the news would cut what is spoken, nor much longer.
TEST(SpokenMs, IsCloseToWhatEspeakTakes)
{
    struct Case {
        const char* text;
        double espeakSeconds;
    };
    const Case cases[] = {
        {"Zeit 2,5 Sekunden. Dilatationsfaktor 1,048: so viel langsamer geht die bewegte Uhr. Zeitdifferenz 5,76 "
         "F\u00fcnfzigstelsekunden: um 0,12 Sekunden geht die bewegte Uhr nach. Zifferbl\u00e4tter in "
         "F\u00fcnfzigstelsekunden: ruhende Uhr 125, bewegte Uhr 119.",
         21.28},
        {"Zeit 17,44 Sekunden. Dilatationsfaktor 2,294: so viel langsamer geht die bewegte Uhr. Zeitdifferenz "
         "488,37 F\u00fcnfzigstelsekunden: um 9,77 Sekunden geht die bewegte Uhr nach. Zifferbl\u00e4tter in "
         "F\u00fcnfzigstelsekunden: ruhende Uhr 872, bewegte Uhr 380.",
         23.15},
        {"Time 2.5 seconds. Dilation factor 1.068: the moving clock runs that much slower. Time difference 5.76 "
         "fiftieths of a second: the moving clock is 0.12 seconds behind. Dials in fiftieths of a second: clock at "
         "rest 125, moving clock 119.",
         20.52},
        {"R\u00fcckstand 0,31 Sekunden.", 2.41},
        {"Zeit 12 Sekunden.", 1.65},
        {"Dilatationsfaktor 2,294.", 3.05},
        {"Neustart. Zeit 2 Sekunden.", 2.39},
        {"Lag 0.31 seconds.", 2.22},
    };
    for (const Case& c : cases) {
        const double estimate = core::SpokenMs(c.text) / 1000.0;
        EXPECT_GE(estimate, 0.85 * c.espeakSeconds) << c.text;
        EXPECT_LE(estimate, 1.2 * c.espeakSeconds) << c.text;
    }
    EXPECT_EQ(core::SpokenMs(""), 0u);
    EXPECT_EQ(core::SpokenMs("1.5"), 3 * 60'000u / 175) << "one, point, five";
    EXPECT_EQ(core::SpokenMs("Uhr."), 60'000u / 175) << "a full stop after a word is not spoken";
}

// A script of frames and actions against one PacedText; each frame offers
// the text named after its tick.
struct Event {
    std::uint32_t ms;
    char action; // 'f' a frame; 'h' a hush (holding 12 s) before it; 'r' an urge after rest before it; 'u' an urge before it
    bool told;
};

void RunScript(const std::vector<Event>& events)
{
    core::PacedText paced(4500);
    const std::uint32_t t = 0xFFFFF000u; // across the tick count's wrap
    for (const Event& e : events) {
        if (e.action == 'h')
            paced.Hush(12'000);
        if (e.action == 'u')
            paced.Urge();
        if (e.action == 'r')
            paced.UrgeAfterRest(t + e.ms - 20, 500);
        const core::PacedText::Step step = paced.Tell(t + e.ms, [&] { return std::to_string(e.ms); });
        EXPECT_EQ(step.publish, e.told) << "at +" << e.ms << " ms";
    }
}

TEST(PacedText, HoldsWhileWhatWasHeardIsSpoken)
{
    RunScript({
        {0, 'f', true},
        {1000, 'h', false},    // the description is read from here, 12 s long
        {5500, 'f', false},    // past the interval, still being spoken
        {12999, 'f', false},   //
        {13000, 'f', true},    // spoken out: the news resume
        {17000, 'f', false},   // and keep their interval again
        {17500, 'f', true},    //
        {18000, 'h', false},   // read again
        {19000, 'u', true},    // a start or stop is told at once regardless
        {23500, 'f', true},    // and the hold is over with it
    });
}

TEST(PacedText, ToldOnceTheTypingRests)
{
    RunScript({
        {0, 'f', true},
        {5000, 'r', false}, // "0"
        {5100, 'r', false}, // ","
        {5200, 'r', false}, // "9"
        {5680, 'f', false}, // the clocks run on: still within the rest
        {5700, 'f', true},  // 500 ms after the last key's frame
        {6000, 'f', false}, // the interval runs from there
        {10200, 'f', true},
    });
}

TEST(PacedText, ARestWithoutAFrameIsWaitedOutByTheTimer)
{
    core::PacedText paced(4500);
    EXPECT_TRUE(paced.Tell(100, [] { return std::string("a"); }).publish);
    const core::PacedText::Step rest = paced.UrgeAfterRest(100, 500);
    EXPECT_EQ(rest.waitMs, 500);
    const core::PacedText::Step due = paced.TellDue([] { return std::string("b"); });
    EXPECT_TRUE(due.publish);
    EXPECT_EQ(paced.Last(), "b");
}

// Frames of running clocks at 0.9 c, fifty a second, restarted as the
// clocks restart them: after the frame whose moving clock has left the
// picture.
TEST(PictureDescription, TellsARestartItMadeByItself)
{
    core::PictureDescription description;
    std::vector<std::pair<std::uint32_t, std::string>> said;
    std::uint32_t start = 0;
    auto frame = [&](std::uint32_t tick) {
        const scene::SceneState state = scene::EvaluateScene(start, tick, 0.9, 1008, 615);
        const core::PictureDescription::Step step = description.Frame(state, ",", tick);
        if (step.publish)
            said.emplace_back(tick, description.Announcement());
        if (state.RestartNeeded)
            start = tick; // the clocks restart after this frame
    };
    description.Urge();
    for (std::uint32_t tick = 0; tick <= 18500; tick += 20)
        frame(tick);
    const std::vector<std::pair<std::uint32_t, std::string>> expected = {
        {0, "Zeit 0 Sekunden."},
        {4500, "R\u00fcckstand 2,54 Sekunden."},
        // Restarted at 6,24 s and again at 12,48 s: each time the time went
        // back it says so.
        {9000, "Neustart. Zeit 2 Sekunden."},
        {13500, "Neustart. Zeit 1 Sekunde."},
        {18000, "R\u00fcckstand 3,11 Sekunden."},
    };
    EXPECT_EQ(said, expected);

    // A restart by a press of the button is the user's own: not told as one.
    said.clear();
    description.Urge();
    start = 18520;
    frame(18520);
    EXPECT_EQ(said, (std::vector<std::pair<std::uint32_t, std::string>>{{18520, "Zeit 0 Sekunden."}}));
}

// The picture takes the focus while the clocks run: its description is
// read, and the brief news wait until it is spoken.
TEST(PictureDescription, HoldsTheNewsWhileTheDescriptionIsRead)
{
    core::PictureDescription description;
    std::vector<std::uint32_t> when;
    auto frame = [&](std::uint32_t tick) {
        const scene::SceneState state = scene::EvaluateScene(0, tick, 0.3, 1008, 615);
        if (description.Frame(state, ",", tick).publish)
            when.push_back(tick);
    };
    for (std::uint32_t tick = 0; tick < 2000; tick += 20)
        frame(tick);
    description.Hush();
    const std::uint32_t spoken = core::SpokenMs(description.Text());
    ASSERT_GT(spoken, 15'000u);
    for (std::uint32_t tick = 2000; tick <= 30000; tick += 20)
        frame(tick);
    ASSERT_GE(when.size(), 2u);
    EXPECT_EQ(when[0], 0u);
    EXPECT_GE(when[1], 2000 + spoken) << "the description is spoken out first";
    EXPECT_LE(when[1], 2000 + spoken + 20);
}

} // namespace
