#pragma once

#include "SceneModel.h"

#include <string_view>
#include <vector>

namespace core {

// Which clock a click belongs to: each has a click of its own.
enum class ClickClock { Resting, Moving };

// One click: its clock's pulse reaches a mirror at scene time `sceneSeconds`,
// `delayMs` (wall time) after the frame it was found in (the frame's own tick), >= 0.
struct Click {
    ClickClock clock = ClickClock::Resting;
    double sceneSeconds = 0;
    double delayMs = 0;
};

// What a front end does after a frame: first, when `dropLater` is set, it
// forgets every click it queued that is due after this frame (the scene they
// belong to is over: a restart, a stop, the sound switched off); then it
// queues `clicks`.
struct ClickBatch {
    bool dropLater = false;
    std::vector<Click> clicks;
};

// The clocks made audible, the same for every front end: a click whenever a
// pulse reaches a mirror, that is whenever a clock's crossing count grows,
// so the resting clock clicks every second of scene time and the moving one
// every 1 / r seconds. No clock of its own and no sound: the front end hands
// in every frame's scene and plays the clicks it gets back.
//
// The clicks are found ahead of the frames (kLookAheadSeconds), so that each
// one lands on its scene time although the frame that shows the crossing
// comes later; the front end queues them on its audio clock. A restart of
// the scene time (the button, a new speed, the drift restart) starts the
// rhythm again: what was queued of the old scene is dropped, none is found
// beyond the time the moving clock leaves the picture, and the first click
// comes one crossing after the new start. Nothing is heard
// while the clocks stand still, at a negative scene time, or while the
// sound is off, which it is until the user switches it on.
class ClickSound {
public:
    // How far ahead of a frame clicks are found: well over what an audio
    // output holds (the desktop's 0.3 s), so a click is put in where it
    // belongs before the output reaches it, even from frames that come late
    // on a busy machine. Clicks found ahead of a restart are dropped again.
    static constexpr double kLookAheadSeconds = 0.5;
    // A crossing that went by longer ago than this without being found (the
    // program stalled) is not clicked any more.
    static constexpr double kLateSeconds = 0.1;

    bool On() const { return on_; }
    // Switches the sound on or off; returns whether it is on now.
    bool Toggle();
    // "Ton an" / "Ton aus", for screen readers after a toggle.
    std::string_view Announcement() const;

    // Every frame the picture shows, with whether the clocks run; after the
    // button (which restarts the scene either way) with `running` false, so
    // what the last frame queued is dropped. In slow motion 1:`rate` the
    // clicks come at their scene times, spread over `rate` times the wall
    // time; a change of rate drops what was queued at the old one and finds
    // the rest again.
    const ClickBatch& Frame(const scene::SceneState& state, bool running, int rate = 1);

private:
    // The scene of this frame goes on from the last one.
    bool Continues(const scene::SceneState& state) const;
    void Begin(const scene::SceneState& state);
    // Clicks of one clock from crossing `next` on, up to the look-ahead
    // (only up to `t` when the scene restarts after this frame).
    void Find(ClickClock clock, double period, double t, double until, double late, int& next);
    // Nothing more of the current scene is heard.
    void End();

    bool on_ = false;
    bool active_ = false; // clicks of a scene were handed out
    double lastSeconds_ = 0;
    double lastSpeed_ = 0;
    int lastRate_ = 1;
    int rate_ = 1; // of the frame in hand
    // The next crossing of each clock to click, counted as the scene does.
    int nextResting_ = 1;
    int nextMoving_ = 1;
    ClickBatch batch_;
};

// The click of each clock, synthesized: a short sine that fades out fast,
// high for the resting clock, an octave lower for the moving one. Both
// front ends play these samples.
struct ClickShape {
    double hertz;
    double level; // peak, of full scale
};
inline constexpr ClickShape kRestingClick{1320, 0.35};
inline constexpr ClickShape kMovingClick{660, 0.4};
inline constexpr double kClickSeconds = 0.06;
// The click's sample `seconds` after its start; 0 outside the click.
float ClickSample(ClickClock clock, double seconds);

} // namespace core
