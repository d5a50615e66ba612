#pragma once

#include "SceneModel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class Clocks;

// A text that changes with every frame, passed on to assistive tools at a
// pace a listener can follow: at most once per interval, but at once after a
// user action. A text equal to the last one passed on is never passed on
// again. A frame inside the wait is not lost: if no frame follows, the last
// frame's text is told when the wait is over, so what was said never stays
// behind a stopped picture. The front end owns a one-shot timer and does
// what the steps say:
//
//   Step step = paced.Tell(tick, makeText);   // every frame
//   if (step.publish) pass Last() on;
//   if (step.waitMs >= 0) start the timer for step.waitMs; else stop it;
//   timer fired: the same with paced.TellDue(makeText);
//   a user action: the same with paced.UrgeAt(the last frame's tick).
class PacedText {
public:
    struct Step {
        bool publish = false; // pass the text on now
        int waitMs = -1;      // when >= 0: (re)start the timer for this long; otherwise stop it
    };

    explicit PacedText(std::uint32_t intervalMs) : intervalMs_(intervalMs) {}

    // The frame drawn for `tick`: its text, made by `makeText` only when it
    // may be offered, goes now, or waits.
    template <class MakeText>
    Step Tell(std::uint32_t tick, MakeText&& makeText);
    // The timer has run out: the last frame's text, made now.
    template <class MakeText>
    Step TellDue(MakeText&& makeText)
    {
        return Tell(dueTick_, std::forward<MakeText>(makeText));
    }
    // A user action: the frame it draws goes at once, or, where it draws
    // none (stopping), the last frame, drawn for `lastTick`, as soon as the
    // timer runs.
    Step UrgeAt(std::uint32_t lastTick)
    {
        Urge();
        dueTick_ = lastTick;
        return Step{false, 0};
    }

    // A user action (start, stop, a new speed): the next text goes at once,
    // even where the picture took the focus (Hush) and nothing has been
    // drawn since.
    void Urge()
    {
        urgent_ = true;
        hushed_ = false;
    }

    // The listener has just heard the text another way (a screen reader
    // reads the description when the picture takes the focus): the next
    // text offered counts as passed on, without being passed on, and the
    // interval starts there.
    void Hush() { hushed_ = true; }

    // Whether a text made for the frame at `tick` may be offered; cheap, so
    // the caller formats the text only when it may.
    bool Due(std::uint32_t tick) const;
    // How long after `tick` a text may be offered again; 0 when it may now.
    std::uint32_t Wait(std::uint32_t tick) const;

    // Takes the text made for `tick`. True when it is to be passed on (it
    // differs from the last one); the urge is used up either way.
    bool Offer(std::string text, std::uint32_t tick);

    const std::string& Last() const { return last_; }

private:
    std::uint32_t intervalMs_;
    std::uint32_t lastTick_ = 0;
    std::uint32_t dueTick_ = 0; // when the waiting timer runs out
    std::string last_;
    bool passed_ = false;
    bool urgent_ = false;
    bool hushed_ = false;
};

template <class MakeText>
PacedText::Step PacedText::Tell(std::uint32_t tick, MakeText&& makeText)
{
    if (Due(tick))
        return Step{Offer(std::forward<MakeText>(makeText)(), tick), -1};
    // This frame may differ from what was said last: if no frame follows,
    // it is told when the wait is over.
    const std::uint32_t wait = Wait(tick);
    dueTick_ = tick + wait;
    return Step{false, static_cast<int>(wait)};
}

// The picture's description for screen readers, and what a screen reader is
// told of it while it changes. The description itself (Text) is always the
// last frame's, in full, for a reader that asks (the picture takes the
// focus, Space on it). What is told unasked (Announcement) is brief: the
// time in whole seconds and the moving clock's lag in turn, or after a new
// speed the dilatation factor; each takes at most 4 s to speak at a
// reader's usual rate, and they come at most every 4.5 s, so each is heard
// out before the next. After a user action one is told at once; paced as PacedText paces.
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

    // publish: tell Text() now.
    using Step = PacedText::Step;

    // A frame drawn for `tick` shows `state`; `separator` is the frame's
    // decimal separator (UTF-8).
    Step Frame(const scene::SceneState& state, std::string_view separator, std::uint32_t tick);
    // The frame the clocks made last.
    Step Frame(const Clocks& clocks);
    // The timer has run out.
    Step Due();
    // A user action: the frame it draws is told at once, or, where it draws
    // none (stopping), the last frame as soon as the timer runs.
    Step Urge();
    // A new speed: as Urge, telling the dilatation factor.
    Step UrgeSpeed();
    // The picture took the focus, and a screen reader reads its description
    // then: the frame its focus frame draws is not told again.
    void Hush() { speech_.Hush(); }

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

private:
    std::string NextAnnouncement();

    PacedText speech_{kSpeechIntervalMs};
    bool speedChanged_ = false;
    bool lagNext_ = false;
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
