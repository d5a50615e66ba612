#pragma once

#include "Rect.h"

#include <ostream>

namespace canvas {

// How a rectangle appears in a failure message: its corners as the tests
// write them, then its size, e.g. "[9,47 - 1017,753) 1008x706". In the
// rectangle's own namespace so that GoogleTest's printers find it.
inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "[" << r.left << "," << r.top << " - " << r.right << "," << r.bottom << ") " << r.Width() << "x"
               << r.Height();
}

} // namespace canvas
