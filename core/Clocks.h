#pragma once

#include "FrameHome.h"
#include "SceneModel.h"
#include "TimeBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace canvas {
class FontService;
} // namespace canvas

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
//
// While the timer is stopped the scene time stands still (see TimeBase).
// The clock is read through the tick source: once per event, once per
// frame, and once more when the frame's moving clock has left the picture.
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
    // The part of Picture() the scene is drawn in (see FrameHome::Drawn).
    canvas::Rect Drawn() const { return home_.Drawn(); }
    // The next frame redraws the whole picture (a zoom, a cleared canvas).
    void Invalidate() { home_.Invalidate(); }

private:
    TimeBase time_;
    scene::FrameHome home_;
    std::string timeLabel_;
};

// "Zeit: 2,5 s": the resting clock's time, at most two decimals.
std::string TimeLabel(const scene::SceneState& state);
