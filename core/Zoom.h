#pragma once

#include <array>
#include <string>

namespace core {

// The presentation zoom: a teacher enlarges the whole picture for the back
// row in fixed steps. Kept for this run only; the program stores nothing.
class Zoom {
public:
    static constexpr std::array<int, 6> Steps{100, 125, 150, 200, 250, 300};
    // One notch of a common mouse wheel, in eighths of a degree.
    static constexpr int kWheelNotch = 120;

    int Percent() const { return Steps[step_]; }
    // Layout pixels grow by this factor; 1 at 100 %.
    double Factor() const { return Percent() / 100.0; }

    // Each returns whether the zoom changed; at either end it stays.
    bool In();
    bool Out();
    bool Reset();
    // A wheel turn (angle delta in eighths of a degree, positive away from
    // the user). Fine-grained wheels and touchpads send small deltas, so
    // they add up until a whole notch is reached; each notch is one step.
    bool Wheel(int angleDelta);

private:
    static constexpr int kLastStep = static_cast<int>(Steps.size()) - 1;

    int step_ = 0;
    int wheelRest_ = 0;
};

// What a screen reader says after a zoom key: "Vergrößerung 150 %", or
// "Vergrößerung bleibt 300 %" when the key changed nothing.
std::string SpokenZoom(int percent, bool changed);

} // namespace core
