#pragma once

#include "FrameHome.h"
#include "SceneModel.h"

#include <cstdint>
#include <functional>

// The scene's time base, the one place the scene time is restarted or held.
//
// The scene time is the tick count minus StartTick, read as signed 32-bit
// milliseconds, so it survives the tick count's wrap. It restarts at a fresh
// reading when the window is shown, on every press of the button (in both
// directions), on every change of the speed, and after a frame whose moving
// clock has left the picture while the clocks run.
//
// While the clocks are stopped the scene time stands still: every frame
// shows the time of the picture that was on screen when they stopped, and 0
// after the window is shown or the speed changed. Repaints (exposes, zoom,
// presentation, focus frames, a rotated phone) are frequent, so a stopped
// picture that went on running with the wall clock would look alive.
class TimeBase {
public:
    // Reads the tick count afresh.
    using TickSource = std::function<std::uint32_t()>;

    explicit TimeBase(TickSource ticks) : ticks_(std::move(ticks)) {}

    // The window is shown: stopped, at scene time 0.
    void Show();
    // The clocks start: running from 0.
    void Start();
    // The clocks stop while the picture on screen shows `shownMs`: the
    // scene time stands still there.
    void Stop(std::int32_t shownMs);
    // A new speed: from 0, running on or standing at 0.
    void SpeedChanged();

    bool Running() const { return running_; }

    // Reads the clock once and fills in the scene times of the next frame.
    void Stamp(scene::FrameRequest& request);
    // After a frame drawn from Stamp: while the clocks run and its moving
    // clock has left the picture, the scene time restarts at a fresh reading,
    // so only the next frame begins near 0.
    void Drawn(const scene::SceneState& shown);

    // The tick count at which the scene time last restarted.
    const std::uint32_t& StartTick() const { return start_; }
    // The wall tick of the last Stamp.
    std::uint32_t FrameTick() const { return frameTick_; }

private:
    void Restart() { start_ = ticks_(); }

    TickSource ticks_;
    std::uint32_t start_ = 0;
    std::uint32_t frameTick_ = 0;
    bool running_ = false;
    // While stopped: the scene time every frame shows.
    std::int32_t standingMs_ = 0;
};
