/*
 * Turns each user action into one call on the clocks and, where it is heard, the sound, and
 * answers with a Result holding just the parts of the window that change. Actions that need a new
 * picture set drawNow rather than draw; the front end then comes back through Frame, which makes
 * the picture and its clicks. Changes of rate, steps and continuing share one path, in which an
 * unset drawNow means that nothing changed. The click batches in a Result are pointers into this
 * object's own members, so a later call may overwrite them.
 */
#include "Program.h"

#include "Texts.h"
#include "Zoom.h"

#include <utility>

namespace core {

// The tick source is copied into ticks_ before it is moved into clocks_; this holds because ticks_
// is declared first.
Program::Program(TickSource ticks, canvas::FontService* fonts, int dpi, NumberStyle numbers)
    : ticks_(ticks), clocks_(std::move(ticks), fonts, dpi), numbers_(std::move(numbers))
{
}

Result Program::TimerState() const
{
    Result result;
    result.timerRunning = clocks_.Running();
    result.caption = clocks_.ButtonCaption();
    result.stepping = !clocks_.Running();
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
    // Taken after the press, so the running state and the caption are the new ones.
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
    clocks_.SetTriangle(on);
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
    // While this is set, Frame leaves windowClocks_ alone, so it keeps the clocks' height from the
    // last frame outside the presentation.
    presenting_ = on;
    clocks_.Invalidate();
    Result result;
    result.drawNow = true;
    result.announcement = std::string(text::Tr(on ? text::kPresentationOn : text::kPresentationOff));
    return result;
}

Result Program::SetMovingFrame(bool on)
{
    using namespace text;
    Result result;
    if (clocks_.SetMovingFrame(on)) {
        result.drawNow = true;
        result.announcement = std::string(Tr(on ? kSeenFromClockA : kSeenFromClockB));
    }
    result.movingFrame = on;
    result.speedCaption = Tr(on ? kSpeedCaptionMovingFrame : kSpeedCaption);
    result.explanation = Tr(on ? kExplanationMovingFrame : kExplanation);
    return result;
}

Result Program::Frame(scene::FrameRequest view)
{
    // The separators must be in the request before MakeFrame reads it.
    numbers_.Apply(view);
    clocks_.MakeFrame(view);
    if (!presenting_)
        windowClocks_ = scene::DrawnClockHeight(clocks_.State(), clocks_.LastPlacement());
    Result result;
    // Each clock's crossings due by the next frames.
    result.clicks = &sound_.Frame(clocks_.State(), clocks_.Running(), clocks_.Rate());
    result.clicksTick = clocks_.FrameTick();
    result.timeLabel = clocks_.TimeLabel();
    result.framed = true;
    return result;
}

double Program::PresentationKeepingClocks(double most, const BoxAt& boxAt, double deviceRatio)
{
    // A ratio that is zero, negative or NaN counts as 1. The ratio grows with the scale tried: 2
    // at scale 1.5 places the clocks at 3.
    const double ratio = deviceRatio > 0 ? deviceRatio : 1.0;
    return core::PresentationKeepingClocks(most, windowClocks_, [&](double scale) {
        const ZoomSize box = boxAt(scale);
        return scene::DrawnClockHeight(clocks_.PlaceLikeNext(box.width, box.height, ratio * scale));
    });
}

Result Program::Changed(const TimeChange& change)
{
    Result result;
    if (!change.draw)
        return result;
    result.timeLabel = change.timeLabel;
    result.drawNow = true;
    if (!change.announcement.empty())
        result.announcement = change.announcement;
    return result;
}

Result Program::SetRate(int k)
{
    Result result = Changed(clocks_.SetRate(k));
    if (!result.drawNow)
        return result;
    // Switching off must not overwrite the remembered rate: from 1:5, a toggle sets 1 and the next
    // one finds 5 again.
    if (k != 1)
        lastSlowRate_ = k;
    result.rate = k;
    return result;
}

Result Program::ToggleSlowMotion()
{
    return SetRate(clocks_.Rate() == 1 ? lastSlowRate_ : 1);
}

Result Program::StepUnits(int direction)
{
    return Stepped(clocks_.StepUnits(direction));
}

Result Program::StepReflection(int direction)
{
    return Stepped(clocks_.StepReflection(direction));
}

Result Program::Stepped(const TimeChange& change)
{
    Result result = Changed(change);
    if (!result.drawNow || !sound_.On() || !(change.restingReflects || change.movingReflects))
        return result;
    // The clocks that reached a mirror on the way click now, as the picture
    // shows them there.
    stepClicks_.clicks.clear();
    // The cast comes before the division to keep the fraction: 2500 ms gives 2.5 s, not 2.
    const double seconds = static_cast<double>(change.sceneMs) / 1000;
    if (change.restingReflects)
        stepClicks_.clicks.push_back({ClickClock::Resting, seconds, 0});
    if (change.movingReflects)
        stepClicks_.clicks.push_back({ClickClock::Moving, seconds, 0});
    result.clicks = &stepClicks_;
    // The step's own frame is still to be drawn, so the clicks count from the present tick, not
    // from the last frame's.
    result.clicksTick = ticks_();
    return result;
}

Result Program::Continue()
{
    Result result = Changed(clocks_.Continue());
    if (!result.drawNow)
        return result;
    // Copied field by field, since assigning the whole Result would lose the label, drawNow and
    // announcement set by Changed.
    const Result timer = TimerState();
    result.timerRunning = timer.timerRunning;
    result.caption = timer.caption;
    result.stepping = timer.stepping;
    result.tell = Tell::Picture;
    return result;
}

} // namespace core
