#pragma once

#include "Canvas.h"
#include "Image.h"

#include "Captions.h"

#include <optional>

namespace scene {

// What the scene tells the canvas it is drawing (canvas::Canvas::SetFigure),
// so that a canvas recording a frame knows its figures by what they are.
enum Figure : int {
    kNoFigure = 0,
    kMirror = 1,       // a light clock's mirror, the upper one first
    kDial = 2,         // a dial's outline
    kHub = 3,          // the dot at a dial's centre
    kNumber = 4,       // a dial's reading, the dilatation factor, the time difference
    kTriangleLabel = 5, // a label on the moving pulse's leg, which runs through the moving clock
    kTriangleText = 6,  // the resting pulse's label and the derivation's lines
    kFirstCaption = 8, // each caption: kFirstCaption + its Caption
};

constexpr int FigureOf(Caption c) { return kFirstCaption + static_cast<int>(c); }
// The caption a figure number stands for, if any.
inline std::optional<Caption> CaptionOf(int figure)
{
    if (figure < kFirstCaption || figure >= kFirstCaption + static_cast<int>(kCaptionCount))
        return std::nullopt;
    return static_cast<Caption>(figure - kFirstCaption);
}

// One light clock `width` pixels wide: the pulse at its height, then two
// aqua mirrors and two rails in the current pen colour. Leaves the brush
// solid aqua.
void DrawLightClock(canvas::Canvas& canvas, int X, int Y, int s, int n, double f, const canvas::Image& pulse,
                    int width = 80);

// A line from tail to tip with a filled triangular head, in the pen colour.
// Leaves the brush clear (untouched for a zero-length arrow).
void DrawArrow(canvas::Canvas& canvas, int X1, int Y1, int X2, int Y2);

// A dial of diameter s with its top-left corner at (X, Y) showing value x
// (36 units a revolution). Expects a clear brush and the text font set;
// leaves a black pen and a clear brush.
void DrawDial(canvas::Canvas& canvas, int X, int Y, int s, double x);

} // namespace scene
