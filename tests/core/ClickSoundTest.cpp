// The clocks' clicks: when each clock is heard, as a front end would play
// the batches, frame by frame at the timer's pace, through restarts, stops
// and the sound's toggle.
#include "Clocks.h"
#include "ClickSound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using ::testing::DoubleNear;
using ::testing::IsEmpty;
using ::testing::Pointwise;

constexpr int kDesignWidth = 1008;
constexpr int kDesignHeight = 615;

// What happens at a tick before its frame is drawn.
struct Event {
    std::uint32_t atMs;
    enum { Speed, Stop, SoundOn, SoundOff, Restart } what;
    double speed = 0; // for Speed
};

struct Case {
    const char* name;
    double speed;
    std::uint32_t endMs;
    std::vector<Event> events;
    std::vector<double> resting; // when each clock is heard, in ms of the run
    std::vector<double> moving;
    int width = kDesignWidth;
    std::uint32_t startMs = 0; // the scene's first start
    // Frames are missing from the first to the second tick (a stalled program).
    std::uint32_t stallFrom = 0, stallTo = 0;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Multiples of a period from `first`, up to `last`.
std::vector<double> Every(double period, double first, double last)
{
    std::vector<double> times;
    for (double at = first; at <= last + 1e-9; at += period)
        times.push_back(at);
    return times;
}

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

double Gamma(double v) { return 1000 / std::sqrt(1 - v * v); }

// What the listener hears of a run: the queue a front end keeps, fed by
// every frame's batch, minus the clicks dropped before they were due.
struct Heard {
    struct Click {
        core::ClickClock clock;
        double atMs;
    };
    std::vector<Click> queue;

    void DropAfter(double nowMs)
    {
        std::erase_if(queue, [&](const Click& c) { return c.atMs > nowMs; });
    }
    std::vector<double> Of(core::ClickClock clock, double endMs) const
    {
        std::vector<double> times;
        for (const Click& c : queue)
            if (c.clock == clock && c.atMs <= endMs)
                times.push_back(c.atMs);
        std::sort(times.begin(), times.end());
        return times;
    }
};

Heard Listen(const Case& c)
{
    core::ClickSound sound;
    sound.Toggle();
    Heard heard;
    std::uint32_t start = c.startMs;
    double speed = c.speed;
    bool running = true;
    for (std::uint32_t tick = 0; tick <= c.endMs; tick += core::Clocks::kTimerIntervalMs) {
        for (const Event& e : c.events) {
            if (e.atMs != tick)
                continue;
            if (e.what == Event::Speed || e.what == Event::Restart) {
                speed = e.what == Event::Speed ? e.speed : speed;
                start = tick;
            } else if (e.what == Event::Stop) {
                running = false;
            } else if (sound.Toggle() != (e.what == Event::SoundOn)) {
                ADD_FAILURE() << "the toggle went the wrong way at " << tick;
            } else if (!sound.On()) {
                heard.DropAfter(tick);
            }
        }
        if (tick > c.stallFrom && tick < c.stallTo)
            continue;
        const scene::SceneState state = scene::EvaluateScene(start, tick, speed, c.width, kDesignHeight);
        const core::ClickBatch& batch = sound.Frame(state, running);
        if (batch.dropLater)
            heard.DropAfter(tick);
        for (const core::Click& t : batch.clicks) {
            EXPECT_GE(t.sceneSeconds, 0) << c.name;
            heard.queue.push_back({t.clock, tick + t.delayMs});
        }
        if (state.RestartNeeded && running)
            start = tick;
    }
    return heard;
}

// v = 0.9 at the design size: the drift restart comes with the frame at
// 6.24 s (D = 162 px/s passes W = 1008 after 6.222 s), and the rhythm
// starts again from there.
constexpr double kDriftRestartMs = 6240;

const Case kCases[] = {
    {"RestingAlone", 0.0, 3500, {}, Every(1000, 1000, 3500), Every(1000, 1000, 3500)},
    {"PointThree", 0.3, 5000, {}, Every(1000, 1000, 5000), Every(Gamma(0.3), Gamma(0.3), 5000)},
    {"PointNineAcrossTheDriftRestart", 0.9, 10000, {},
     Join(Every(1000, 1000, 6000), Every(1000, kDriftRestartMs + 1000, 10000)),
     Join(Every(Gamma(0.9), Gamma(0.9), kDriftRestartMs), Every(Gamma(0.9), kDriftRestartMs + Gamma(0.9), 10000))},
    // At W = 967 the drift restart (after 5.969 s, with the frame at 5.98 s)
    // comes just before the resting clock's sixth crossing, which the frames
    // before had already queued: it must not be heard.
    {"DriftRestartJustBeforeACrossing", 0.9, 8000, {}, Join(Every(1000, 1000, 5000), Every(1000, 6980, 8000)),
     Join(Every(Gamma(0.9), Gamma(0.9), 5980), Every(Gamma(0.9), 5980 + Gamma(0.9), 8000)), 967},
    {"SpeedChange", 0.3, 6000, {{2500, Event::Speed, 0.9}},
     Join(Every(1000, 1000, 2500), Every(1000, 3500, 6000)),
     Join(Every(Gamma(0.3), Gamma(0.3), 2500), Every(Gamma(0.9), 2500 + Gamma(0.9), 6000))},
    // The restart comes 20 ms before a crossing the frames before had queued.
    {"RestartJustBeforeACrossing", 0.0, 4000, {{1980, Event::Restart}}, {1000, 2980, 3980}, {1000, 2980, 3980}},
    // Stopped 10 ms before a crossing already queued: silent from then on.
    {"Stopped", 0.3, 6000, {{2980, Event::Stop}}, {1000, 2000}, {Gamma(0.3), 2 * Gamma(0.3)}},
    {"StoppedFromTheStart", 0.3, 3000, {{0, Event::Stop}}, {}, {}},
    {"SwitchedOnLate", 0.3, 4500, {{0, Event::SoundOff}, {2500, Event::SoundOn}}, {3000, 4000},
     {3 * Gamma(0.3), 4 * Gamma(0.3)}},
    {"SwitchedOffBeforeAQueuedCrossing", 0.0, 4000, {{2980, Event::SoundOff}}, {1000, 2000}, {1000, 2000}},
    // The scene starts 500 ms after the first frames: none before it.
    {"NegativeSceneTimes", 0.0, 3000, {}, {1500, 2500}, {1500, 2500}, kDesignWidth, 500},
    // No frames between 1.94 s and 3.5 s: the 3 s crossing is not made up
    // for in a burst; the 2 s one was queued before the stall.
    {"Stall", 0.0, 4500, {}, {1000, 2000, 4000}, {1000, 2000, 4000}, kDesignWidth, 0, 1940, 3500},
    // |v| >= 1 and NaN: the moving clock stands still and is silent.
    {"LightSpeed", 1.0, 2500, {}, {1000, 2000}, {}},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 2500, {}, {1000, 2000}, {}},
};

class ClickSoundTable : public ::testing::TestWithParam<Case> {};

TEST_P(ClickSoundTable, EachClockIsHeardAtItsCrossings)
{
    const Case& c = GetParam();
    const Heard heard = Listen(c);
    EXPECT_THAT(heard.Of(core::ClickClock::Resting, c.endMs), Pointwise(DoubleNear(0.01), c.resting));
    EXPECT_THAT(heard.Of(core::ClickClock::Moving, c.endMs), Pointwise(DoubleNear(0.01), c.moving));
}

INSTANTIATE_TEST_SUITE_P(ClickSound, ClickSoundTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClickSound, OffUntilSwitchedOnAndSaysSo)
{
    core::ClickSound sound;
    const scene::SceneState state = scene::EvaluateScene(0, 520, 0.3, kDesignWidth, kDesignHeight);
    EXPECT_THAT(sound.Frame(state, true).clicks, IsEmpty());
    EXPECT_TRUE(sound.Toggle());
    EXPECT_EQ(sound.Announcement(), "Ton an");
    EXPECT_EQ(sound.Frame(state, true).clicks.size(), 1u);
    EXPECT_FALSE(sound.Toggle());
    EXPECT_EQ(sound.Announcement(), "Ton aus");
    EXPECT_TRUE(sound.Frame(state, true).dropLater);
}

// A paint request between timer ticks shows the same or a nearby scene
// time: each crossing is still queued once.
TEST(ClickSound, RepeatedFramesQueueEachCrossingOnce)
{
    core::ClickSound sound;
    sound.Toggle();
    int queued = 0;
    for (const std::uint32_t tick : {950u, 950u, 960u, 970u, 970u, 990u, 1010u})
        queued += static_cast<int>(sound.Frame(scene::EvaluateScene(0, tick, 0.0, kDesignWidth, kDesignHeight), true)
                                       .clicks.size());
    EXPECT_EQ(queued, 2); // each clock's first crossing
}

} // namespace
