#pragma once

#include "FrameHome.h"
#include "SceneModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace canvas {
class FontService;
} // namespace canvas

// Where a front end shows the picture, as it stands when a frame is asked
// for.
struct TView {
    double speed = 0;         // the speed field's value, in units of c
    int deviceWidth = 0;      // the picture's size in device pixels
    int deviceHeight = 0;
    double scale = 1;         // device pixels per layout pixel (pixel ratio × zoom)
    char32_t separator = U','; // the locale's decimal separator
};

// The program's behaviour, the same for every front end: the timer's two
// states, the restarts of the scene time, and turning a tick into a frame.
// A front end maps its events to the methods named after them and shows
// what comes back: the button's caption, whether its timer runs, the
// picture and its damage, the time label.
//
//   Show          the window is shown: the timer stops, the time restarts
//   PressButton   the timer toggles and the time restarts, in both directions
//   SpeedChanged  the time restarts; the front end then draws a frame at once
//   MakeFrame     every timer tick and every paint request
//
// The clock is read through the tick source: once per event, once per
// frame, and once more when the frame's moving clock has left the picture.
class TClocks {
public:
    using TickSource = scene::FrameHome::TickSource;

    // The animation timer's period.
    static constexpr int kTimerIntervalMs = 20;

    // `fonts` may be null (frames then have no text); neither is owned.
    TClocks(TickSource ticks, canvas::FontService* fonts, int dpi);

    void Show();
    void PressButton();
    void SpeedChanged();

    // Whether the animation timer runs.
    bool Running() const { return running_; }
    std::string_view ButtonCaption() const;

    // Draws the frame for the clock's current reading into Picture(). When
    // the moving clock has drifted out of the picture the scene time
    // restarts at a fresh reading; this frame is still drawn from the old
    // start. Returns the scene it shows.
    const scene::SceneState& MakeFrame(const TView& view);
    // "Zeit: 2,5 s" after the last frame; "Zeit" before the first.
    const std::string& TimeLabel() const { return timeLabel_; }
    // The tick the last frame was drawn for.
    std::uint32_t FrameTick() const { return frameTick_; }
    // The last frame's decimal separator, as UTF-8.
    const std::string& Separator() const { return home_.Separator(); }

    // The tick count at which the scene time last restarted.
    std::uint32_t& StartTick() { return home_.StartTick; }
    std::uint32_t StartTick() const { return home_.StartTick; }

    const canvas::Image& Picture() const { return home_.Picture(); }
    const std::vector<canvas::Rect>& Damage() const { return home_.Damage(); }
    const scene::SceneState& State() const { return home_.State(); }
    // How the last frame placed the scene in the picture.
    const scene::Placement& LastPlacement() const { return home_.LastPlacement(); }
    // The next frame redraws the whole picture (a zoom, a cleared canvas).
    void Invalidate() { home_.Invalidate(); }

private:
    void Restart() { home_.Restart(ticks_()); }

    TickSource ticks_;
    scene::FrameHome home_;
    bool running_ = false;
    std::uint32_t frameTick_ = 0;
    std::string timeLabel_;
};

// "Zeit: 2,5 s": the resting clock's time, at most two decimals.
std::string TimeLabel(const scene::SceneState& state);
