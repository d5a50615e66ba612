#pragma once

#include <cstddef>
#include <string>

namespace scene {

// The words of the light-clock triangle and its derivation (see Triangle.h).
struct TriangleWords {
    std::string hypotenuse;  // the moving pulse's leg, "c·Δt"
    std::string vertical;    // from its start to the other mirror, "c·Δt₀"; also the resting pulse's way
    std::string way;         // the clock's way meanwhile, "v·Δt"
    std::string noWay;       // the same at rest, "v·Δt = 0"
    std::string pythagoras;  // "(c·Δt)² = (c·Δt₀)² + (v·Δt)²"
    std::string solved;      // "Δt = Δt₀ / √(1 − v²)"
    std::string result;      // "Δt = %1 · Δt₀ = %2 s": %1 the factor, %2 the moving pulse's crossing time
    friend bool operator==(const TriangleWords&, const TriangleWords&) = default;
};

// The picture's words in the front end's language, handed in with every
// frame: the scene has no texts of its own.
struct Captions {
    std::string movingClock;    // over the upper clock
    std::string restingClock;   // over the lower clock
    std::string observedTime;   // between them, over the dials
    std::string atRest;         // under the resting clock's dial
    std::string moving;         // under the moving clock's dial
    std::string dilatation;     // over the dilatation factor
    std::string timeDifference; // over the time difference
    std::string point = ",";    // the decimal separator of the dilatation factor
    // The clocks' letters, drawn on them where not empty: the upper clock of
    // the resting observer's picture is A in either frame.
    std::string movingLetter;   // on the clock in the upper row
    std::string restingLetter;  // on the clock in the lower row
    TriangleWords triangle;     // drawn only where the frame asks for the triangle
    friend bool operator==(const Captions&, const Captions&) = default;
};

// Each of those words, by the place it takes.
enum class Caption {
    MovingClock,
    RestingClock,
    ObservedTime,
    AtRest,
    Moving,
    Dilatation,
    TimeDifference,
    MovingLetter,
    RestingLetter,
};
inline constexpr std::size_t kCaptionCount = 9;

inline const std::string& TextOf(const Captions& words, Caption which)
{
    switch (which) {
    case Caption::MovingClock: return words.movingClock;
    case Caption::RestingClock: return words.restingClock;
    case Caption::ObservedTime: return words.observedTime;
    case Caption::AtRest: return words.atRest;
    case Caption::Moving: return words.moving;
    case Caption::Dilatation: return words.dilatation;
    case Caption::MovingLetter: return words.movingLetter;
    case Caption::RestingLetter: return words.restingLetter;
    case Caption::TimeDifference: break;
    }
    return words.timeDifference;
}

} // namespace scene
