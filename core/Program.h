#pragma once

#include "Clocks.h"
#include "NumberStyle.h"
#include "ClickSound.h"
#include "ZoomFit.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace canvas {
class FontService;
} // namespace canvas

namespace core {

// What the picture's description tells at once after an action.
enum class Tell {
    Picture, // what the picture shows (start, stop)
    Speed,   // the dilatation factor of a new speed
};

// What one user action asks of a front end. A field left empty leaves its
// part of the window as it is. Each front end applies a Result in one
// function, field by field in this order, so an action's effects come in the
// same order everywhere.
struct Result {
    std::optional<bool> timerRunning;        // the animation timer runs (else it stops)
    std::optional<std::string_view> caption; // the button's caption
    // The clicks to play, counted from `clicksTick`; their dropLater says
    // whether the clicks queued before are dropped (a restart, a stop).
    // Valid until the next action.
    const ClickBatch* clicks = nullptr;
    std::uint32_t clicksTick = 0;
    std::optional<std::string> timeLabel;    // "Zeit: 2,5 s"
    bool framed = false;                     // a frame was drawn: picture, damage, description
    std::optional<Tell> tell;                // what the description tells at once
    std::optional<bool> soundOn;             // the sound's state
    // Seen from the moving clock or the resting one: the menu entry's or
    // toggle's state, and the speed field's label and the explanation under
    // the picture as they hold in the frame shown.
    std::optional<bool> movingFrame;
    std::optional<std::string_view> speedCaption;
    std::optional<std::string_view> explanation;
    std::optional<bool> triangle;            // the light-clock triangle is on the picture
    bool drawNow = false;                    // the front end runs its frame routine now
    std::optional<std::string> announcement; // said to a screen reader
    std::optional<int> rate;                 // slow motion 1:rate (1: off)
    std::optional<bool> stepping;            // the step controls apply: the clocks stand still
};

// The program's behaviour as its user meets it: one call per user action,
// each answering with one Result. The front ends only map their events to
// these calls and apply what comes back; none of them decides anything of
// its own.
//
//   Show          the window is shown: the timer stops, the time restarts
//   PressButton   the timer toggles; the scene restarts, its clicks stop
//   SpeedChanged  a new speed, typed, stepped or written on leaving the
//                 field: the time restarts and a frame is drawn at once
//   ToggleSound   the clocks' clicks on or off
//   SetTriangle   the light-clock triangle on the picture or off
//   Zoomed        a zoom step taken or refused (the front end's zoom rules
//                 decide which): the same moment redrawn at its new size
//   Presented     the presentation begun or ended: the same, enlarged
//   SetMovingFrame  seen from the moving clock (on) or the resting one: the
//                 time restarts as for a new speed, the strip's words say
//                 what holds in that frame, a screen reader hears which
//                 frame it is. The frame shown already changes nothing and
//                 gives its words again (for a new language).
//   Frame         a timer tick or a paint request: one frame
//   SetRate       slow motion 1:k, the scene time going on where it is
//   ToggleSlowMotion  1:1 or the last slow rate chosen (1:5 at first)
//   StepUnits     stopped: 1/50 s on or back, drawn and told at once
//   StepReflection  stopped: to the next or previous reflection
//   Continue      stopped: on from the held moment (the button restarts)
//
// Adding an action: declare its call here, returning a Result; add a field
// to Result for what is new to show (std::optional, empty unless the action
// sets it) and write it in ResultJson (web/Binding.cpp); apply the field in
// each front end's one apply function (Tfmain::Apply, apply in
// web/page.js); export the call (an mv_ function in web/Binding.cpp, a
// method in web/engine.js) and map the new event to it in each front end.
class Program {
public:
    using TickSource = Clocks::TickSource;

    // `fonts` may be null (frames then have no text); neither is owned.
    Program(TickSource ticks, canvas::FontService* fonts, int dpi, NumberStyle numbers);

    Result Show();
    Result PressButton();
    // The one path of a new speed, however it was entered. `restarts` is
    // false for a write on leaving the field that keeps the value ("0,8"
    // written "0,80"): the picture is drawn again, the scene time runs on.
    Result SpeedChanged(bool restarts = true);
    Result ToggleSound();
    // The light-clock triangle and its derivation on the picture, or not:
    // every frame from now carries it (and the picture's description its
    // derivation), the same moment redrawn at once.
    Result SetTriangle(bool on);
    // `percent` is the zoom now; `changed` whether the step was taken.
    Result Zoomed(int percent, bool changed);
    Result Presented(bool on);
    Result SetMovingFrame(bool on);
    // Draws the frame for now as `view` asks (its separators are the
    // program's number style's).
    Result Frame(scene::FrameRequest view);

    // Slow motion 1:k, k of TimeBase::kRates (any other changes nothing);
    // confirmed as "Zeitlupe 1:5" or "Zeitlupe aus".
    Result SetRate(int k);
    Result ToggleSlowMotion();
    int Rate() const { return clocks_.Rate(); }
    // While the clocks stand still; while they run nothing changes. A step
    // that passes a reflection clicks that clock when the sound is on.
    Result StepUnits(int direction);
    Result StepReflection(int direction);
    Result Continue();

    // Another locale or language: the next frame writes its numbers so.
    void SetNumbers(const NumberStyle& numbers) { numbers_ = numbers; }
    const NumberStyle& Numbers() const { return numbers_; }

    // The presentation's scale up to `most` that draws the clocks no smaller
    // than the last frame before the presentation did, on the same screen
    // (PresentationKeepingClocks in ZoomFit.h). `boxAt(scale)` is the
    // picture's box in device pixels at that scale, with `deviceRatio`
    // device pixels per logical one.
    using BoxAt = std::function<ZoomSize(double scale)>;
    double PresentationKeepingClocks(double most, const BoxAt& boxAt, double deviceRatio);

    // The clocks as the last frame left them: its picture, damage and scene.
    const core::Clocks& Scene() const { return clocks_; }
    // The next frame redraws the whole picture (a zoom, a cleared canvas).
    void Invalidate() { clocks_.Invalidate(); }
    bool SoundOn() const { return sound_.On(); }
    bool TriangleOn() const { return clocks_.TriangleOn(); }

private:
    Result TimerState() const;
    // What a change of rate, a step or Continue shows: drawn at once, its
    // label, its announcement; empty when it changed nothing.
    Result Changed(const TimeChange& change);
    // A step's result, with the clicks of the clocks it brought to a mirror.
    Result Stepped(const TimeChange& change);

    // The clocks' own tick source, read for the clicks of a step.
    TickSource ticks_;
    core::Clocks clocks_;
    ClickSound sound_;
    // What ToggleSlowMotion switches to from 1:1.
    int lastSlowRate_ = 5;
    // A step's clicks, due at once.
    ClickBatch stepClicks_;
    NumberStyle numbers_;
    bool presenting_ = false;
    // The clocks' height in device pixels as the last frame outside the
    // presentation drew them; 0 before the first.
    double windowClocks_ = 0;
};

} // namespace core
