// The program's behaviour as both front ends get it from the core: the
// timer's states and the restarts, frames and their time label, the speed
// field's keys and spin button, and the picture's description with its
// pacing. Built natively and for node (WebAssembly), so both editions run
// the same table.
#include "FileFrames.h"
#include "Clocks.h"
#include "PictureDescription.h"
#include "SpinEditText.h"
#include "SpinRepeat.h"
#include "Texts.h"
#include "ClickSound.h"
#include "TimeSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The design picture at 0.3 c, as a front end asks for it.
scene::FrameRequest Design(double speed = 0.3)
{
    scene::FrameRequest view;
    view.speed = speed;
    view.deviceWidth = 1008;
    view.deviceHeight = 615;
    return view;
}

// A clock the test moves by hand. Each reading can be followed by a later
// one (`then`), to tell a fresh reading from the one a frame began with.
struct FakeClock {
    std::uint32_t now = 0;
    std::optional<std::uint32_t> then;
    int reads = 0;
    std::uint32_t Read()
    {
        ++reads;
        const std::uint32_t tick = now;
        if (then)
            now = *std::exchange(then, std::nullopt);
        return tick;
    }
};

enum class Event { Show, Button, Speed, Frame };

std::ostream& operator<<(std::ostream& out, Event e)
{
    const char* const names[] = {"Show", "Button", "Speed", "Frame"};
    return out << names[static_cast<int>(e)];
}

struct Step {
    Event event;
    std::uint32_t tick;
    double speed; // for frames
    bool running;
    std::uint32_t startTick;
    std::string label;
};

// One line of the table: the clock stands at `tick`, the event happens, and
// afterwards the timer, the caption, the start tick and the label are as
// given. A restart always reads the clock afresh.
void RunTable(const std::vector<Step>& steps)
{
    FakeClock clock;
    core::Clocks clocks([&] { return clock.Read(); }, nullptr, 96);
    EXPECT_EQ(clocks.TimeLabel(), core::text::kTimeCaption);
    EXPECT_EQ(clocks.ButtonCaption(), core::text::kStart);
    int line = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "line " << ++line << ": " << s.event << " at " << s.tick);
        clock.now = s.tick;
        switch (s.event) {
        case Event::Show:
            clocks.Show();
            break;
        case Event::Button:
            clocks.PressButton();
            break;
        case Event::Speed:
            clocks.SpeedChanged();
            break;
        case Event::Frame:
            clocks.MakeFrame(Design(s.speed));
            EXPECT_EQ(clocks.FrameTick(), s.tick);
            break;
        }
        EXPECT_EQ(clocks.Running(), s.running);
        EXPECT_EQ(clocks.ButtonCaption(), s.running ? core::text::kStop : core::text::kStart);
        EXPECT_EQ(clocks.StartTick(), s.startTick);
        EXPECT_EQ(clocks.TimeLabel(), s.label);
    }
}

TEST(Clocks, ShowButtonAndSpeedRestartTheSceneTime)
{
    RunTable({
        // event         tick       v    running start      label
        {Event::Show,    1000,      0,   false,  1000,      "Zeit"},
        {Event::Frame,   1000,      0.3, false,  1000,      "Zeit: 0 s"},
        {Event::Button,  2000,      0,   true,   2000,      "Zeit: 0 s"},
        {Event::Frame,   4500,      0.3, true,   2000,      "Zeit: 2,5 s"},
        {Event::Speed,   5000,      0,   true,   5000,      "Zeit: 2,5 s"},
        {Event::Frame,   5000,      0.5, true,   5000,      "Zeit: 0 s"},
        // Two presses: restarted twice, stopped again.
        {Event::Button,  9100,      0,   false,  9100,      "Zeit: 0 s"},
        {Event::Button,  9200,      0,   true,   9200,      "Zeit: 0 s"},
        // Showing the window stops a running timer.
        {Event::Show,    9400,      0,   false,  9400,      "Zeit: 0 s"},
        // The tick count wraps at 2^32; the scene time does not.
        {Event::Button,  0xFFFFFC18, 0,  true,   0xFFFFFC18, "Zeit: 0 s"},
        {Event::Frame,   2000,      0.3, true,   0xFFFFFC18, "Zeit: 3 s"},
    });
}

// Stopped clocks stand still: every frame drawn while the timer is stopped
// (a repaint, a zoom, a new size, a description) shows the time of the
// picture on screen when they stopped, or 0 after the window was shown or
// the speed changed.
TEST(Clocks, StoppedClocksStandStill)
{
    // Never started: however late the first paint comes.
    RunTable({
        // event         tick       v    running start      label
        {Event::Show,    1000,      0,   false,  1000,      "Zeit"},
        {Event::Frame,   11000,     0.3, false,  1000,      "Zeit: 0 s"},
    });
    RunTable({
        {Event::Show,    1000,      0,   false,  1000,      "Zeit"},
        {Event::Button,  1000,      0,   true,   1000,      "Zeit"},
        {Event::Frame,   3500,      0.3, true,   1000,      "Zeit: 2,5 s"},
        // Stopping restarts as every press does, and holds the picture's time.
        {Event::Button,  4000,      0,   false,  4000,      "Zeit: 2,5 s"},
        {Event::Frame,   9000,      0.3, false,  4000,      "Zeit: 2,5 s"},
        {Event::Frame,   60000,     0.3, false,  4000,      "Zeit: 2,5 s"},
        // A new speed while stopped: drawn at once, at 0, and held there.
        {Event::Speed,   5000,      0,   false,  5000,      "Zeit: 2,5 s"},
        {Event::Frame,   5000,      0.35, false, 5000,      "Zeit: 0 s"},
        {Event::Frame,   9000,      0.35, false, 5000,      "Zeit: 0 s"},
        // Starting again begins at 0.
        {Event::Button,  9000,      0,   true,   9000,      "Zeit: 0 s"},
        {Event::Frame,   9500,      0.35, true,  9000,      "Zeit: 0,5 s"},
        // A stop before any frame of the run holds what was on screen.
        {Event::Button,  9600,      0,   false,  9600,      "Zeit: 0,5 s"},
        {Event::Button,  9700,      0,   true,   9700,      "Zeit: 0,5 s"},
        {Event::Button,  9710,      0,   false,  9710,      "Zeit: 0,5 s"},
        {Event::Frame,   20000,     0.35, false, 9710,      "Zeit: 0,5 s"},
        // Across the tick count's wrap.
        {Event::Button,  0xFFFFFF00, 0,  true,   0xFFFFFF00, "Zeit: 0,5 s"},
        {Event::Frame,   0x00000F00, 0.35, true, 0xFFFFFF00, "Zeit: 4,1 s"},
        {Event::Button,  0x00001000, 0,  false,  0x00001000, "Zeit: 4,1 s"},
        {Event::Frame,   0x7FFFFFFF, 0.35, false, 0x00001000, "Zeit: 4,1 s"},
    });
}

TEST(Clocks, StoppedClocksAreNeverRestartedByTheDrift)
{
    FakeClock clock;
    core::Clocks clocks([&] { return clock.Read(); }, nullptr, 96);
    clocks.Show();
    clocks.PressButton();
    // The frame whose moving clock has left the picture is on screen when
    // the clocks stop: it stays there, on every later paint.
    clock.now = 18'700;
    EXPECT_TRUE(clocks.MakeFrame(Design()).RestartNeeded);
    clock.now = 18'710;
    clocks.PressButton();
    for (const std::uint32_t later : {20'000u, 90'000u}) {
        clock.now = later;
        EXPECT_EQ(clocks.MakeFrame(Design()).ElapsedMs, 18'700);
        EXPECT_EQ(clocks.StartTick(), 18'710u);
    }
}

TEST(Clocks, TheDriftRestartTakesAFreshReadingAfterTheFrame)
{
    FakeClock clock;
    core::Clocks clocks([&] { return clock.Read(); }, nullptr, 96);
    clock.now = 50'000;
    clocks.Show();
    clocks.PressButton();
    // At 0.3 c on the design size the drift passes the width after 18.667 s.
    clock.now = 50'000 + 18'600;
    EXPECT_FALSE(clocks.MakeFrame(Design()).RestartNeeded);
    EXPECT_EQ(clocks.StartTick(), 50'000u);

    clock.now = 50'000 + 18'700;
    clock.then = 50'000 + 18'707; // drawing took 7 ms
    const int reads = clock.reads;
    const scene::SceneState& state = clocks.MakeFrame(Design());
    EXPECT_TRUE(state.RestartNeeded);
    EXPECT_EQ(clocks.TimeLabel(), "Zeit: 18,7 s") << "the frame is still drawn from the old start";
    EXPECT_EQ(clocks.StartTick(), 50'000u + 18'707) << "the restart reads the clock again";
    EXPECT_EQ(clock.reads - reads, 2);

    clock.now = 50'000 + 18'727;
    clocks.MakeFrame(Design());
    EXPECT_EQ(clocks.TimeLabel(), "Zeit: 0,02 s");

    // An ordinary frame reads the clock once.
    const int before = clock.reads;
    clock.now += 20;
    clocks.MakeFrame(Design());
    EXPECT_EQ(clock.reads - before, 1);
}

TEST(Clocks, AtRestOrWithATypedSpeedBeyondLightTheTimeIsNeverRestartedByDrift)
{
    for (const double speed : {0.0, -0.2, 1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "v = " << speed);
        FakeClock clock;
        core::Clocks clocks([&] { return clock.Read(); }, nullptr, 96);
        clocks.Show();
        clocks.PressButton();
        for (const std::uint32_t t : {1000u, 60'000u, 600'000u}) {
            clock.now = t;
            EXPECT_FALSE(clocks.MakeFrame(Design(speed)).RestartNeeded) << "t = " << t;
        }
        EXPECT_EQ(clocks.StartTick(), 0u);
    }
}

TEST(Clocks, TheFrameIsDrawnAtTheViewsDeviceSize)
{
    FakeClock clock;
    core::Clocks clocks([&] { return clock.Read(); }, nullptr, 96);
    clocks.Show();
    scene::FrameRequest view = Design();
    view.deviceWidth = 2016;
    view.deviceHeight = 1230;
    view.scale = 2;
    const scene::SceneState& state = clocks.MakeFrame(view);
    EXPECT_EQ(clocks.Picture().Width(), 2016);
    EXPECT_EQ(clocks.Picture().Height(), 1230);
    EXPECT_EQ(state.ClockHeight, 232) << "laid out at the design size";
    EXPECT_EQ(clocks.Separator(), ",");
}

// Files are drawn at the times asked for; the drift restart takes the tick
// of the frame that left the picture, so the next frame begins near 0.
TEST(FileFrames, RestartsAtTheFrameThatLeftThePicture)
{
    core::FileFrames frames(nullptr, 96, Design());
    EXPECT_EQ(frames.Render(18'600).ElapsedMs, 18'600);
    const scene::SceneState& left = frames.Render(18'700);
    EXPECT_TRUE(left.RestartNeeded);
    EXPECT_EQ(left.ElapsedMs, 18'700) << "the restarting frame is still drawn from the old start";
    EXPECT_EQ(frames.Render(18'720).ElapsedMs, 20);
    frames.Rewind();
    EXPECT_EQ(frames.Render(40).ElapsedMs, 40);
}

// The speed field's keys, over texts written with ',' as the separator.
TEST(SpeedField, KeysStepOrAreSwallowed)
{
    const core::SpinEditText rules(U',');
    struct Case {
        core::FieldKey key;
        std::u32string text;
        std::optional<std::u32string> after;
    };
    const Case cases[] = {
        {core::FieldKey::Up, U"0,30", U"0,35"},     {core::FieldKey::Down, U"0,30", U"0,25"},
        {core::FieldKey::Up, U"0,90", U"0,90"},     {core::FieldKey::Down, U"0,00", U"0,00"},
        {core::FieldKey::Up, U"", U"0,05"},         {core::FieldKey::Down, U"5", U"0,90"},
        {core::FieldKey::Up, U"0,123", U"0,17"},    {core::FieldKey::PageUp, U"0,3", U"0,3"},
        {core::FieldKey::PageDown, U"abc", U"abc"}, {core::FieldKey::Enter, U"7", U"7"},
        {core::FieldKey::Other, U"0,30", std::nullopt},
    };
    const char* const keys[] = {"Up", "Down", "PageUp", "PageDown", "Enter", "Other"};
    for (const Case& c : cases)
        EXPECT_EQ(rules.Key(c.key, c.text), c.after) << keys[static_cast<int>(c.key)] << " on the text of length "
                                                    << c.text.size();
    EXPECT_EQ(rules.Leave(U" 5 "), U"0,90");
    EXPECT_EQ(rules.Leave(U"-"), U"0,00");
}

TEST(SpeedField, TheSpinButtonStepsAtOnceAfter400MsThenEvery100Ms)
{
    using H = core::SpinRepeat::Half;
    core::SpinRepeat spin;
    EXPECT_EQ(spin.NextDelayMs(), -1);
    struct Line {
        const char* what;
        int step;   // the step made
        int next;   // the timer's next delay
        H shown;    // the half shown pushed in
    };
    std::vector<Line> seen;
    const auto note = [&](const char* what, int step) { seen.push_back({what, step, spin.NextDelayMs(), spin.Shown()}); };
    note("press up", spin.Press(H::Up));
    note("tick", spin.Tick());
    note("tick", spin.Tick());
    spin.Move(false);
    note("tick away", spin.Tick());
    spin.Move(true);
    note("tick back", spin.Tick());
    spin.Release();
    note("tick released", spin.Tick());
    note("press down", spin.Press(H::Down));
    note("tick", spin.Tick());

    const std::vector<Line> expected{
        {"press up", 1, 400, H::Up},    {"tick", 1, 100, H::Up},        {"tick", 1, 100, H::Up},
        {"tick away", 0, 100, H::None}, {"tick back", 1, 100, H::Up},   {"tick released", 0, -1, H::None},
        {"press down", -1, 400, H::Down}, {"tick", -1, 100, H::Down},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i << ": " << expected[i].what);
        EXPECT_EQ(seen[i].step, expected[i].step);
        EXPECT_EQ(seen[i].next, expected[i].next);
        EXPECT_EQ(seen[i].shown, expected[i].shown);
    }
}

TEST(SpeedField, TheButtonsDiagonalSplitsItsHalves)
{
    using H = core::SpinRepeat::Half;
    struct Case {
        double x, y, w, h;
        H half;
    };
    const Case cases[] = {
        // A square of whole pixels: x + y + 1 < 17 is up; the diagonal is down.
        {0, 0, 17, 17, H::Up},     {15, 0, 17, 17, H::Up},    {16, 0, 17, 17, H::Down},
        {8, 7, 17, 17, H::Up},     {8, 8, 17, 17, H::Down},   {16, 16, 17, 17, H::Down},
        {-1, 0, 17, 17, H::None},  {17, 0, 17, 17, H::None},  {0, 17, 17, 17, H::None},
        // A button of fractional CSS pixels, wider than high.
        {1.5, 1, 20, 10, H::Up},   {18, 9.5, 20, 10, H::Down}, {0, 0, 0, 0, H::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::SpinRepeat::HalfAt(c.x, c.y, c.w, c.h), c.half) << "(" << c.x << ", " << c.y << ") on " << c.w << " x " << c.h;
}

// The full description says what each number counts; what is told unasked
// while the clocks run is brief.
TEST(PictureDescription, SaysWhatThePictureShowsAndWhatItsNumbersMean)
{
    const scene::SceneState at = scene::EvaluateScene(0, 2500, 0.3, 1008, 615);
    EXPECT_EQ(core::PictureDescription::Describe(at, ","),
              "Zeit 2,5 Sekunden. Dilatationsfaktor 1,048: so viel langsamer geht die bewegte Uhr. "
              "Zeitdifferenz 5,76 F\u00fcnfzigstelsekunden: um 0,12 Sekunden geht die bewegte Uhr nach. "
              "Zifferbl\u00e4tter in F\u00fcnfzigstelsekunden: ruhende Uhr 125, bewegte Uhr 119.");
    EXPECT_NE(core::PictureDescription::Describe(at, ".").find("Zeitdifferenz 5.76 F"), std::string::npos);
    const scene::SceneState still = scene::EvaluateScene(0, 1000, 0.0, 1008, 615);
    EXPECT_EQ(core::PictureDescription::Describe(still, ","),
              "Zeit 1 Sekunde. Dilatationsfaktor 1: so viel langsamer geht die bewegte Uhr. "
              "Zeitdifferenz 0,00 F\u00fcnfzigstelsekunden: um 0 Sekunden geht die bewegte Uhr nach. "
              "Zifferbl\u00e4tter in F\u00fcnfzigstelsekunden: ruhende Uhr 50, bewegte Uhr 50.");

    struct Case {
        std::int32_t ms;
        double speed;
        const char* time;
        const char* lag;
        const char* factor;
    };
    const Case cases[] = {
        {2500, 0.3, "Zeit 2 Sekunden.", "R\u00fcckstand 0,12 Sekunden.", "Dilatationsfaktor 1,048."},
        {1999, 0.0, "Zeit 1 Sekunde.", "R\u00fcckstand 0 Sekunden.", "Dilatationsfaktor 1."},
        {6222, 0.9, "Zeit 6 Sekunden.", "R\u00fcckstand 3,51 Sekunden.", "Dilatationsfaktor 2,294."},
        {-500, 0.3, "Zeit 0 Sekunden.", "R\u00fcckstand -0,02 Sekunden.", "Dilatationsfaktor 1,048."},
        // At rest the time grows without bound; what is told stays brief.
        {999'999, 0.0, "Zeit 999 Sekunden.", "R\u00fcckstand 0 Sekunden.", "Dilatationsfaktor 1."},
        {1'000'000, 0.0, "Zeit 16 Minuten.", "R\u00fcckstand 0 Sekunden.", "Dilatationsfaktor 1."},
        {2'147'483'647, 0.0, "Zeit 596 Stunden.", "R\u00fcckstand 0 Sekunden.", "Dilatationsfaktor 1."},
    };
    for (const Case& c : cases) {
        const scene::SceneState s = scene::EvaluateScene(0, static_cast<std::uint32_t>(c.ms), c.speed, 1008, 615);
        EXPECT_EQ(core::PictureDescription::BriefTime(s), c.time) << c.ms << " ms at " << c.speed;
        EXPECT_EQ(core::PictureDescription::BriefLag(s), c.lag) << c.ms << " ms at " << c.speed;
        EXPECT_EQ(core::PictureDescription::Factor(s), c.factor) << c.speed;
    }
}

// Whether a text offered for the frame at `tick` is passed on.
bool Offered(core::PacedText& paced, std::uint32_t tick, const std::string& text)
{
    return paced.Due(tick) && paced.Offer(text, tick);
}

TEST(PacedText, PassesTextsOnAtAListenersPace)
{
    core::PacedText paced(4500);
    // Near the tick count's wrap, which the pacing must survive.
    const std::uint32_t t = 0xFFFFF000u;
    struct Step {
        std::uint32_t after; // ms after t
        char action;         // 'f' a frame, 'u' an urge before it, 'h' a hush before it, 'x' both, hush first
        const char* text;
        bool told;
    };
    const Step steps[] = {
        {0, 'f', "a", true},      // the first text
        {20, 'f', "b", false},    // too soon
        {4499, 'f', "c", false},  // still too soon
        {4500, 'f', "d", true},   // the interval is over
        {4490, 'f', "x", false},  // a frame from before the last text told
        {4520, 'u', "e", true},   // a user action: at once
        {4540, 'u', "e", false},  // urged, but nothing new to tell
        {4560, 'f', "f", false},  // and the urge is used up
        {4580, 'h', "g", false},  // heard another way: not told again
        {9079, 'f', "h", false},  // the interval starts at the hush
        {9080, 'f', "i", true},   //
        {13580, 'f', "i", false}, // due, but the same text
        {13600, 'x', "j", true},  // the focus, then a user action before any frame: told
    };
    for (const Step& step : steps) {
        if (step.action == 'u')
            paced.Urge();
        if (step.action == 'h' || step.action == 'x')
            paced.Hush();
        if (step.action == 'x')
            paced.Urge();
        EXPECT_EQ(Offered(paced, t + step.after, step.text), step.told) << "at +" << step.after << " ms: " << step.text;
    }
    EXPECT_EQ(paced.Last(), "j");
}

// The front end's side: frames at fifty a second, its one-shot timer, and
// what a screen reader is told.
class Told {
public:
    explicit Told(std::uint32_t base) : base_(base) {}

    void Frame(std::uint32_t ms)
    {
        now_ = ms;
        const scene::SceneState state = scene::EvaluateScene(base_, base_ + ms, speed_, 1008, 615);
        Apply(description_.Frame(state, ",", base_ + ms));
    }
    // A start or a stop.
    void Urge() { Apply(description_.Urge()); }
    void NewSpeed(double speed)
    {
        speed_ = speed;
        Apply(description_.UrgeSpeed());
    }
    // The timer runs out when it is due, if it waits.
    bool RunTimer()
    {
        if (timerMs_ < 0)
            return false;
        now_ += static_cast<std::uint32_t>(timerMs_);
        timerMs_ = -1;
        Apply(description_.Due());
        return true;
    }

    std::vector<std::pair<std::uint32_t, std::string>> said;

private:
    void Apply(const core::PictureDescription::Step& step)
    {
        if (step.publish)
            said.emplace_back(now_, description_.Announcement());
        timerMs_ = step.waitMs;
    }

    std::uint32_t base_;
    std::uint32_t now_ = 0;
    double speed_ = 0.3;
    int timerMs_ = -1;
    core::PictureDescription description_;
};

TEST(PictureDescription, IsToldAtAListenersPaceAndNeverLeftBehind)
{
    for (const std::uint32_t base : {0u, 0xFFFFE000u}) { // and across the wrap
        SCOPED_TRACE(testing::Message() << "from tick " << base);
        Told told(base);
        // 20 s of running clocks: the first frame, then one every 4.5 s.
        for (std::uint32_t ms = 0; ms <= 20000; ms += 20)
            told.Frame(ms);
        std::vector<std::uint32_t> when;
        for (const auto& [ms, text] : told.said)
            when.push_back(ms);
        EXPECT_EQ(when, (std::vector<std::uint32_t>{0, 4500, 9000, 13500, 18000}));
        // The time and the lag in turn.
        EXPECT_EQ(told.said[3].second, "R\u00fcckstand 0,62 Sekunden.");
        EXPECT_EQ(told.said.back().second, "Zeit 18 Sekunden.");

        // Stopped soon after a frame (a user action, no frame follows): the
        // last frame is told as soon as the timer runs.
        told.Frame(22020);
        told.Urge();
        ASSERT_TRUE(told.RunTimer());
        EXPECT_EQ(told.said.back().first, 22020u);
        EXPECT_EQ(told.said.back().second, "Zeit 22 Sekunden.") << "the time first after a stop";
        EXPECT_FALSE(told.RunTimer()) << "and then the timer rests";

        // A frame inside the wait is told when the wait is over, if no
        // frame follows by then.
        told.Frame(23000);
        ASSERT_TRUE(told.RunTimer());
        EXPECT_EQ(told.said.back().first, 26520u);
        EXPECT_EQ(told.said.back().second.substr(0, 10), "R\u00fcckstand");

        // A new speed is told once the typing rests after the frame it
        // draws: its factor, once.
        const std::size_t before = told.said.size();
        told.NewSpeed(0.6);
        told.Frame(26600);
        EXPECT_EQ(told.said.size(), before);
        ASSERT_TRUE(told.RunTimer());
        ASSERT_EQ(told.said.size(), before + 1);
        EXPECT_EQ(told.said.back().first, 27100u);
        EXPECT_EQ(told.said.back().second, "Dilatationsfaktor 1,25.");
        EXPECT_FALSE(told.RunTimer());
        told.Frame(31600);
        EXPECT_EQ(told.said.back().second, "Zeit 31 Sekunden.");
    }
}

// Slow motion and stepping. One line of a table: at `tick` the action
// happens; afterwards the scene time (of the frame, or of the action's
// answer) and the label are as given.
enum class Act { Show, Button, Rate, Continue, Frame, Units, Reflection };

std::ostream& operator<<(std::ostream& out, Act a)
{
    const char* const names[] = {"Show", "Button", "Rate", "Continue", "Frame", "Units", "Reflection"};
    return out << names[static_cast<int>(a)];
}

struct TimeLine {
    Act act;
    std::uint32_t tick;
    int arg;               // the rate, or a step's direction
    std::int32_t sceneMs;  // of the frame, or of the action's answer
    std::string label;     // the label after it (for Frame and the answers)
    std::string said = {}; // the answer's announcement, where one is checked
};

struct TimeRig {
    FakeClock clock;
    core::Clocks clocks{[this] { return clock.Read(); }, nullptr, 96};
    double speed = 0.3;

    core::TimeChange Do(Act act, std::uint32_t tick, int arg)
    {
        clock.now = tick;
        switch (act) {
        case Act::Show: clocks.Show(); break;
        case Act::Button: clocks.PressButton(); break;
        case Act::Rate: return clocks.SetRate(arg);
        case Act::Continue: return clocks.Continue();
        case Act::Units: return clocks.StepUnits(arg);
        case Act::Reflection: return clocks.StepReflection(arg);
        case Act::Frame: {
            core::TimeChange drawn;
            drawn.sceneMs = clocks.MakeFrame(Design(speed)).ElapsedMs;
            drawn.timeLabel = clocks.TimeLabel();
            return drawn;
        }
        }
        return {};
    }

    void Run(const std::vector<TimeLine>& lines)
    {
        int line = 0;
        for (const TimeLine& l : lines) {
            SCOPED_TRACE(testing::Message() << "line " << ++line << ": " << l.act << " " << l.arg << " at " << l.tick);
            const core::TimeChange change = Do(l.act, l.tick, l.arg);
            if (l.act == Act::Show || l.act == Act::Button)
                continue;
            EXPECT_EQ(change.sceneMs, l.sceneMs);
            EXPECT_EQ(change.timeLabel, l.label);
            if (!l.said.empty()) {
                EXPECT_EQ(change.announcement, l.said);
            }
        }
    }
};

TEST(SlowMotion, ARateChangeKeepsTheSceneTimeToTheMillisecondRunningOrStopped)
{
    TimeRig rig;
    rig.Run({
        // act            tick   arg  scene  label
        {Act::Show,       1000,  0,   0,     ""},
        {Act::Button,     1000,  0,   0,     ""},
        {Act::Frame,      3000,  0,   2000,  "Zeit: 2 s"},
        {Act::Rate,       3000,  10,  2000,  "Zeit: 2 s (Zeitlupe 1:10)", "Zeitlupe 1:10"},
        {Act::Frame,      3000,  0,   2000,  "Zeit: 2 s (Zeitlupe 1:10)"},
        {Act::Frame,      4000,  0,   2100,  "Zeit: 2,1 s (Zeitlupe 1:10)"},
        {Act::Frame,      4009,  0,   2100,  "Zeit: 2,1 s (Zeitlupe 1:10)"},
        {Act::Frame,      4010,  0,   2101,  "Zeit: 2,1 s (Zeitlupe 1:10)"},
        // Between two frames: 15 ms of wall time at 1:10 are 1 ms.
        {Act::Rate,       4015,  2,   2101,  "Zeit: 2,1 s (Zeitlupe 1:2)", "Zeitlupe 1:2"},
        {Act::Frame,      4016,  0,   2101,  "Zeit: 2,1 s (Zeitlupe 1:2)"},
        {Act::Frame,      4017,  0,   2102,  "Zeit: 2,1 s (Zeitlupe 1:2)"},
        {Act::Rate,       5015,  1,   2601,  "Zeit: 2,6 s", "Zeitlupe aus"},
        {Act::Frame,      5016,  0,   2602,  "Zeit: 2,6 s"},
        // Stopped: a new rate holds the picture's time; frames stand still.
        {Act::Button,     5020,  0,   0,     ""},
        {Act::Rate,       6000,  5,   2602,  "Zeit: 2,6 s (Zeitlupe 1:5)", "Zeitlupe 1:5"},
        {Act::Frame,      9000,  0,   2602,  "Zeit: 2,6 s (Zeitlupe 1:5)"},
        // Not a rate: nothing changes.
        {Act::Rate,       9000,  3,   0,     ""},
        {Act::Rate,       9000,  0,   0,     ""},
        {Act::Rate,       9000,  std::numeric_limits<int>::min(), 0, ""},
        {Act::Frame,      9100,  0,   2602,  "Zeit: 2,6 s (Zeitlupe 1:5)"},
        // "Weiter" runs on from the held moment at 1:5, across the wrap.
        {Act::Continue,   0xFFFFFFF0, 0, 2602, "Zeit: 2,6 s (Zeitlupe 1:5)"},
        {Act::Frame,      0x0000000A, 0, 2607, "Zeit: 2,61 s (Zeitlupe 1:5)"},
        {Act::Continue,   0x00000010, 0, 0,   ""}, // already running
        {Act::Frame,      0x00000014, 0, 2609, "Zeit: 2,61 s (Zeitlupe 1:5)"},
        // The button still restarts from 0, at the chosen rate.
        {Act::Button,     0x00000020, 0, 0,   ""},
        {Act::Button,     0x00000030, 0, 0,   ""},
        {Act::Frame,      0x00000030 + 5000, 0, 1000, "Zeit: 1 s (Zeitlupe 1:5)"},
    });
    EXPECT_EQ(rig.clocks.Rate(), 5);
}

TEST(SlowMotion, TheDriftRestartComesAtItsSceneTime)
{
    // At 0.3 c on the design size the moving clock leaves after 18.667 s of
    // scene time: at 1:10 that is 186.67 s of wall time.
    EXPECT_EQ(core::TimeBase::LastMomentMs(0.3, 1008, 615), 18666);
    EXPECT_EQ(core::TimeBase::LastMomentMs(0.9, 1008, 615), 6222);
    EXPECT_EQ(core::TimeBase::LastMomentMs(0.0, 1008, 615), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(core::TimeBase::LastMomentMs(-0.5, 1008, 615), std::numeric_limits<std::int32_t>::max());

    FakeClock clock;
    core::Clocks clocks([&] { return clock.Read(); }, nullptr, 96);
    clocks.Show();
    clocks.SetRate(10);
    clocks.PressButton();
    clock.now = 186'600;
    EXPECT_FALSE(clocks.MakeFrame(Design()).RestartNeeded);
    clock.now = 186'700;
    clock.then = 186'707;
    const scene::SceneState& left = clocks.MakeFrame(Design());
    EXPECT_TRUE(left.RestartNeeded);
    EXPECT_EQ(left.ElapsedMs, 18'670);
    EXPECT_EQ(clocks.StartTick(), 186'707u);
    clock.now = 186'707 + 100;
    EXPECT_EQ(clocks.MakeFrame(Design()).ElapsedMs, 10) << "the new scene runs at 1:10 too";
    EXPECT_EQ(clocks.TimeLabel(), "Zeit: 0,01 s (Zeitlupe 1:10)");
}

TEST(Stepping, StepsHoldAtBothEndsAndSaySo)
{
    TimeRig rig;
    rig.speed = 0.9;
    rig.Run({
        // act              tick  arg scene  label
        {Act::Show,         1000, 0,  0,     ""},
        {Act::Frame,        1000, 0,  0,     "Zeit: 0 s"},
        {Act::Units,        1000, -1, 0,     "Zeit: 0 s", "0 s; Anfang erreicht"},
        {Act::Reflection,   1000, -1, 0,     "Zeit: 0 s", "0 s; Anfang erreicht"},
        {Act::Units,        1000, +1, 20,    "Zeit: 0,02 s", "0,02 s"},
        {Act::Frame,        5000, 0,  20,    "Zeit: 0,02 s"},
        {Act::Reflection,   5000, -1, 0,     "Zeit: 0 s", "0 s; Anfang erreicht"},
        {Act::Units,        5000, +1, 20,    "Zeit: 0,02 s", "0,02 s"},
        {Act::Units,        5000, -1, 0,     "Zeit: 0 s", "0 s"},
        // The resting dial moves by one unit a step: fifty steps a second.
        {Act::Reflection,   5000, +1, 1000,  "Zeit: 1 s", "1 s; ruhende Uhr reflektiert"},
        {Act::Units,        5000, -1, 980,   "Zeit: 0,98 s", "0,98 s"},
        {Act::Units,        5000, +1, 1000,  "Zeit: 1 s", "1 s; ruhende Uhr reflektiert"},
        {Act::Units,        5000, +1, 1020,  "Zeit: 1,02 s", "1,02 s"},
        // The worked example: the moving pulse reaches the other mirror.
        {Act::Reflection,   5000, +1, 2000,  "Zeit: 2 s", "2 s; ruhende Uhr reflektiert"},
        {Act::Reflection,   5000, +1, 2294,  "Zeit: 2,29 s", "2,294 s; bewegte Uhr reflektiert"},
        {Act::Units,        5000, +1, 2314,  "Zeit: 2,31 s", "2,314 s"},
        {Act::Units,        5000, -1, 2294,  "Zeit: 2,29 s", "2,294 s; bewegte Uhr reflektiert"},
        {Act::Units,        5000, -1, 2274,  "Zeit: 2,27 s", "2,274 s"},
        {Act::Frame,        5000, 0,  2274,  "Zeit: 2,27 s"},
        {Act::Reflection,   5000, +1, 2294,  "Zeit: 2,29 s", "2,294 s; bewegte Uhr reflektiert"},
        // Past the last reflection (6 s) comes the end, 6,222 s.
        {Act::Reflection,   5000, +1, 3000,  "Zeit: 3 s"},
        {Act::Reflection,   5000, +1, 4000,  "Zeit: 4 s"},
        {Act::Reflection,   5000, +1, 4588,  "Zeit: 4,59 s", "4,588 s; bewegte Uhr reflektiert"},
        {Act::Reflection,   5000, +1, 5000,  "Zeit: 5 s"},
        {Act::Reflection,   5000, +1, 6000,  "Zeit: 6 s"},
        {Act::Reflection,   5000, +1, 6222,  "Zeit: 6,22 s", "6,222 s; Ende erreicht"},
        {Act::Units,        5000, +1, 6222,  "Zeit: 6,22 s", "6,222 s; Ende erreicht"},
        {Act::Units,        5000, -1, 6202,  "Zeit: 6,2 s", "6,202 s"},
        {Act::Units,        5000, +1, 6222,  "Zeit: 6,22 s", "6,222 s"},
        {Act::Frame,        9000, 0,  6222,  "Zeit: 6,22 s"},
        {Act::Reflection,   9000, -1, 6000,  "Zeit: 6 s", "6 s; ruhende Uhr reflektiert"},
        // Running, steps change nothing.
        {Act::Button,       9000, 0,  0,     ""},
        {Act::Units,        9000, +1, 0,     ""},
        {Act::Reflection,   9000, -1, 0,     ""},
    });
    EXPECT_TRUE(rig.clocks.Running());
}

// Walking through every reflection of a run, forward and back: each landing
// is a reflection at k or k·γ seconds on its nearest millisecond, and the
// picture drawn there shows that pulse at its mirror.
TEST(Stepping, ReflectionsLandAtKAndKGammaSecondsToTheMillisecond)
{
    struct Speed {
        double v;
        std::vector<std::int32_t> firstMoving; // the moving pulse's first reflections, in ms
    };
    for (const Speed& speed : {Speed{0.0, {1000, 2000, 3000}}, Speed{0.3, {1048, 2097, 3145, 4193}},
                               Speed{0.9, {2294, 4588}}}) {
        SCOPED_TRACE(testing::Message() << "v = " << speed.v);
        TimeRig rig;
        rig.speed = speed.v;
        rig.Do(Act::Show, 0, 0);
        rig.Do(Act::Frame, 0, 0);
        const double r = std::sqrt(1 - speed.v * speed.v);
        // At rest the scene never restarts; 40 s is far enough.
        const std::int32_t end = speed.v == 0 ? 40'000 : core::TimeBase::LastMomentMs(speed.v, 1008, 615);

        std::vector<std::int32_t> expected;
        for (int k = 1; k * 1000 <= end; ++k)
            expected.push_back(k * 1000);
        for (int k = 1; std::floor(k * 1000 / r + 0.5) <= end; ++k)
            expected.push_back(static_cast<std::int32_t>(std::floor(k * 1000 / r + 0.5)));
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());

        std::vector<std::int32_t> landed, moving;
        for (;;) {
            const core::TimeChange step = rig.clocks.StepReflection(+1);
            if (step.limit != core::steps::Limit::None || step.sceneMs > end)
                break;
            landed.push_back(step.sceneMs);
            const scene::SceneState& shown = rig.clocks.MakeFrame(Design(speed.v));
            ASSERT_EQ(shown.ElapsedMs, step.sceneMs);
            EXPECT_EQ(step.restingReflects, step.sceneMs % 1000 == 0) << step.sceneMs;
            EXPECT_TRUE(step.restingReflects || step.movingReflects) << step.sceneMs;
            if (step.restingReflects) {
                EXPECT_EQ(shown.RestFraction, 0) << step.sceneMs;
            }
            if (step.movingReflects) {
                moving.push_back(step.sceneMs);
                // At the mirror to within half a millisecond of its crossing.
                const double off = std::min(shown.MovingFraction, 1 - shown.MovingFraction);
                EXPECT_LE(off, 0.0005 * r + 1e-12) << step.sceneMs;
            }
        }
        EXPECT_EQ(landed, expected);
        ASSERT_GE(moving.size(), speed.firstMoving.size());
        EXPECT_EQ(std::vector<std::int32_t>(moving.begin(), moving.begin() + static_cast<long>(speed.firstMoving.size())),
                  speed.firstMoving);

        // And back again, through the same moments.
        std::vector<std::int32_t> back;
        for (;;) {
            const core::TimeChange step = rig.clocks.StepReflection(-1);
            if (step.limit != core::steps::Limit::None)
                break;
            back.push_back(step.sceneMs);
        }
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, landed);
    }
}

// The worked example at 0.9 c: when the moving pulse reaches the other
// mirror, the resting pulse has crossed twice and is 29 % along its third.
TEST(Stepping, TheWorkedExampleAtPointNine)
{
    TimeRig rig;
    rig.speed = 0.9;
    rig.Do(Act::Show, 0, 0);
    rig.Do(Act::Frame, 0, 0);
    rig.clocks.StepReflection(+1);
    rig.clocks.StepReflection(+1);
    const core::TimeChange step = rig.clocks.StepReflection(+1);
    EXPECT_TRUE(step.movingReflects);
    EXPECT_FALSE(step.restingReflects);
    const scene::SceneState& shown = rig.clocks.MakeFrame(Design(0.9));
    EXPECT_EQ(shown.ElapsedMs, 2294);
    EXPECT_EQ(shown.RestCrossings, 2);
    EXPECT_EQ(static_cast<int>(100 * shown.RestFraction), 29);
    EXPECT_NEAR(shown.MovingFraction, 1, 1e-4) << "the first crossing of the moving pulse ends";
}

// Far out, where a scene at rest never restarts: no step overflows.
TEST(Stepping, AtTheLargestSceneTimeAStepHolds)
{
    TimeRig rig;
    rig.speed = 0;
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    rig.Run({
        {Act::Show,       0,          0,  0,            ""},
        {Act::Button,     0,          0,  0,            ""},
        {Act::Frame,      0x7FFFFFF0, 0,  kMost - 15,   "Zeit: 2147483,63 s"},
        {Act::Button,     0x7FFFFFF1, 0,  0,            ""},
        {Act::Units,      0x7FFFFFF2, +1, kMost,        "Zeit: 2147483,65 s", "2147483,647 s; Ende erreicht"},
        {Act::Reflection, 0x7FFFFFF2, +1, kMost,        "Zeit: 2147483,65 s", "2147483,647 s; Ende erreicht"},
        {Act::Reflection, 0x7FFFFFF2, -1, 2147483000,   "Zeit: 2147483 s", "2147483 s; beide Uhren reflektiert"},
        {Act::Frame,      0x00000001, 0,  2147483000,   "Zeit: 2147483 s"},
    });
}

// The clicks in slow motion come at their scene times, spread over the
// wall time; a change of rate drops what was queued at the old one.
TEST(SlowMotion, TheClicksComeAtTheirSceneTimes)
{
    FakeClock clock;
    core::Clocks clocks([&] { return clock.Read(); }, nullptr, 96);
    core::ClickSound sound;
    sound.Toggle();
    struct Click {
        core::ClickClock clock;
        double wallMs;
    };
    std::vector<Click> queue;
    clocks.Show();
    clocks.PressButton();
    for (std::uint32_t tick = 0; tick <= 8000; tick += core::Clocks::kTimerIntervalMs) {
        clock.now = tick;
        if (tick == 2500)
            clocks.SetRate(5);
        const scene::SceneState& state = clocks.MakeFrame(Design(0.3));
        const core::ClickBatch& batch = sound.Frame(state, clocks.Running(), clocks.Rate());
        if (batch.dropLater)
            std::erase_if(queue, [&](const Click& c) { return c.wallMs > tick; });
        for (const core::Click& t : batch.clicks)
            queue.push_back({t.clock, tick + t.delayMs});
    }
    auto heard = [&](core::ClickClock which) {
        std::vector<double> times;
        for (const Click& c : queue)
            if (c.clock == which && c.wallMs <= 8000)
                times.push_back(c.wallMs);
        std::sort(times.begin(), times.end());
        return times;
    };
    // 1:1 up to 2,5 s, then each scene second takes five.
    const double gamma = 1000 / std::sqrt(1 - 0.09);
    const std::vector<double> resting = {1000, 2000, 2500 + 500 * 5};
    const std::vector<double> moving = {gamma, 2 * gamma, 2500 + (3 * gamma - 2500) * 5};
    const std::vector<double> restingHeard = heard(core::ClickClock::Resting);
    const std::vector<double> movingHeard = heard(core::ClickClock::Moving);
    ASSERT_EQ(restingHeard.size(), resting.size());
    ASSERT_EQ(movingHeard.size(), moving.size());
    for (std::size_t i = 0; i < resting.size(); ++i)
        EXPECT_NEAR(restingHeard[i], resting[i], 1e-6) << i;
    for (std::size_t i = 0; i < moving.size(); ++i)
        EXPECT_NEAR(movingHeard[i], moving[i], 1e-6) << i;
}

TEST(Texts, ThePageFindsItsTextsByKey)
{
    EXPECT_EQ(core::text::Lookup("Start"), "Uhren starten");
    EXPECT_EQ(core::text::Lookup("Stop"), "Uhren anhalten");
    EXPECT_EQ(core::text::Lookup("Explanation"), core::text::kExplanation);
    EXPECT_EQ(core::text::Lookup("no such text"), "");
}

} // namespace
