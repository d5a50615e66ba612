/*
 * Turns user events and timer ticks into scene times, labels and drawn frames. Events act on the
 * time base and a few flags, and the picture itself changes only when MakeFrame stamps a request,
 * renders it and reports the result back to the time base. Rate changes, steps and Continue return
 * a TimeChange instead, whose `draw` stays false when the call had no effect. Steps are worked out
 * from the last rendered state and placement, so they follow the picture on screen.
 */
#include "Clocks.h"

#include "NumberStyle.h"
#include "NumberText.h"
#include "Texts.h"

#include <string>
#include <utility>

namespace core {

namespace {

// The time label of a frame at scene time `ms`, before it is drawn.
std::string SceneTimeLabel(std::int32_t ms, int rate)
{
    // Only RestSeconds is filled in, the one field TimeLabel reads, so a label can be had before
    // anything is rendered: 2480 ms become 2.48 s.
    scene::SceneState state;
    state.RestSeconds = static_cast<double>(ms) / 1000;
    return TimeLabel(state, rate);
}

} // namespace

// The caption is translated here, so the language has to be in use before the clocks are built;
// the label keeps this text until a frame or a step replaces it.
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

bool Clocks::SetMovingFrame(bool on)
{
    if (on == movingFrame_)
        return false;
    movingFrame_ = on;
    // A latch: switching back passes `on` = false, and the "or" keeps the letters.
    nameClocks_ = nameClocks_ || on;
    time_.SpeedChanged();
    return true;
}

void Clocks::SeenAs(scene::FrameRequest& view) const
{
    view.movingFrame = movingFrame_;
    view.nameClocks = nameClocks_;
    view.triangle = triangle_;
}

std::string_view Clocks::ButtonCaption() const
{
    // The caption names what the next press does, not the present state.
    return core::text::Tr(time_.Running() ? core::text::kStop : core::text::kStart);
}

const scene::SceneState& Clocks::MakeFrame(scene::FrameRequest view)
{
    time_.Stamp(view);
    // Overwrites what the caller put in these fields, and has to precede the captions, which are
    // chosen from two of them.
    SeenAs(view);
    view.captions = core::text::PictureCaptions(view.movingFrame, view.nameClocks);
    const scene::SceneState& state = home_.Render(view);
    time_.Drawn(state);
    // Taken from the rendered state, so label and picture agree even where Drawn has just
    // restarted the scene time.
    timeLabel_ = core::TimeLabel(state, time_.Rate());
    return state;
}

TimeChange Clocks::SetRate(int k)
{
    TimeChange change;
    if (!time_.SetRate(k))
        return change;
    using namespace core::text;
    change.draw = true;
    change.sceneMs = time_.SceneMs();
    change.announcement = k == 1 ? std::string(Tr(kSlowMotionOff)) : Fill(Tr(kSlowMotionOn), {std::to_string(k)});
    // The stored timeLabel_ is left alone; the MakeFrame that `draw` asks for renews it.
    change.timeLabel = SceneTimeLabel(change.sceneMs, k);
    return change;
}

TimeChange Clocks::StepUnits(int direction)
{
    if (time_.Running())
        return {};
    return Stepped(core::steps::StepUnits(time_.StandingMs(), direction, EndOfSteps(), home_.State().TimeFactor));
}

TimeChange Clocks::StepReflection(int direction)
{
    if (time_.Running())
        return {};
    return Stepped(core::steps::StepReflection(time_.StandingMs(), direction, EndOfSteps(), home_.State().TimeFactor));
}

std::int32_t Clocks::EndOfSteps() const
{
    // The picture on screen: its speed and the size its scene is laid out at.
    const scene::Placement& at = home_.LastPlacement();
    return TimeBase::LastMomentMs(home_.State().Speed, at.width, at.height, movingFrame_);
}

TimeChange Clocks::Stepped(const core::steps::Landing& landing)
{
    time_.HoldAt(landing.ms);
    TimeChange change;
    change.draw = true;
    change.sceneMs = landing.ms;
    // Unlike SetRate, a step also renews the stored label, so TimeLabel() is right before the
    // frame is drawn.
    change.timeLabel = timeLabel_ = SceneTimeLabel(landing.ms, time_.Rate());
    change.announcement = StepAnnouncement(landing);
    change.restingReflects = landing.restingReflects;
    change.movingReflects = landing.movingReflects;
    change.limit = landing.limit;
    return change;
}

TimeChange Clocks::Continue()
{
    TimeChange change;
    if (!time_.Continue())
        return change;
    change.draw = true;
    change.sceneMs = time_.StandingMs();
    change.timeLabel = SceneTimeLabel(change.sceneMs, time_.Rate());
    return change;
}

std::string TimeLabel(const scene::SceneState& state)
{
    using namespace core::text;
    return Fill(Tr(kTimeLabel), {scene::FormatNumber(state.RestSeconds, 1, 2, core::NumberStyle::LanguagePoint())});
}

std::string TimeLabel(const scene::SceneState& state, int rate)
{
    using namespace core::text;
    if (rate == 1)
        return TimeLabel(state);
    return Fill(Tr(kSlowTimeLabel),
                {scene::FormatNumber(state.RestSeconds, 1, 2, Tr(kDecimalPoint)), std::to_string(rate)});
}

std::string StepAnnouncement(const core::steps::Landing& landing)
{
    using namespace core::text;
    // Milliseconds: a reflection lands on one, as at 2,294 s.
    const std::string seconds = scene::FormatNumber(static_cast<double>(landing.ms) / 1000, 1, 3, Tr(kDecimalPoint));
    // The case of both clocks comes first; tested later, it would be taken for the resting clock
    // alone.
    const std::string_view pattern = landing.restingReflects && landing.movingReflects ? kStepBothReflect
                                     : landing.restingReflects                        ? kStepRestingReflects
                                     : landing.movingReflects                         ? kStepMovingReflects
                                                                                      : kStepTime;
    const std::string said = Fill(Tr(pattern), {seconds});
    // The finished sentence becomes the filling of the limit's text: a landing at 0 ms without a
    // reflection gives "0 s", and Limit::Start makes it "0 s; Anfang erreicht".
    switch (landing.limit) {
    case core::steps::Limit::Start: return Fill(Tr(kStepAtStart), {said});
    case core::steps::Limit::End: return Fill(Tr(kStepAtEnd), {said});
    case core::steps::Limit::None: break;
    }
    return said;
}

} // namespace core
