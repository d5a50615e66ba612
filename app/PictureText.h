#pragma once

#include "SceneModel.h"

#include <cstdint>
#include <string>
#include <string_view>

// What a screen reader hears of the picture, and how often. No Qt: the web
// page speaks the same texts at the same pace.

// "Zeit 2,5 Sekunden. Dilatationsfaktor 1,048. Zeitdifferenz 5,76. Ruhende
// Uhr 125, bewegte Uhr 119." The dials print ten times their value, as the
// picture does; `separator` is the field's, as in the picture's difference.
std::string DescribePicture(const scene::SceneState& state, std::string_view separator);

// The time as the label under the picture shows it, spoken: "Zeit 2,5
// Sekunden", "Zeit 1 Sekunde".
std::string SpokenTime(const scene::SceneState& state);

// A text that changes with every frame, passed on to assistive tools at a
// pace a listener can follow: at most once per interval, but at once after a
// user action. A text equal to the last one passed on is never passed on
// again.
class TPacedText {
public:
    // While running, a screen reader gets a new picture description at most
    // this often: time to hear one out before the next.
    static constexpr std::uint32_t kSpeechIntervalMs = 4500;
    // The time label's accessible text: fresh enough to read on request,
    // far from a frame's rate.
    static constexpr std::uint32_t kLabelIntervalMs = 1000;

    explicit TPacedText(std::uint32_t intervalMs) : intervalMs_(intervalMs) {}

    // A user action (start, stop, a new speed): the next text goes at once.
    void Urge() { urgent_ = true; }
    bool Urgent() const { return urgent_; }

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
    std::string last_;
    bool passed_ = false;
    bool urgent_ = false;
    bool hushed_ = false;
};
