#include "Clocks.h"

#include "NumberText.h"
#include "Texts.h"

#include <utility>

Clocks::Clocks(TickSource ticks, canvas::FontService* fonts, int dpi)
    : time_(std::move(ticks)), home_(fonts, dpi), timeLabel_(core::text::Tr(core::text::kTimeCaption))
{
}

void Clocks::Show()
{
    time_.Show();
}

void Clocks::PressButton()
{
    // Stopped, the clocks keep the time of the picture on screen.
    if (time_.Running())
        time_.Stop(home_.State().ElapsedMs);
    else
        time_.Start();
}

void Clocks::SpeedChanged()
{
    time_.SpeedChanged();
}

std::string_view Clocks::ButtonCaption() const
{
    return core::text::Tr(time_.Running() ? core::text::kStop : core::text::kStart);
}

const scene::SceneState& Clocks::MakeFrame(scene::FrameRequest view)
{
    time_.Stamp(view);
    view.captions = core::text::PictureCaptions(view.movingFrame, view.nameClocks);
    const scene::SceneState& state = home_.Render(view);
    time_.Drawn(state);
    timeLabel_ = ::TimeLabel(state);
    return state;
}

std::string TimeLabel(const scene::SceneState& state)
{
    using namespace core::text;
    return Fill(Tr(kTimeLabel), {scene::FormatNumber(state.RestSeconds, 1, 2, Tr(kDecimalPoint))});
}
