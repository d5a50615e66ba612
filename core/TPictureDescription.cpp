#include "TPictureDescription.h"

#include "NumberText.h"
#include "TClocks.h"
#include "Texts.h"

TPictureDescription::TStep TPictureDescription::Frame(const scene::SceneState& state, std::string_view separator,
                                                      std::uint32_t tick)
{
    next_ = state;
    separator_ = separator;
    // Unsigned subtraction: the tick count wraps at 2^32.
    const std::uint32_t since = tick - lastTick_;
    if (!published_ || since >= kMinIntervalMs)
        return Publish(tick);
    if (waiting_)
        return {};
    waiting_ = true;
    dueTick_ = lastTick_ + kMinIntervalMs;
    return TStep{false, static_cast<int>(kMinIntervalMs - since)};
}

void TPictureDescription::Due()
{
    if (waiting_)
        Publish(dueTick_);
}

TPictureDescription::TStep TPictureDescription::Publish(std::uint32_t tick)
{
    waiting_ = false;
    lastTick_ = tick;
    published_ = true;
    return TStep{true, -1};
}

std::string TPictureDescription::Describe(const scene::SceneState& state, std::string_view separator)
{
    using namespace core::text;
    // The dials print ten times their value, as the picture does.
    std::string text = TimeLabel(state);
    text += kDescribeFactor;
    text += scene::FormatNumber(state.Dilatation, 1, 3);
    text += kDescribeDifference;
    text += scene::FormatDifference(state.TimeDifference, separator);
    text += kDescribeRestDial;
    text += scene::FormatNumber(10.0 * state.RestDial, 1, 0);
    text += kDescribeMovingDial;
    text += scene::FormatNumber(10.0 * state.MovingDial, 1, 0);
    text += '.';
    return text;
}
