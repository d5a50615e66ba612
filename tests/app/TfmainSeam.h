#pragma once

#include "Tfmain.h"

#include <cstdint>

// What the form tests look into beyond the window's behaviour: the clocks'
// restart tick, the scene the last frame showed and the presentation state.
struct TfmainSeam {
    // The tick count at which the scene time last restarted.
    static std::uint32_t StartTick(const Tfmain& form) { return form.program_.Scene().StartTick(); }
    // The scene as the last frame evaluated it.
    static const scene::SceneState& LastFrame(const Tfmain& form) { return form.program_.Scene().State(); }
    static bool Presenting(const Tfmain& form) { return form.presenting_; }
};
