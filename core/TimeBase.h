#pragma once

#include "FrameHome.h"
#include "SceneModel.h"

#include <cstdint>
#include <functional>

namespace core {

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
//
// Slow motion: at a rate of 1:K the scene time runs at 1/K of the tick
// count. A change of rate keeps the scene time where it is, to the
// millisecond, running or stopped: the running scene time is counted from
// an anchor (a tick and the scene time there), and every change of rate
// moves the anchor to the moment of the change. A restart puts the anchor
// at the fresh reading and scene time 0, so at 1:1 the scene time is
// exactly the tick count minus StartTick.
class TimeBase {
public:
    // Reads the tick count afresh.
    using TickSource = std::function<std::uint32_t()>;

    // The rates offered, as K of 1:K.
    static constexpr int kRates[] = {1, 2, 5, 10};
    static bool IsRate(int k);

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
    // The clocks run on from the moment they stand at, at the rate chosen;
    // nothing restarts. False (and nothing changes) while they run.
    bool Continue();
    // While stopped: the scene time stands at `ms` from now on. False (and
    // nothing changes) while the clocks run.
    bool HoldAt(std::int32_t ms);

    // 1:K; a K not in kRates changes nothing and gives false. The scene time
    // goes on from where it is, read afresh while the clocks run.
    bool SetRate(int k);
    int Rate() const { return rate_; }

    bool Running() const { return running_; }
    // The scene time a frame drawn now would show, reading the clock while
    // the clocks run.
    std::int32_t SceneMs();
    // While stopped: the scene time every frame shows.
    std::int32_t StandingMs() const { return standingMs_; }

    // Reads the clock once and fills in the scene times of the next frame.
    void Stamp(scene::FrameRequest& request);
    // After a frame drawn from Stamp: while the clocks run and its moving
    // clock has left the picture, the scene time restarts at a fresh reading,
    // so only the next frame begins near 0.
    void Drawn(const scene::SceneState& shown);

    // The last scene time, in ms, at which a scene of this speed in a
    // picture of this layout size is drawn without the drift restart
    // following it: the end of the range steps move in. At most INT32_MAX
    // (a scene that never restarts), at least 0. Seen from the moving clock
    // (`movingFrame`) the scene restarts when the other clock has left at
    // the left edge; the scene model is asked in the frame shown.
    static std::int32_t LastMomentMs(double speed, int width, int height, bool movingFrame = false);

    // The tick count at which the scene time last restarted.
    const std::uint32_t& StartTick() const { return start_; }
    // The wall tick of the last Stamp.
    std::uint32_t FrameTick() const { return frameTick_; }

private:
    void Restart();
    // The running scene time at tick `now`.
    std::int32_t RunningMs(std::uint32_t now) const;

    TickSource ticks_;
    std::uint32_t start_ = 0;
    std::uint32_t frameTick_ = 0;
    bool running_ = false;
    int rate_ = 1;
    // While running: the scene time is anchorMs_ at tick anchorTick_ and
    // goes on from there at 1/rate_ of the ticks.
    std::uint32_t anchorTick_ = 0;
    std::int32_t anchorMs_ = 0;
    // While stopped: the scene time every frame shows.
    std::int32_t standingMs_ = 0;
};

} // namespace core
