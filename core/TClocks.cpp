/*
 * Turns a front end's events and readings of the tick source into frames. Show, PressButton and
 * SpeedChanged set the scene's start through home_, and MakeFrame renders from that start. After
 * each frame the tick and label are stored, so the accessors describe the picture last drawn.
 */
#include "TClocks.h"

#include "NumberText.h"
#include "Texts.h"
#include "Utf8.h"

#include <utility>

// The frame home reads the same clock for the drift restart, at the moment
// it restarts.
TClocks::TClocks(TickSource ticks, canvas::FontService* fonts, int dpi)
    : ticks_(std::move(ticks)), home_(fonts, dpi, ticks_), timeLabel_(core::text::Tr(core::text::kTimeCaption))
{
}

void TClocks::Show()
{
    running_ = false;
    Restart();
}

void TClocks::PressButton()
{
    Restart();
    running_ = !running_;
}

void TClocks::SpeedChanged()
{
    // running_ is left alone, so a speed change while stopped does not set the timer going.
    Restart();
}

std::string_view TClocks::ButtonCaption() const
{
    return core::text::Tr(running_ ? core::text::kStop : core::text::kStart);
}

const scene::SceneState& TClocks::MakeFrame(const TView& view)
{
    scene::FrameRequest request;
    // Read once and kept in the request, so frameTick_ below names the very reading the picture
    // was drawn for.
    request.tick = ticks_();
    request.speed = view.speed;
    request.deviceWidth = view.deviceWidth;
    request.deviceHeight = view.deviceHeight;
    request.scale = view.scale;
    request.separator = canvas::EncodeCodePoint(view.separator);
    request.captions = core::text::PictureCaptions();
    const scene::SceneState& state = home_.Render(request);
    frameTick_ = request.tick;
    // The leading :: is needed: inside the class the member TimeLabel() hides the free function.
    timeLabel_ = ::TimeLabel(state);
    return state;
}

std::string TimeLabel(const scene::SceneState& state)
{
    using namespace core::text;
    return std::string(Tr(kTimePrefix)) + scene::FormatNumber(state.RestSeconds, 1, 2, Tr(kDecimalPoint)) +
           std::string(Tr(kTimeUnit));
}
