/*
 * Puts the last frame into words for screen readers and paces how often they are passed on. Frame
 * keeps the state, separator and tick, then hands speech_ a callback that builds the text when
 * called. TPacedText measures the interval from the last text it recorded.
 */
#include "TPictureDescription.h"

#include "NumberText.h"
#include "TClocks.h"
#include "Texts.h"

#include <utility>

bool TPacedText::Due(std::uint32_t tick) const
{
    if (urgent_ || hushed_ || !passed_)
        return true;
    // Unsigned subtraction: the tick count wraps at 2^32. A tick a little
    // before the last text's (a timer told it, before the frames caught
    // up) is no later tick.
    const std::uint32_t since = tick - lastTick_;
    // With lastTick_ 1000 and tick 990 the difference wraps to 4294967286, which the upper bound
    // rejects.
    return since >= intervalMs_ && since < 0x80000000u;
}

std::uint32_t TPacedText::Wait(std::uint32_t tick) const
{
    if (Due(tick))
        return 0;
    const std::uint32_t since = tick - lastTick_;
    // For an interval of 1000, a tick 300 after the last text waits 700. A tick 10 before it waits
    // 1010, the gap plus a full interval.
    return since < intervalMs_ ? intervalMs_ - since : intervalMs_ + (lastTick_ - tick);
}

bool TPacedText::Offer(std::string text, std::uint32_t tick)
{
    // A hush covers one offer: the text is recorded as if told, but the result is false, so the
    // same text offered next is held back too.
    const bool hushed = std::exchange(hushed_, false);
    urgent_ = false;
    // A repeated text leaves lastTick_ alone and so does not begin a new interval. Due is not
    // checked here; that is up to the caller.
    if (passed_ && text == last_ && !hushed)
        return false;
    last_ = std::move(text);
    lastTick_ = tick;
    passed_ = true;
    return !hushed;
}

TPictureDescription::TStep TPictureDescription::Frame(const scene::SceneState& state, std::string_view separator,
                                                      std::uint32_t tick)
{
    last_ = state;
    separator_ = separator;
    lastTick_ = tick;
    return speech_.Tell(tick, [this] { return Text(); });
}

TPictureDescription::TStep TPictureDescription::Frame(const TClocks& clocks)
{
    return Frame(clocks.State(), clocks.Separator(), clocks.FrameTick());
}

TPictureDescription::TStep TPictureDescription::Due()
{
    return speech_.TellDue([this] { return Text(); });
}

TPictureDescription::TStep TPictureDescription::Urge()
{
    // Uses the last frame's tick, as no clock is read here.
    return speech_.UrgeAt(lastTick_);
}

std::string TPictureDescription::Describe(const scene::SceneState& state, std::string_view separator)
{
    using namespace core::text;
    // The dials print ten times their value, as the picture does.
    std::string text = SpokenTime(state);
    text += Tr(kDescribeFactor);
    text += scene::FormatNumber(state.Dilatation, 1, 3, Tr(kDecimalPoint));
    text += Tr(kDescribeDifference);
    text += scene::FormatDifference(state.TimeDifference, separator);
    text += Tr(kDescribeRestDial);
    text += scene::FormatNumber(10.0 * state.RestDial, 1, 0);
    text += Tr(kDescribeMovingDial);
    text += scene::FormatNumber(10.0 * state.MovingDial, 1, 0);
    text += '.';
    return text;
}

std::string SpokenTime(const scene::SceneState& state)
{
    using namespace core::text;
    // The plural form below goes by this text, not by the value, so whatever prints as "1" takes
    // the singular.
    const std::string seconds = scene::FormatNumber(state.RestSeconds, 1, 2, Tr(kDecimalPoint));
    // Only a plain 1 is singular: "1,5 Sekunden", "1.5 seconds".
    return std::string(Tr(kSpokenTimePrefix)) + seconds + std::string(Tr(kSpokenSeconds, seconds == "1" ? 1 : 2));
}
