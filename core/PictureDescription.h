#pragma once

#include "PacedText.h"
#include "SceneModel.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

class Clocks;

// The picture's description for screen readers, and what a screen reader is
// told of it while it changes. The description itself (Text) is always the
// last frame's, in full, for a reader that asks (the picture takes the
// focus, Space on it). What is told unasked (Announcement) is brief: the
// time in whole seconds and the moving clock's lag in turn, or after a new
// speed the dilatation factor, and after the scene time restarted by
// itself "Neustart." before the time; each takes at most 4 s to speak at a
// reader's usual rate, and they come at most every 4.5 s, so each is heard
// out before the next. While the full description is read (the picture
// takes the focus, Space on it), none comes until it is spoken. After a
// start or a stop one is told at once, after a new speed once the typing
// rests; paced as PacedText paces.
// The front end owns a one-shot timer and does what the steps say:
//
//   Step step = description.Frame(clocks);   // every frame
//   if (step.publish) tell the screen reader Announcement();
//   if (step.waitMs >= 0) start the timer for step.waitMs; else stop it;
//   timer fired: the same with description.Due();
//   a user action: the same with description.Urge();
class PictureDescription {
public:
    static constexpr std::uint32_t kSpeechIntervalMs = 4500;
    // A reading on demand empties a live region and fills it again after
    // this pause, since a live region speaks only a change.
    static constexpr std::uint32_t kRereadPauseMs = 100;
    // A new speed is told once the field has been left alone this long, so
    // typing "0,9" tells only the factor of 0,9.
    static constexpr std::uint32_t kTypingRestMs = 500;

    // publish: tell Text() now.
    using Step = PacedText::Step;

    // A frame drawn for `tick` shows `state`; `separator` is the frame's
    // decimal separator (UTF-8).
    Step Frame(const scene::SceneState& state, std::string_view separator, std::uint32_t tick);
    // The frame the clocks made last, with the light-clock triangle's
    // derivation where it showed it.
    Step Frame(const Clocks& clocks);
    // The timer has run out.
    Step Due();
    // A user action: the frame it draws is told at once, or, where it draws
    // none (stopping), the last frame as soon as the timer runs.
    Step Urge();
    // A new speed: its dilatation factor, told once the typing rests.
    Step UrgeSpeed();
    // A screen reader reads the description now (the picture took the
    // focus, or a key on it asked): the frame that follows is not told
    // again, and nothing is told until the description is spoken.
    void Hush() { speech_.Hush(SpokenMs(Text())); }

    // The description of the last frame handed in; with the light-clock
    // triangle on the picture, its derivation follows.
    std::string Text() const
    {
        return triangle_ ? Describe(last_, separator_) + " " + DescribeTriangle(last_) : Describe(last_, separator_);
    }
    // Whether the picture shows the light-clock triangle.
    void ShowTriangle(bool on) { triangle_ = on; }
    // What was told last.
    const std::string& Announcement() const { return speech_.Last(); }
    // The last frame handed in, and its tick.
    const scene::SceneState& LastFrame() const { return last_; }
    std::uint32_t LastTick() const { return lastTick_; }

    // "Zeit 2,5 Sekunden. Dilatationsfaktor 1,048. Zeitdifferenz 5,76.
    // Ruhende Uhr 125, bewegte Uhr 119."
    static std::string Describe(const scene::SceneState& state, std::string_view separator);
    // "Das Licht der bewegten Uhr läuft schräg: c mal Δt ist die Hypotenuse
    // …, hier 1,048 mal Δt null: 1,048 Sekunden für einen Weg des Lichts."
    static std::string DescribeTriangle(const scene::SceneState& state);
    // "Zeit 12 Sekunden.", "Zeit 17 Minuten."
    static std::string BriefTime(const scene::SceneState& state);
    // "Rückstand 0,31 Sekunden."
    static std::string BriefLag(const scene::SceneState& state);
    // "Dilatationsfaktor 1,068."
    static std::string Factor(const scene::SceneState& state);
    // "Neustart. Zeit 0 Sekunden."
    static std::string Restarted(const scene::SceneState& state);

private:
    std::string NextAnnouncement();

    PacedText speech_{kSpeechIntervalMs};
    bool speedChanged_ = false;
    bool lagNext_ = false;
    // The scene time went back without a user action (the moving clock
    // left the picture), and that is not told yet.
    bool restarted_ = false;
    // A user action came since the last frame: a time that goes back is
    // its doing.
    bool urged_ = false;
    // Formatted only when due, not at fifty frames a second.
    scene::SceneState last_;
    std::string separator_ = ",";
    std::uint32_t lastTick_ = 0;
    bool triangle_ = false;
};

// The time as the label under the picture shows it, spoken: "Zeit 2,5
// Sekunden", "Zeit 1 Sekunde". It is the time label's accessible text,
// renewed at most once a second (paced by a PacedText) while the label's
// visible text follows every frame.
std::string SpokenTime(const scene::SceneState& state);
inline constexpr std::uint32_t kSpokenTimeIntervalMs = 1000;

} // namespace core
