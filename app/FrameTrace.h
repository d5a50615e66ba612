#pragma once

#include <cstdio>

class QWidget;
namespace core {
class Clocks;
} // namespace core
namespace scene {
struct FrameRequest;
}

// For end-to-end tests, which compare what the screen shows with a freshly
// drawn frame: with MORVALIS_FRAME_TRACE naming a file, each frame the
// window has shown is appended to it as one line,
//   ELAPSED_MS SPEED WIDTH HEIGHT SCALE SEPARATOR X Y
// the scene time and what the picture was drawn from, as tools/render_frame
// takes them, and where the picture's top-left device pixel lies on the
// screen, in the screen's device pixels (its logical position times the
// pixel ratio, so a fraction where the window lies between logical pixels).
// Without the variable it does nothing.
class FrameTrace {
public:
    FrameTrace();
    ~FrameTrace();
    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    void Note(const core::Clocks& clocks, const scene::FrameRequest& view, const QWidget& box);

private:
    std::FILE* file_ = nullptr;
};
