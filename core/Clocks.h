#pragma once

#include "FrameHome.h"
#include "SceneModel.h"
#include "TimeBase.h"
#include "TimeSteps.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace canvas {
class FontService;
} // namespace canvas

namespace core {

// The clocks' behaviour, the same for every front end: the timer's two
// states, the restarts of the scene time, and turning a tick into a frame.
// The front ends reach it through core::Program, which answers each user
// action with everything it changes; the methods are named after the
// events that call them.
//
//   Show          the window is shown: the timer stops, the time restarts
//   PressButton   the timer toggles and the time restarts, in both directions
//   SpeedChanged  the time restarts; the front end then draws a frame at once
//   MakeFrame     every timer tick and every paint request
//   SetMovingFrame  seen from the moving clock or from the resting one: the
//                 time restarts as for a new speed
//
// Slow motion and stepping, each one call with a TimeChange back:
//
//   SetRate         1:1, 1:2, 1:5 or 1:10; the scene time goes on from where it is
//   StepUnits       stopped: 1/50 s on (+1) or back (-1)
//   StepReflection  stopped: to the next (+1) or previous (-1) reflection
//   Continue        stopped: runs on from the held moment (the button restarts)
//
// While the timer is stopped the scene time stands still (see TimeBase).
// The clock is read through the tick source: once per event, once per
// frame, and once more when the frame's moving clock has left the picture.
// What a front end does after a change of rate, a step or Continue: when
// `draw` is set it draws a frame at once (MakeFrame, which shows `timeLabel`
// too), says `announcement` to a screen reader when it is not empty, and
// clicks each clock that reflects while the sound is on.
struct TimeChange {
    bool draw = false;
    std::int32_t sceneMs = 0; // the scene time the next frame shows
    std::string timeLabel;
    std::string announcement;
    bool restingReflects = false;
    bool movingReflects = false;
    core::steps::Limit limit = core::steps::Limit::None; // held at an end of the range
};

class Clocks {
public:
    using TickSource = TimeBase::TickSource;

    // The animation timer's period.
    static constexpr int kTimerIntervalMs = 20;

    // `fonts` may be null (frames then have no text); neither is owned.
    Clocks(TickSource ticks, canvas::FontService* fonts, int dpi);

    void Show();
    void PressButton();
    void SpeedChanged();

    // Whether the animation timer runs.
    bool Running() const { return time_.Running(); }
    std::string_view ButtonCaption() const;

    // Slow motion 1:k (k of TimeBase::kRates; any other changes nothing).
    // Confirmed as "Zeitlupe 1:5" or "Zeitlupe aus".
    TimeChange SetRate(int k);
    int Rate() const { return time_.Rate(); }
    // While stopped, within 0 and the last moment before the drift restart of
    // the last frame's scene; while running they change nothing.
    TimeChange StepUnits(int direction);
    TimeChange StepReflection(int direction);
    // On from the held moment at the chosen rate; nothing while running.
    TimeChange Continue();

    // Seen from the moving clock (on) or from the resting one. A switch
    // restarts the scene time as a new speed does, and from the first switch
    // on the clocks carry their letters in both frames, so that a student
    // can follow each clock across the switches. False when `on` is the
    // frame shown already: nothing changes then.
    bool SetMovingFrame(bool on);
    bool MovingFrame() const { return movingFrame_; }
    bool NameClocks() const { return nameClocks_; }
    // The light-clock triangle on the picture, or not (off at the start).
    void SetTriangle(bool on) { triangle_ = on; }
    bool TriangleOn() const { return triangle_; }
    // How the picture is seen, written into `view`: the frame and the
    // triangle (MakeFrame does this itself; a recording of the picture on
    // screen asks here).
    void SeenAs(scene::FrameRequest& view) const;

    // Draws the frame for the clock's current reading into Picture(), as
    // `view` shows it; its scene times come from the time base. When the
    // moving clock has drifted out of the picture the scene time restarts at
    // a fresh reading; this frame is still drawn from the old start. Returns
    // the scene it shows.
    const scene::SceneState& MakeFrame(scene::FrameRequest view);
    // "Zeit: 2,5 s" after the last frame; "Zeit" before the first.
    const std::string& TimeLabel() const { return timeLabel_; }
    // The wall tick the last frame was drawn at.
    std::uint32_t FrameTick() const { return time_.FrameTick(); }
    // The last frame's decimal separator, as UTF-8.
    const std::string& Separator() const { return home_.Separator(); }

    // The tick count at which the scene time last restarted.
    const std::uint32_t& StartTick() const { return time_.StartTick(); }

    const canvas::Image& Picture() const { return home_.Picture(); }
    const std::vector<canvas::Rect>& Damage() const { return home_.Damage(); }
    const scene::SceneState& State() const { return home_.State(); }
    // How the last frame placed the scene in the picture.
    const scene::Placement& LastPlacement() const { return home_.LastPlacement(); }
    // How the next frame would place the scene in a box of device pixels at
    // `scale`, with the last frame's words.
    scene::Placement PlaceLikeNext(int deviceWidth, int deviceHeight, double scale)
    {
        return home_.PlaceLikeNext(deviceWidth, deviceHeight, scale);
    }
    // The part of Picture() the scene is drawn in (see FrameHome::Drawn).
    canvas::Rect Drawn() const { return home_.Drawn(); }
    // The next frame redraws the whole picture (a zoom, a cleared canvas).
    void Invalidate() { home_.Invalidate(); }

private:
    // The last moment steps may reach in the last frame's scene.
    std::int32_t EndOfSteps() const;
    TimeChange Stepped(const core::steps::Landing& landing);

    TimeBase time_;
    scene::FrameHome home_;
    std::string timeLabel_;
    bool movingFrame_ = false;
    bool nameClocks_ = false;
    bool triangle_ = false;
};

// "Zeit: 2,5 s": the resting clock's time, at most two decimals.
std::string TimeLabel(const scene::SceneState& state);
// The same in slow motion 1:rate, "Zeit: 2,5 s (Zeitlupe 1:10)"; as above at 1:1.
std::string TimeLabel(const scene::SceneState& state, int rate);
// A step's announcement at `ms`: "2,48 s; bewegte Uhr reflektiert",
// "0 s; Anfang erreicht".
std::string StepAnnouncement(const core::steps::Landing& landing);

} // namespace core
