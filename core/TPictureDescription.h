#pragma once

#include "SceneModel.h"

#include <cstdint>
#include <string>
#include <string_view>

// The picture's description for screen readers and how often it is renewed.
//
// A screen reader is told of a new description at most once a second. A
// frame inside that second is not lost: when the second is over, the last
// frame's description follows, so a stopped picture is never described with
// stale values. The front end owns a one-shot timer and does what Frame and
// Due say:
//
//   TPictureDescription::TStep step = description.Frame(state, separator, tick);
//   if (step.publish) { stop the timer; show description.Text(); }
//   else if (step.waitMs >= 0) start the timer for step.waitMs;
//   timer fired: description.Due(); show description.Text();
class TPictureDescription {
public:
    static constexpr std::uint32_t kMinIntervalMs = 1000;

    struct TStep {
        bool publish = false; // show Text() now (and stop a waiting timer)
        int waitMs = -1;      // otherwise, when >= 0: start the timer for this long
    };

    // A frame drawn for `tick` shows `state`; `separator` is the frame's
    // decimal separator (UTF-8).
    TStep Frame(const scene::SceneState& state, std::string_view separator, std::uint32_t tick);
    // The timer started by Frame has run out: Text() is to be shown now.
    void Due();

    // The description of the last frame handed in.
    std::string Text() const { return Describe(next_, separator_); }

    // "Zeit: 2,5 s. Dilatationsfaktor 1,048. Zeitdifferenz 5,76. Ruhende Uhr
    // 125, bewegte Uhr 119."
    static std::string Describe(const scene::SceneState& state, std::string_view separator);

private:
    TStep Publish(std::uint32_t tick);

    // Formatted only when shown, not at fifty frames a second.
    scene::SceneState next_;
    std::string separator_ = ",";
    std::uint32_t lastTick_ = 0;
    std::uint32_t dueTick_ = 0; // when the waiting description is due
    bool published_ = false;
    bool waiting_ = false;
};
