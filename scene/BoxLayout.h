#pragma once

// How the scene is laid into a box of any shape. The scene's own layout takes
// the clock size from the height, puts the dials beside the resting clock
// where the width allows and below it elsewhere (SceneModel), so it keeps its
// composition in most boxes of the design size or larger. Elsewhere the
// layout is made at a size where it does keep it, and that picture is placed
// into the box:
//  - where the scene's layout fits the box, it is drawn as ever;
//  - in a box too small for it, the scene is laid out in the box's shape at
//    the least height up to the design height where it fits, and drawn
//    shrunk into the box: its texts then stay as large as they can. A shape
//    too narrow for any height is laid out at the design height and the
//    narrowest width that fits it, at the top left of the box.
// Outside the placed picture the box stays white.

#include "Captions.h"
#include "WindowDpi.h"

#include <string>
#include <vector>

namespace canvas {
class FontService;
} // namespace canvas

namespace scene {

// The size the original program's window gives the picture.
inline constexpr int kDesignWidth = 1008;
inline constexpr int kDesignHeight = 615;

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
    std::vector<LayoutBox> dials; // the dials' bounding boxes (the ellipse's box)
    std::vector<LayoutBox> hubs;  // the dots at the dials' centres
    std::vector<LayoutBox> clocks; // from the top of the upper mirror to the bottom of the lower one
};

// What spoils a composition in a width × height picture, one line each, empty
// when none does:
//  - a dial or a text reaching beyond the picture or closer than a few
//    pixels to its edge;
//  - a dial over a clock or the other dial;
//  - a text over another text, a clock or a dial. A dial's own texts (its
//    reading and its caption, whose centres lie inside it) must instead lie
//    within its ring of ticks, a few pixels clear of its hub.
std::vector<std::string> CompositionFaults(const Composition& composition, int width, int height);

enum class BoxRule {
    AsDesigned, // the scene's layout at the box's size
    Shrunk,     // laid out smaller than the box, drawn shrunk
};

struct Placement {
    BoxRule rule = BoxRule::AsDesigned;
    int width = 0;     // the layout size the scene is evaluated and composed at
    int height = 0;
    double scale = 1;  // device pixels per layout pixel of the canvas
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Decides the placement of the scene in a box. Text is measured with `fonts`
// (may be null: no text) at `dpi`, as the frames draw it.
class BoxLayout {
public:
    explicit BoxLayout(canvas::FontService* fonts, int dpi = canvas::kWindowDpi);

    // The words the frames are drawn with; longer ones may need a wider
    // picture. Until they are set the frames have none.
    void SetCaptions(const Captions& captions);

    // A box of device pixels with the front end's scale (pixel ratio × zoom;
    // below 1 and NaN count as 1, as for LayoutSize).
    Placement Place(int deviceWidth, int deviceHeight, double scale);

    // Whether the scene's layout keeps its composition in a width × height
    // picture (layout pixels), judged on a frame with wide readings (four
    // digit dials, a four digit difference) and the moving clock at its start.
    bool Fits(int width, int height);
    // The faults of that frame, for tests and diagnostics.
    std::vector<std::string> Faults(int width, int height);

private:
    // The narrowest width where the design height fits; 0 when none does.
    int NarrowestAtDesignHeight();
    int LeastHeightInShape(int deviceWidth, int deviceHeight);

    canvas::FontService* fonts_;
    int dpi_;
    Captions captions_;
    int narrowest_ = -1;
    // The last answer, since a box rarely changes between frames.
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    double lastScale_ = 0;
    Placement last_;
};

} // namespace scene
