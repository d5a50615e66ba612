#include "RasterCanvas.h"

#include "FontService.h"
#include "WideInt.h"

#include <algorithm>
#include <limits>

namespace canvas {

namespace {

using detail::Int128;
using detail::UInt128;

// A box with its corners put in order: [left, right) × [top, bottom).
struct Box {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
    bool IsEmpty() const { return left == right || top == bottom; }
};

Box OrderedBox(int x1, int y1, int x2, int y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// An inclusive run of pixels in one row; empty when left > right.
struct Span {
    std::int64_t left = 0;
    std::int64_t right = -1;
};

// One Bresenham line reduced to its major and minor axes. Step i (0 <= i < n)
// is at major = major0 + majorSign·i, minor = minor0 + minorSign·Offset(i).
struct LineSteps {
    std::int64_t major0;
    std::int64_t minor0;
    int majorSign;
    int minorSign;
    std::int64_t n;  // |major delta|, > 0
    std::int64_t dm; // |minor delta|, <= n

    // floor((2·i·dm + n) / (2·n)): the exact minor offset, ties toward the end.
    std::int64_t Offset(std::int64_t i) const
    {
        return static_cast<std::int64_t>((Int128{2} * i * dm + n) / (Int128{2} * n));
    }

    // The first step whose minor offset is at least k.
    std::int64_t FirstStepReaching(std::int64_t k) const
    {
        if (k <= 0)
            return 0;
        if (dm == 0)
            return n;
        return static_cast<std::int64_t>(detail::CeilDiv(Int128{n} * (Int128{2} * k - 1), Int128{2} * dm));
    }
};

LineSteps MakeLineSteps(Point from, Point to, bool& xMajor)
{
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    xMajor = adx >= ady;
    if (xMajor)
        return {from.x, from.y, dx < 0 ? -1 : 1, dy < 0 ? -1 : 1, adx, ady};
    return {from.y, from.x, dy < 0 ? -1 : 1, dx < 0 ? -1 : 1, ady, adx};
}

// The values v for which start + sign·v lies in [lo, hi).
Span AllowedRange(std::int64_t start, int sign, std::int64_t lo, std::int64_t hi)
{
    if (sign > 0)
        return {lo - start, hi - 1 - start};
    return {start - (hi - 1), start - lo};
}

// The visible steps of the line as a run of step numbers (empty when none):
// major positions in [majorLo, majorHi), minor ones in [minorLo, minorHi).
Span VisibleSteps(const LineSteps& line, std::int64_t majorLo, std::int64_t majorHi, std::int64_t minorLo,
                  std::int64_t minorHi)
{
    Span steps = AllowedRange(line.major0, line.majorSign, majorLo, majorHi);
    steps.left = std::max<std::int64_t>(steps.left, 0);
    steps.right = std::min(steps.right, line.n - 1);
    Span offsets = AllowedRange(line.minor0, line.minorSign, minorLo, minorHi);
    offsets.left = std::max<std::int64_t>(offsets.left, 0);
    if (offsets.right < offsets.left)
        return {};
    // Offset() never decreases, so the allowed offsets are one run of steps.
    steps.left = std::max(steps.left, line.FirstStepReaching(offsets.left));
    steps.right = std::min(steps.right, line.FirstStepReaching(offsets.right + 1) - 1);
    return steps;
}

// The pixels of one row of an ellipse inscribed in a w × h box, relative to
// the box's left edge. A pixel (i, j) belongs when its centre lies inside:
// with X = 2i + 1 - w and Y = 2j + 1 - h (twice the distance from the centre),
// X²·h² + Y²·w² <= w²·h². The middle row(s) (|Y| <= 1) and column(s)
// (|X| <= 1) always belong, so that thin ellipses still touch every side.
Span EllipseRow(std::int64_t w, std::int64_t h, std::int64_t j)
{
    if (j < 0 || j >= h)
        return {};
    const std::int64_t y = 2 * j + 1 - h;
    std::int64_t xMax = w - 1;
    if (y < -1 || y > 1) {
        // |X| <= w·sqrt(h² - Y²) / h; w², h² < 2^64, so the product fits 128 bits.
        const UInt128 hh = UInt128(h) * UInt128(h);
        const UInt128 yy = UInt128(y < 0 ? -y : y) * UInt128(y < 0 ? -y : y);
        const UInt128 limit = UInt128(w) * UInt128(w) * (hh - yy) / hh;
        xMax = static_cast<std::int64_t>(detail::ISqrt(static_cast<std::uint64_t>(limit)));
        if ((xMax - (w - 1)) % 2 != 0)
            --xMax; // X has the parity of w - 1
        xMax = std::max(xMax, (w - 1) % 2);
    }
    return {(w - 1 - xMax) / 2, (w - 1 + xMax) / 2};
}

} // namespace

RasterCanvas::RasterCanvas(Image& target, FontService* fonts, int dpi, double scale)
    : target_(target), fonts_(fonts), dpi_(dpi), scale_(scale)
{
    ResetClip();
}

void RasterCanvas::SetClip(int left, int top, int right, int bottom) { clip_ = {left, top, right, bottom}; }

void RasterCanvas::ResetClip() { clip_ = FontService::kNoClip; }

DeviceBox RasterCanvas::CoverOf(int x1, int y1, int x2, int y2) const
{
    return {std::min(x1, x2), std::min(y1, y2), std::int64_t{std::max(x1, x2)} + 1, std::int64_t{std::max(y1, y2)} + 1};
}

DeviceBox RasterCanvas::Visible() const
{
    // The image may have been given a new size since the clip was set.
    return clip_.Intersected({0, 0, target_.Width(), target_.Height()});
}

int RasterCanvas::FontEmPixels() const
{
    const std::int64_t scaled = std::int64_t{FontSize()} * dpi_;
    if (scaled <= 0)
        return 0;
    // Halves round up: the product is positive here.
    const std::int64_t em = (2 * scaled + 72) / 144;
    return static_cast<int>(std::min<std::int64_t>(em, std::numeric_limits<int>::max()));
}

void RasterCanvas::FillBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Color color)
{
    const DeviceBox vis = Visible();
    x1 = std::max(x1, vis.left);
    y1 = std::max(y1, vis.top);
    x2 = std::min(x2, vis.right);
    y2 = std::min(y2, vis.bottom);
    if (x1 >= x2 || y1 >= y2)
        return;
    const std::uint32_t value = Image::Opaque(color);
    for (auto y = static_cast<int>(y1); y < y2; ++y) {
        std::uint32_t* row = target_.Row(y);
        std::fill(row + x1, row + x2, value);
    }
}

void RasterCanvas::FillSpan(std::int64_t y, std::int64_t left, std::int64_t right, Color color)
{
    if (left <= right)
        FillBox(left, y, right + 1, y + 1, color);
}

void RasterCanvas::DrawLine(Point from, Point to) { PlotLine(from, to, PenColor()); }

void RasterCanvas::PlotLine(Point from, Point to, Color color)
{
    const DeviceBox vis = Visible();
    if (from == to || vis.IsEmpty())
        return;
    bool xMajor = true;
    const LineSteps line = MakeLineSteps(from, to, xMajor);
    const std::int64_t width = target_.Width();
    const Span steps = xMajor ? VisibleSteps(line, vis.left, vis.right, vis.top, vis.bottom)
                              : VisibleSteps(line, vis.top, vis.bottom, vis.left, vis.right);
    if (steps.left > steps.right)
        return;

    // The Bresenham state at the first visible step, then plain stepping.
    const std::int64_t offset = line.Offset(steps.left);
    std::int64_t error = static_cast<std::int64_t>(Int128{2} * steps.left * line.dm + line.n - Int128{2} * line.n * offset);
    const std::int64_t major = line.major0 + line.majorSign * steps.left;
    const std::int64_t minor = line.minor0 + line.minorSign * offset;
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;
    const std::int64_t majorStep = xMajor ? line.majorSign : line.majorSign * width;
    const std::int64_t minorStep = xMajor ? line.minorSign * width : line.minorSign;
    const std::int64_t twoDm = 2 * line.dm;
    const std::int64_t twoN = 2 * line.n;
    const std::uint32_t value = Image::Opaque(color);
    std::uint32_t* bits = target_.Bits();
    std::int64_t index = y * width + x;
    for (std::int64_t count = steps.right - steps.left + 1;;) {
        bits[index] = value;
        if (--count == 0)
            break;
        index += majorStep;
        error += twoDm;
        if (error >= twoN) {
            error -= twoN;
            index += minorStep;
        }
    }
}

void RasterCanvas::DrawRectangle(int x1, int y1, int x2, int y2)
{
    const Box box = OrderedBox(x1, y1, x2, y2);
    if (box.IsEmpty())
        return;
    if (BrushFills())
        FillBox(box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, BrushColor());
    const Color pen = PenColor();
    FillBox(box.left, box.top, box.right, box.top + 1, pen);
    FillBox(box.left, box.bottom - 1, box.right, box.bottom, pen);
    FillBox(box.left, box.top + 1, box.left + 1, box.bottom - 1, pen);
    FillBox(box.right - 1, box.top + 1, box.right, box.bottom - 1, pen);
}

void RasterCanvas::DrawEllipse(int x1, int y1, int x2, int y2)
{
    const DeviceBox vis = Visible();
    const Box box = OrderedBox(x1, y1, x2, y2);
    if (box.IsEmpty() || box.right <= vis.left || box.left >= vis.right)
        return;
    const std::int64_t w = box.right - box.left;
    const std::int64_t h = box.bottom - box.top;
    const std::int64_t firstRow = std::max<std::int64_t>(0, vis.top - box.top);
    const std::int64_t lastRow = std::min<std::int64_t>(h - 1, vis.bottom - 1 - box.top);
    if (firstRow > lastRow)
        return;
    const bool fill = BrushFills();
    const Color brush = BrushColor();
    const Color pen = PenColor();
    Span above = EllipseRow(w, h, firstRow - 1);
    Span row = EllipseRow(w, h, firstRow);
    for (std::int64_t j = firstRow; j <= lastRow; ++j) {
        const Span below = EllipseRow(w, h, j + 1);
        // Pixels whose four neighbours all belong are inside; the rest are outline.
        const std::int64_t innerLeft = std::max({row.left + 1, above.left, below.left});
        const std::int64_t innerRight = std::min({row.right - 1, above.right, below.right});
        const std::int64_t y = box.top + j;
        if (innerLeft > innerRight) {
            FillSpan(y, box.left + row.left, box.left + row.right, pen);
        } else {
            if (fill)
                FillSpan(y, box.left + innerLeft, box.left + innerRight, brush);
            FillSpan(y, box.left + row.left, box.left + innerLeft - 1, pen);
            FillSpan(y, box.left + innerRight + 1, box.left + row.right, pen);
        }
        above = row;
        row = below;
    }
}

void RasterCanvas::DrawPolygon(std::span<const Point> points)
{
    if (points.empty())
        return;
    if (BrushFills())
        FillPolygon(points, BrushColor());
    const Color pen = PenColor();
    for (std::size_t i = 0; i < points.size(); ++i)
        PlotLine(points[i], points[(i + 1) % points.size()], pen);
}

void RasterCanvas::FillPolygon(std::span<const Point> points, Color color)
{
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](Point a, Point b) { return a.y < b.y; });
    const DeviceBox vis = Visible();
    const std::int64_t firstRow = std::max<std::int64_t>(low->y, vis.top);
    const std::int64_t lastRow = std::min<std::int64_t>(std::int64_t{high->y} - 1, vis.bottom - 1);
    const std::int64_t lo = vis.left;
    const std::int64_t hi = vis.right;
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        crossings_.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            Point a = points[i];
            Point b = points[(i + 1) % points.size()];
            if (a.y > b.y)
                std::swap(a, b);
            if (y < a.y || y >= b.y)
                continue; // also skips horizontal edges
            // The first pixel at or right of the edge's crossing with row y,
            // computed exactly: ceil(a.x + (y - a.y)·dx / dy).
            const Int128 dy = Int128{b.y} - a.y;
            const Int128 dx = Int128{b.x} - a.x;
            const Int128 first = detail::CeilDiv(Int128{a.x} * dy + (Int128{y} - a.y) * dx, dy);
            crossings_.push_back(first < lo ? lo : first > hi ? hi : static_cast<std::int64_t>(first));
        }
        std::sort(crossings_.begin(), crossings_.end());
        for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2)
            FillSpan(y, crossings_[i], crossings_[i + 1] - 1, color);
    }
}

void RasterCanvas::DrawPicture(int x, int y, const Image& picture)
{
    if (&picture == &target_) {
        const Image copy = picture; // source and destination would overlap
        DrawPicture(x, y, copy);
        return;
    }
    const DeviceBox vis = Visible();
    const std::int64_t left = std::max<std::int64_t>(x, vis.left);
    const std::int64_t top = std::max<std::int64_t>(y, vis.top);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + picture.Width(), vis.right);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + picture.Height(), vis.bottom);
    if (left >= right || top >= bottom)
        return;
    for (std::int64_t row = top; row < bottom; ++row) {
        const std::uint32_t* src = picture.Row(static_cast<int>(row - y)) + (left - x);
        std::uint32_t* dst = target_.Row(static_cast<int>(row)) + left;
        std::transform(src, src + (right - left), dst, [](std::uint32_t p) { return p | 0xFF000000u; });
    }
}

void RasterCanvas::DrawText(int x, int y, std::string_view text)
{
    if (fonts_ == nullptr)
        return;
    const int em = FontEmPixels();
    const FontMetrics metrics = fonts_->Metrics(FontName(), em);
    if (BrushFills()) {
        const int width = fonts_->TextWidth(FontName(), em, text);
        FillBox(x, y, std::int64_t{x} + width, std::int64_t{y} + metrics.ascent + metrics.descent, BrushColor());
    }
    fonts_->DrawText(target_, x, std::int64_t{y} + metrics.ascent, FontName(), em, text, clWindowText, Visible());
}

int RasterCanvas::MeasureText(std::string_view text)
{
    return fonts_ == nullptr ? 0 : fonts_->TextWidth(FontName(), FontEmPixels(), text);
}

} // namespace canvas
