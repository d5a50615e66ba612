#pragma once

#include "FrameHome.h"
#include "TimeBase.h"

#include <cstdint>

namespace core {

// Frames at tick counts the caller chooses, for files rather than a screen:
// the scene time runs from tick 0, and when the moving clock leaves the
// picture it restarts at the tick of the frame that left, as the window's
// would a moment later.
class FileFrames {
public:
    // `request` gives the speed, the size, the scale and the separator;
    // `fonts` is not owned and may be null.
    FileFrames(canvas::FontService* fonts, int dpi, const scene::FrameRequest& request);

    // Draws the frame at `tick`; the picture and its damage are Home()'s.
    const scene::SceneState& Render(std::uint32_t tick);
    // Back to scene time 0 at `tick`; the next frame is drawn whole.
    void Rewind(std::uint32_t tick = 0);
    // Slow motion: the ticks are wall time, the scene time runs at 1/k of
    // them (k of TimeBase::kRates; any other changes nothing).
    bool SetRate(int k) { return time_.SetRate(k); }

    const scene::FrameHome& Home() const { return home_; }
    const scene::FrameRequest& Request() const { return request_; }

private:
    std::uint32_t now_ = 0;
    TimeBase time_;
    scene::FrameHome home_;
    scene::FrameRequest request_;
};

} // namespace core
