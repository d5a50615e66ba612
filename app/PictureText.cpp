/*
 * Turns a scene state into German sentences for speech, and decides when such a text may be passed
 * on. A caller asks Due or Wait first, then hands the text to Offer, which does not check the
 * interval itself.
 */
#include "PictureText.h"

#include "NumberText.h"

#include <utility>

std::string SpokenTime(const scene::SceneState& state)
{
    const std::string seconds = scene::FormatNumber(state.RestSeconds, 1, 2);
    return "Zeit " + seconds + (seconds == "1" ? " Sekunde" : " Sekunden");
}

std::string DescribePicture(const scene::SceneState& state, std::string_view separator)
{
    return SpokenTime(state) + ". Dilatationsfaktor " + scene::FormatNumber(state.Dilatation, 1, 3) +
           ". Zeitdifferenz " + scene::FormatDifference(state.TimeDifference, separator) + ". Ruhende Uhr " +
           scene::FormatNumber(10.0 * state.RestDial, 1, 0) + ", bewegte Uhr " +
           scene::FormatNumber(10.0 * state.MovingDial, 1, 0) + ".";
}

bool TPacedText::Due(std::uint32_t tick) const
{
    if (urgent_ || hushed_ || !passed_)
        return true;
    // Unsigned subtraction: the tick count wraps at 2^32. A tick a little
    // before the last text's (a timer told it, before the frames caught
    // up) is no later tick.
    const std::uint32_t since = tick - lastTick_;
    return since >= intervalMs_ && since < 0x80000000u;
}

std::uint32_t TPacedText::Wait(std::uint32_t tick) const
{
    if (Due(tick))
        return 0;
    const std::uint32_t since = tick - lastTick_;
    // With an interval of 4500 and a last text at 10000, tick 12000 waits 2500; the earlier tick
    // 9900 waits 4600, so both end at 14500.
    return since < intervalMs_ ? intervalMs_ - since : intervalMs_ + (lastTick_ - tick);
}

bool TPacedText::Offer(std::string text, std::uint32_t tick)
{
    const bool hushed = std::exchange(hushed_, false);
    urgent_ = false;
    // A repeated text leaves lastTick_ alone, so the next different one need not wait a new
    // interval.
    if (passed_ && text == last_ && !hushed)
        return false;
    last_ = std::move(text);
    lastTick_ = tick;
    passed_ = true;
    return !hushed;
}
