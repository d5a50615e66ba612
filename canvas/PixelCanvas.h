#pragma once

#include "Canvas.h"
#include "Image.h"
#include "Rect.h"

#include <string_view>

namespace canvas {

// A canvas that sets the device pixels of an image: what it takes to redraw
// only part of a picture. Which device pixels an operation may set, and a
// clip that keeps drawing inside a part, without knowing how the pixels are
// set or at what scale.
class PixelCanvas : public Canvas {
public:
    // The image drawn into, in device pixels.
    virtual const Image& Picture() const = 0;
    // The device pixels that a line, rectangle, ellipse or polygon whose
    // points all lie in [x1, x2] × [y1, y2] (layout pixels, inclusive) may
    // set, pen width included; also those of a picture drawn with its
    // top-left corner at (x1, y1) and its far corner at (x2, y2). Not clipped
    // to the image.
    virtual Rect CoverOf(int x1, int y1, int x2, int y2) const = 0;
    // The device pixels TextOut(x, y, text) may set in the image with the
    // current font, found from the glyphs it would draw (a text drawn small
    // may reach well beyond its layout box), and its background box when
    // `background`. May stick out of the image.
    virtual Rect TextCover(int x, int y, std::string_view text, bool background) = 0;
    // The current font's em height in layout pixels; 0 means no text.
    virtual int FontEmPixels() const = 0;
    // Limits drawing to the device pixels [left, right) × [top, bottom) of the
    // image; ResetClip draws on the whole image again.
    virtual void SetClip(int left, int top, int right, int bottom) = 0;
    virtual void ResetClip() = 0;
};

} // namespace canvas
