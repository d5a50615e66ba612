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

// The presentation's scale where the clocks are to be drawn no smaller than
// in the window before (`windowClocks` high): `most` where `clocksAt(most)`
// is at least that, else a scale below it, in hundredths, where it is; 1
// where not even 1 gives them that height. `clocksAt(scale)` is the clocks'
// height at a scale, in the same pixels, in the box the presentation leaves
// the picture at that scale. It falls as the scale grows (larger texts, a
// higher strip), though not strictly, as the layout changes its rules: the
// scale found always gives the height, but a larger one may exist.
//
// Presenting takes the browser's or the desktop's bars from the screen but
// gives the enlarged strip and texts their height: on 16:9 a maximized
// window's clocks are about as tall as the full enlargement's, and where the
// window filled the screen already (a browser's own full screen) nothing
// above 1 keeps them.
double PresentationKeepingClocks(double most, double windowClocks, const std::function<double(double)>& clocksAt);

} // namespace core
