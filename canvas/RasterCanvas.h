#pragma once

#include "PixelCanvas.h"
#include "Rect.h"
#include "Image.h"
#include "FontService.h"
#include "WindowDpi.h"

#include <cstdint>
#include <vector>

namespace canvas {

class FontService;

namespace detail {
// The two source pixels a scaled picture's device pixel lies between on one
// axis and the weight (0..256) of the second.
struct PictureSample {
    int first;
    int second;
    unsigned weight;
};
} // namespace detail

// A canvas that puts pixels into a caller-owned image.
//
// Pixel rules (all coordinates are pixel indices, y grows downward):
//  - Lines: Bresenham along the major axis (x when |dx| >= |dy|). Step i of n
//    (n = |major delta|, i = 0 .. n-1) lies at minor offset
//    floor((2·i·|minor delta| + n) / (2·n)), i.e. the exact position rounded
//    with ties going toward the end point. The end point itself is left out,
//    so a line to the current position draws nothing.
//  - Rectangle and Ellipse take the box [x1, x2) × [y1, y2); swapped corners
//    are put in order first, and a box of zero width or height draws nothing.
//    The outer ring of the rectangle's pixels is the pen outline, the rest the
//    brush fill.
//  - Ellipse: a pixel belongs to it when its centre lies inside the ellipse
//    that touches the box's outer edges (pixel x covering x to x + 1, so the
//    box spans x1 to x2), and the middle row(s) and column(s) of the box
//    always belong to it, so even a very thin ellipse reaches all four sides.
//    Rows are computed exactly in integers, one at a time, only where visible.
//    The outline is every member pixel with a 4-neighbour outside; it is
//    symmetric and 8-connected.
//  - Polygon: filled even-odd, sampling each pixel at its centre. As for
//    lines, a pixel's centre is its integer coordinate, so the fill meets the
//    outline without gaps; a centre exactly on an edge belongs to the span on
//    its right, and a row through a vertex counts the edges running downward
//    from it. Then every edge is drawn with the line rule, closing back to the
//    first point. The current position does not change.
//  - Draw copies the picture opaque.
//  - TextOut fills [x, x + width) × [y, y + ascent + descent) with the brush
//    colour while the brush is solid, then blends the glyphs in the window-text
//    colour with the baseline at y + ascent.
//
// At a scale k (device pixels per layout pixel) the same rules are applied
// directly to device pixels, never by enlarging or shrinking a finished
// picture. k is taken in steps of 1/65536 and kept within [kMinScale,
// kMaxScale] (NaN counts as 1),
// so all mapping is exact integer arithmetic and stays far inside 64 bits for
// any int coordinate. At k = 1 every rule below is the identity.
//  - Boxes: layout pixel x covers the device pixels whose centres lie in
//    [x·k, (x + 1)·k), i.e. [D(x), D(x + 1)) with D(x) = ceil(x·k - 1/2); Rectangle and Ellipse use the device box
//    [D(x1), D(x2)) × [D(y1), D(y2)), the same ellipse rule there, and an
//    outline pen(k) = round(k) pixels thick (halves up, at least 1): for the ellipse, the
//    inside is the interior of the ellipse inscribed in the box shrunk by
//    pen(k) - 1 on every side.
//  - Lines: the pen is a run of pen(k) pixels across the major axis, starting
//    at P(x) = floor((x + 1/2)·k - (pen(k) - 1)/2), i.e. centred on the layout
//    pixel's centre. The line rule runs between the P-mapped end points; a
//    line toward smaller major coordinates uses P + pen(k) - 1 on that axis,
//    so that in either direction the line covers the device pixels of its
//    layout pixels along that axis and leaves out those of the end point.
//  - Polygon: vertex v goes to device centre coordinate (v + 1/2)·k - 1/2 and
//    device pixels are filled by the centre rule above; edges use the line rule.
//  - Draw: the picture covers [D(x), D(x + w)) × [D(y), D(y + h)); at k ≠ 1
//    each device pixel takes the bilinear mix of the four source pixels
//    around its centre (edges clamped), so pictures stay smooth.
//  - Text: rasterised at round(k × em) pixels; the background box and the
//    baseline are the D-mapped layout ones, and each glyph sits at D of its
//    layout pen position, so TextWidth stays the layout width at every k.
// Everything is clipped to the image and the clip rectangle before any
// stepping, so the work done is bounded by the visible pixels whatever the
// coordinates. A clipped operation writes exactly the pixels, with exactly the
// values, that it writes unclipped inside the clip rectangle, and nothing else
// (text blends over what is there, so the same background gives the same result).
//
// Text needs a font service; without one, text draws nothing and measures 0.
class RasterCanvas final : public PixelCanvas {
public:
    static constexpr double kMaxScale = 64.0;
    // Below 1 the picture shrinks: several layout pixels share a device
    // pixel, and a pen stays one device pixel wide.
    static constexpr double kMinScale = 1.0 / 64.0;

    // `scale` is device pixels per layout pixel. Coordinates are layout
    // pixels; the image is in device pixels.
    explicit RasterCanvas(Image& target, FontService* fonts = nullptr, int dpi = kWindowDpi, double scale = 1.0);

    // The scale in use: the one asked for, in steps of 1/65536, within [kMinScale, kMaxScale].
    double Scale() const { return scale_; }
    // Device pixels across a one-pixel pen: round(scale), halves up, at least 1.
    int PenWidth() const { return pen_; }

    void SetClip(int left, int top, int right, int bottom) override;
    void ResetClip() override;

    Rect CoverOf(int x1, int y1, int x2, int y2) const override;
    Rect TextCover(int x, int y, std::string_view text, bool background) override;
    const Image& Picture() const override { return target_; }

    // round(points × dpi / 72), halves up, for the current font size.
    int FontEmPixels() const override;
    // The em height text is drawn at: round(scale × FontEmPixels()), halves up.
    int DeviceEmPixels() const;
    // The first device pixel of layout pixel x: ceil(x × scale - 1/2).
    std::int64_t ToDevice(std::int64_t x) const;

protected:
    void DrawLine(Point from, Point to) override;
    void DrawRectangle(int x1, int y1, int x2, int y2) override;
    void DrawEllipse(int x1, int y1, int x2, int y2) override;
    void DrawPolygon(std::span<const Point> points) override;
    void DrawPicture(int x, int y, const Image& picture) override;
    void DrawText(int x, int y, std::string_view text) override;
    int MeasureText(std::string_view text) override;

private:
    static constexpr std::int64_t kOne = 1 << 16; // the scale's fixed point

    // Where the pen's run across a line through layout pixel x starts.
    std::int64_t PenStart(std::int64_t x) const;
    // The device box of the layout box [x1, x2) × [y1, y2), corners put in order.
    Rect DeviceBoxOf(int x1, int y1, int x2, int y2) const;
    void PlotLine(Point from, Point to, Color color);
    void PlotDeviceLine(DevicePoint from, DevicePoint to, Color color);
    void DrawScaledPicture(int x, int y, const Image& picture);
    // Where TextOut(x, y, text) puts its background and its glyphs.
    struct TextPlace {
        Rect background;
        std::int64_t baseline = 0;
        int em = 0; // the em the glyphs are drawn at
        GlyphPlacement glyphs;
    };
    TextPlace PlaceText(int x, int y, std::string_view text, bool background);
    void FillPolygon(std::span<const Point> points, Color color);
    // Fills [x1, x2) × [y1, y2), clipped.
    void FillBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Color color);
    // Fills row y from left to right inclusive, clipped.
    void FillSpan(std::int64_t y, std::int64_t left, std::int64_t right, Color color);
    bool BrushFills() const { return GetBrushStyle() == BrushStyle::Solid; }
    // The clip rectangle within the image.
    Rect Visible() const;

    Image& target_;
    FontService* fonts_;
    int dpi_;
    double scale_ = 1.0;
    std::int64_t scale16_ = kOne; // scale × 65536
    int pen_ = 1;
    Rect clip_;
    std::vector<std::int64_t> crossings_;               // scratch for the polygon fill
    std::vector<detail::PictureSample> samples_;        // scratch for scaled pictures
};

} // namespace canvas
