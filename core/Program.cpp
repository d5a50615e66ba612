#include "Program.h"

#include "Texts.h"
#include "Zoom.h"

#include <utility>

namespace core {

Program::Program(TickSource ticks, canvas::FontService* fonts, int dpi, NumberStyle numbers)
    : clocks_(std::move(ticks), fonts, dpi), numbers_(std::move(numbers))
{
}

Result Program::TimerState() const
{
    Result result;
    result.timerRunning = clocks_.Running();
    result.caption = clocks_.ButtonCaption();
    return result;
}

Result Program::Show()
{
    clocks_.Show();
    return TimerState();
}

Result Program::PressButton()
{
    clocks_.PressButton();
    Result result = TimerState();
    // The press restarts the scene either way: what the last frame queued
    // is silenced, and the next frame begins the rhythm anew.
    result.clicks = &sound_.Frame(clocks_.State(), false);
    result.clicksTick = clocks_.FrameTick();
    result.tell = Tell::Picture;
    return result;
}

Result Program::SpeedChanged(bool restarts)
{
    Result result;
    result.drawNow = true;
    if (!restarts)
        return result;
    clocks_.SpeedChanged();
    result.tell = Tell::Speed;
    return result;
}

Result Program::ToggleSound()
{
    Result result;
    result.soundOn = sound_.Toggle();
    result.announcement = std::string(sound_.Announcement());
    return result;
}

Result Program::SetTriangle(bool on)
{
    triangle_ = on;
    Result result;
    result.triangle = on;
    // The scene time runs on: the same moment, with the figure or without.
    result.drawNow = true;
    result.announcement = std::string(text::Tr(on ? text::kTriangleOn : text::kTriangleOff));
    return result;
}

Result Program::Zoomed(int percent, bool changed)
{
    Result result;
    // The scene time runs on: a zoom shows the same moment larger.
    if (changed) {
        clocks_.Invalidate();
        result.drawNow = true;
    }
    result.announcement = SpokenZoom(percent, changed);
    return result;
}

Result Program::Presented(bool on)
{
    clocks_.Invalidate();
    Result result;
    result.drawNow = true;
    result.announcement = std::string(text::Tr(on ? text::kPresentationOn : text::kPresentationOff));
    return result;
}

Result Program::Frame(scene::FrameRequest view)
{
    numbers_.Apply(view);
    view.triangle = triangle_;
    clocks_.MakeFrame(view);
    Result result;
    // Each clock's crossings due by the next frames.
    result.clicks = &sound_.Frame(clocks_.State(), clocks_.Running());
    result.clicksTick = clocks_.FrameTick();
    result.timeLabel = clocks_.TimeLabel();
    result.framed = true;
    return result;
}

} // namespace core
