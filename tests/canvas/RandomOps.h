#pragma once

#include "Canvas.h"
#include "Image.h"

#include <random>
#include <string>
#include <vector>

namespace canvas::test {

// One drawing operation with its state, so the same drawing can be replayed
// on several canvases.
struct Op {
    enum class Kind { Line, Rectangle, Ellipse, Polygon, Picture, Text };
    Kind kind = Kind::Line;
    std::vector<Point> points; // Line: from, to; boxes and Picture: the corners
    Color pen = clBlack;
    Color brush = clWhite;
    bool clearBrush = false;
    int picture = 0;  // index into Pictures()
    int fontSize = 8; // points
    std::string text;
};

// Small test pictures, smooth enough that a scaled copy is easy to reason about.
const std::vector<Image>& Pictures();

// Sets the op's state and draws it.
void Apply(Canvas& canvas, const Op& op);

// Random operations whose points lie in [lo, hi] on both axes; `extreme`
// mixes in coordinates near the ends of the int range. Shapes only unless
// `withText`.
class OpMaker {
public:
    explicit OpMaker(unsigned seed) : rng_(seed) {}
    Op Next(int lo, int hi, bool withText = false, bool extreme = false);
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::mt19937& Rng() { return rng_; }

private:
    int Coordinate(int lo, int hi, bool extreme);
    std::mt19937 rng_;
};

} // namespace canvas::test
