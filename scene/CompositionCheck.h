#pragma once

// Whether a frame keeps the scene's composition: where its texts, dials and
// clocks lie, and what spoils that. The box layout judges its placements
// with it; the tests judge every frame they draw.

#include "Captions.h"
#include "Frame.h"
#include "SceneModel.h"

#include <string>
#include <vector>

namespace canvas {
class FontService;
} // namespace canvas

namespace scene {

// A box in layout pixels, [left, right) × [top, bottom).
struct LayoutBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// Where a frame's texts and figures lie, in layout pixels.
struct Composition {
    std::vector<LayoutBox> texts; // each text's background box
    std::vector<std::string> textNames;
    std::vector<int> textFigures; // each text's Figure number: a caption's, or kNumber
    std::vector<LayoutBox> dials; // the dials' bounding boxes (the ellipse's box)
    std::vector<LayoutBox> hubs;  // the dots at the dials' centres
    std::vector<LayoutBox> clocks; // from the top of the upper mirror to the bottom of the lower one
};

// One thing that spoils a composition, and the texts it concerns (indices
// into Composition::texts; -1 where it concerns fewer).
struct CompositionFault {
    std::string what;
    int text = -1;
    int otherText = -1;
};

// What spoils a composition in a width × height picture drawn at
// `drawnScale` device pixels per layout pixel, empty when nothing does:
//  - a dial or a text reaching beyond the picture or closer than a few
//    pixels to its edge;
//  - a dial over a clock or the other dial;
//  - a text over another text or a clock, or closer to a dial than a few
//    pixels as drawn (touching the ticks, it reads as one with them); but the
//    labels of the moving pulse's leg may lie on the moving clock, as the leg
//    runs through it. A dial's own texts (its reading and its caption, whose
//    centres lie inside it) must instead lie within its ring of ticks, a few
//    pixels clear of its hub; a clock's letter must lie on its clock, between
//    the left rail, the pulse's column and the mirrors, wherever the clock
//    is, out of the picture too.
std::vector<CompositionFault> FindCompositionFaults(const Composition& composition, int width, int height,
                                                   double drawnScale = 1);
// The same, one line each.
std::vector<std::string> CompositionFaults(const Composition& composition, int width, int height,
                                           double drawnScale = 1);

// The composition of a frame of `state` as ComposeFrame draws it, its text
// measured with `fonts` (may be null: no text) at `dpi` and scale 1; with
// `triangle`, the light-clock triangle's texts too.
Composition ReadComposition(const SceneState& state, const Captions& captions, const CaptionSizes& sizes,
                            canvas::FontService* fonts, int dpi, bool triangle = false);

} // namespace scene
