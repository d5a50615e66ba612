#include "PictureDescription.h"

#include "NumberText.h"
#include "Clocks.h"
#include "Texts.h"

#include <cmath>
#include <utility>

namespace core {

PictureDescription::Step PictureDescription::Frame(const scene::SceneState& state, std::string_view separator,
                                                      std::uint32_t tick)
{
    if (!std::exchange(urged_, false) && state.RestSeconds < last_.RestSeconds)
        restarted_ = true;
    last_ = state;
    separator_ = separator;
    lastTick_ = tick;
    return speech_.Tell(tick, [this] { return NextAnnouncement(); });
}

PictureDescription::Step PictureDescription::Frame(const Clocks& clocks)
{
    ShowTriangle(clocks.TriangleOn());
    return Frame(clocks.State(), clocks.Separator(), clocks.FrameTick());
}

PictureDescription::Step PictureDescription::Due()
{
    return speech_.TellDue([this] { return NextAnnouncement(); });
}

PictureDescription::Step PictureDescription::Urge()
{
    // A start or a stop is answered with the time first, even right after
    // a new speed whose factor was not told yet.
    lagNext_ = false;
    speedChanged_ = false;
    restarted_ = false;
    urged_ = true;
    return speech_.UrgeAt(lastTick_);
}

PictureDescription::Step PictureDescription::UrgeSpeed()
{
    Urge();
    speedChanged_ = true;
    return speech_.UrgeAfterRest(lastTick_, kTypingRestMs);
}

std::string PictureDescription::NextAnnouncement()
{
    // The factor once, for the frame of the new speed; then the time and the
    // lag in turn (at rest there is no lag to tell).
    if (std::exchange(speedChanged_, false))
        return Factor(last_);
    // A time that went back is told with the time, lest it seem to run
    // backwards.
    if (std::exchange(restarted_, false)) {
        lagNext_ = true;
        return Restarted(last_);
    }
    const bool lag = std::exchange(lagNext_, !lagNext_) && last_.TimeDifference != 0;
    return lag ? BriefLag(last_) : BriefTime(last_);
}

namespace {

// A number in the language in use: "2,5" in German, "2.5" in English.
std::string Number(double x, int decimals)
{
    return scene::FormatNumber(x, 1, decimals, core::text::Tr(core::text::kDecimalPoint));
}

// A number in a text whose form follows it: "Zeit 1 Sekunde", "Zeit 2,5
// Sekunden" (only a plain 1 is singular in German and English).
std::string Counted(core::text::Plural text, const std::string& number)
{
    return core::text::Fill(core::text::Tr(text, core::text::PluralCount(number)), {number});
}

// How far the moving clock is behind, in seconds (the difference is drawn
// in fiftieths of a second).
std::string LagSeconds(const scene::SceneState& state)
{
    return Number(state.TimeDifference / 50.0, 2);
}

} // namespace

std::string PictureDescription::BriefTime(const scene::SceneState& state)
{
    using namespace core::text;
    // Whole seconds, and long times in whole minutes or hours: a listener
    // follows the time's pace, and every spoken digit costs time.
    // (Adding 0 turns the -0 of a moment before the start into 0.)
    const double seconds = std::isfinite(state.RestSeconds) ? std::trunc(state.RestSeconds) + 0.0 : 0.0;
    if (std::abs(seconds) < 1000)
        return Counted(kBriefSeconds, Number(seconds, 0));
    if (std::abs(seconds) < 60'000)
        return Counted(kBriefMinutes, Number(std::trunc(seconds / 60), 0));
    return Counted(kBriefHours, Number(std::trunc(seconds / 3600), 0));
}

std::string PictureDescription::BriefLag(const scene::SceneState& state)
{
    return Counted(core::text::kBriefLag, LagSeconds(state));
}

std::string PictureDescription::Factor(const scene::SceneState& state)
{
    return core::text::Fill(core::text::Tr(core::text::kBriefFactor), {Number(state.Dilatation, 3)});
}

std::string PictureDescription::Restarted(const scene::SceneState& state)
{
    return core::text::Fill(core::text::Tr(core::text::kBriefRestart), {BriefTime(state)});
}

std::string PictureDescription::Describe(const scene::SceneState& state, std::string_view separator)
{
    using namespace core::text;
    // The dials print ten times their value, as the picture does.
    const std::string lag = Counted(kLagSeconds, LagSeconds(state));
    std::string text = Fill(Tr(kDescription), {SpokenTime(state), Number(state.Dilatation, 3),
                                    scene::FormatDifference(state.TimeDifference, separator), lag,
                                    scene::FormatNumber(10.0 * state.RestDial, 1, 0),
                                    scene::FormatNumber(10.0 * state.MovingDial, 1, 0)});
    // Seen from the moving clock, the frame is said first: the numbers read
    // the same, for the other observer.
    if (state.MovingFrame)
        text = std::string(Tr(kSeenFromClockA)) + " " + text;
    return text;
}

std::string PictureDescription::DescribeTriangle(const scene::SceneState& state)
{
    using namespace core::text;
    const std::string factor = Number(state.Dilatation, 3);
    return Fill(Tr(kTriangleDescription), {factor, Counted(kLagSeconds, factor)});
}

std::string SpokenTime(const scene::SceneState& state)
{
    using namespace core::text;
    return Counted(kSpokenTime, Number(state.RestSeconds, 2));
}

} // namespace core
