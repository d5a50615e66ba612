#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace core {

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
        // A rest no frame has begun is the one the timer just waited out.
        restPending_ = false;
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
    // A user action that comes in runs (typing, a held key): its text goes
    // once no further one came for `restMs`, counted from the frame each
    // draws, so a listener hears the last of them, not every one.
    Step UrgeAfterRest(std::uint32_t lastTick, std::uint32_t restMs);

    // A user action (start, stop, a new speed): the next text goes at once,
    // even where the picture took the focus (Hush) and nothing has been
    // drawn since.
    void Urge()
    {
        urgent_ = true;
        hushed_ = false;
        restPending_ = false;
        resting_ = false;
    }

    // The listener has just heard the text another way (a screen reader
    // reads the description when the picture takes the focus, or on a key
    // that asks for it): the next text offered counts as passed on, without
    // being passed on, and the interval starts there. What was heard takes
    // `holdMs` to speak: nothing is passed on before that, so it is heard
    // out, unless a user action comes first.
    void Hush(std::uint32_t holdMs = 0)
    {
        hushed_ = true;
        hushHoldMs_ = holdMs;
    }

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
    // The least time from the last text to the next: the interval, or
    // longer while something heard another way is being spoken.
    std::uint32_t Spacing() const { return holdMs_ > intervalMs_ ? holdMs_ : intervalMs_; }
    // Whether `tick` lies before the end of a rest.
    bool Resting(std::uint32_t tick) const { return resting_ && tick - restUntil_ >= 0x80000000u; }

    std::uint32_t intervalMs_;
    std::uint32_t lastTick_ = 0;
    std::uint32_t dueTick_ = 0; // when the waiting timer runs out
    std::string last_;
    bool passed_ = false;
    bool urgent_ = false;
    bool hushed_ = false;
    std::uint32_t hushHoldMs_ = 0; // the hold the next hushed text begins
    std::uint32_t holdMs_ = 0;     // the hold from the last text on
    // A rest: asked for (pending) until a frame begins it at its tick.
    std::uint32_t restMs_ = 0;
    std::uint32_t restUntil_ = 0;
    bool restPending_ = false;
    bool resting_ = false;
};

template <class MakeText>
PacedText::Step PacedText::Tell(std::uint32_t tick, MakeText&& makeText)
{
    if (std::exchange(restPending_, false)) {
        resting_ = true;
        restUntil_ = tick + restMs_;
    }
    if (Due(tick))
        return Step{Offer(std::forward<MakeText>(makeText)(), tick), -1};
    // This frame may differ from what was said last: if no frame follows,
    // it is told when the wait is over.
    const std::uint32_t wait = Wait(tick);
    dueTick_ = tick + wait;
    return Step{false, static_cast<int>(wait)};
}

// How long a screen reader's voice takes to speak `text` (UTF-8), in ms:
// at 175 words a minute, espeak-ng's rate as Orca sets it by default. A
// word is a run of up to six letters (long compounds count once per six);
// each digit is spoken on its own, and so is a decimal separator between
// digits. Within about 15 % of espeak-ng's own length for the program's
// German and English texts.
std::uint32_t SpokenMs(std::string_view text);

} // namespace core
