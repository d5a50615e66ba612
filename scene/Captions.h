#pragma once

#include <string>

namespace scene {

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
    friend bool operator==(const Captions&, const Captions&) = default;
};

} // namespace scene
