#pragma once

// How far the zoom may go: the window grows first, the picture then only as
// far as the scene keeps its own layout. Plain numbers, no Qt, so the rule
// is tested on its own.

#include <functional>

namespace core {

struct ZoomSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ZoomSize&, const ZoomSize&) = default;
};

struct ZoomView {
    ZoomSize client;   // the window's client area, logical pixels
    double scale = 1;   // logical pixels of the picture per layout pixel
    friend bool operator==(const ZoomView&, const ZoomView&) = default;
};

// Whether the scene keeps its own layout in a picture box of this many
// logical pixels drawn at this scale.
using LayoutFits = std::function<bool(ZoomSize box, double scale)>;

// The view for a zoom `factor` (1 = 100 %). `picture` is the picture's size
// at 100 %, `strip` the height of the control strip under it, `room` the
// largest client area the window may take (the current one when it cannot
// be resized, as when maximized).
//  - While the enlarged picture and the strip fit the room, the window takes
//    that size and the picture the factor: the design layout, enlarged.
//  - Beyond, the window fills the room where it needs to and the picture
//    takes the largest scale up to the factor, in hundredths, at which the
//    scene's own layout still fits its box (1 if none does).
ZoomView PlanZoom(double factor, ZoomSize picture, int strip, ZoomSize room, bool resizable,
                   const LayoutFits& fits);

// The presentation's enlargement for a screen this many logical pixels high:
// the design picture's height fills it (about 1.75 on 1920 × 1080), never
// less than 1.
double PresentationScale(double screenHeight);

// The presentation's scale on a full screen of `screen` logical pixels with
// a control strip `strip` pixels high at 100 %, enlarged with the picture:
// `most` where the picture's box (the screen less the enlarged strip) then
// `fits`, else the largest scale below it, in hundredths and down to 1, that
// does, else `most`. On a screen narrower than the design's shape (4:3,
// 5:4) the enlarged layout is too narrow for the clocks beside the dials;
// a little less enlargement keeps them there, and large.
double PresentationFit(double most, ZoomSize screen, int strip, const LayoutFits& fits);

} // namespace core
