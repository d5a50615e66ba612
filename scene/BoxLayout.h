#pragma once

// How the scene is laid into a box of any shape, chosen by what the picture
// is for: first the clocks and their zigzag (a layout is taken only where, at
// 0.3 c after three seconds, at least a clock's height of the moving pulse's
// path lies beside the moving clock: a whole leg), then texts as large as
// they can be in their composition, then the dials, which take what is left.
// The scene's own layout takes the clock size from the height, puts the dials
// beside the resting clock where the width allows and below it elsewhere
// (SceneModel), so it serves in most boxes of the design size or larger.
// Elsewhere the layout is made at a size where it does, and that picture is
// placed into the box:
//  - where the scene's layout fits the box and shows the zigzag, it is drawn
//    as it is laid out;
//  - in a box too small for it, the scene is laid out in the box's shape at
//    the least height up to the design height where it fits and shows the
//    zigzag, and drawn shrunk into the box: its texts then stay as large as
//    they can. A shape too narrow for any height is laid out at the design
//    height and the narrowest width that fits it, at the top left of the box.
// Outside the placed picture the box stays white.
//
// Captions too long for their room: where a language's words keep the
// composition of the design picture, every caption is set in the scene's
// size wherever the picture is placed, exactly as designed. Where they do
// not, each caption in the way of another text, a dial, a clock or the
// picture's edge is set a point smaller, and again, down to a least size,
// until the composition holds; the layout then places the scene with those
// sizes by the same rules.

#include "Captions.h"
#include "WindowDpi.h"
#include "Frame.h"

#include <optional>
#include <string>
#include <vector>

namespace canvas {
class FontService;
} // namespace canvas

namespace scene {

// The picture's size in the form at its design size.
inline constexpr int kDesignWidth = 1008;
inline constexpr int kDesignHeight = 615;

// The scene is laid out in layout pixels: the device size divided by the
// scale, rounded down (a hair of tolerance so 2016 / 2 is 1008, never 1007).
// At scale 1 it is the device size itself. Where the scene's layout does not
// keep its composition at that size, BoxLayout places it otherwise.
int LayoutSize(int devicePixels, double scale);

enum class BoxRule {
    AsDesigned, // the scene's layout at the box's size
    Beside,     // at the box's width, as high as keeps the clocks beside the dials; white below
    Shrunk,     // laid out smaller than the box, drawn shrunk
};

struct Placement {
    BoxRule rule = BoxRule::AsDesigned;
    int width = 0;     // the layout size the scene is evaluated and composed at
    int height = 0;
    double scale = 1;  // device pixels per layout pixel of the canvas
    CaptionSizes sizes; // the size each caption is set in
    friend bool operator==(const Placement&, const Placement&) = default;
};

// How much of the moving pulse's path a frame shows left of the moving
// clock, in layout pixels along the path.
double PathBesideClock(const SceneState& state);
// Whether a width × height layout shows the zigzag: at 0.3 c after three
// seconds, at least the clock's height of path beside the moving clock.
bool ShowsZigzag(int width, int height);
// The clocks' height as a frame with this placement draws them, in device
// pixels; the second form for a frame drawn already, from its scene.
double DrawnClockHeight(const Placement& placement);
double DrawnClockHeight(const SceneState& drawn, const Placement& placement);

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

    // Whether the scene's layout keeps its composition and shows the zigzag
    // in a width × height
    // picture (layout pixels), judged on a frame with wide readings (four
    // digit dials, a four digit difference) and the moving clock at its start,
    // with the captions set as the placement would set them, drawn at
    // `drawnScale` device pixels per layout pixel.
    bool Fits(int width, int height, double drawnScale = 1);
    // The faults of that frame, for tests and diagnostics.
    std::vector<std::string> Faults(int width, int height, double drawnScale = 1);

private:
    struct Judgement {
        CaptionSizes sizes;
        std::vector<std::string> faults;
    };
    // The frame at that size with the captions' sizes, and what still spoils
    // it. The last one is kept: placing a box asks first whether it fits,
    // then for its sizes.
    const Judgement& Judge(int width, int height, double drawnScale);
    // Whether the words keep the design picture's composition at the scene's size.
    bool WordsFitDesign();
    // The narrowest width where the design height fits; 0 when none does.
    int NarrowestAtDesignHeight();
    int HeightBeside(int width, int height);
    int LeastHeightInShape(int deviceWidth, int deviceHeight);
    int LeastWideHeightInShape(int deviceWidth, int deviceHeight);
    // The wide composition drawn shrunk, where it draws the clocks larger
    // than `p` does with the dials stacked and keeps the text legible.
    std::optional<Placement> LargerClocksWide(const Placement& p, int deviceWidth, int deviceHeight, double scale);

    canvas::FontService* fonts_;
    int dpi_;
    Captions captions_;
    // Answers kept until the words change; empty until asked.
    std::optional<bool> wordsFitDesign_;
    std::optional<int> narrowest_;
    struct JudgedSize {
        int width;
        int height;
        double drawnScale;
        Judgement judgement;
    };
    std::optional<JudgedSize> judged_;
    // The last answer, since a box rarely changes between frames.
    struct PlacedBox {
        int width;
        int height;
        double scale;
        Placement placement;
    };
    std::optional<PlacedBox> last_;
};

} // namespace scene
