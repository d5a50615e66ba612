#include "RasterCanvas.h"

#include "FontService.h"
#include "WideInt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace canvas {

namespace {

using detail::Int128;
using detail::UInt128;

// The box with the corners put in order.
Rect OrderedBox(int x1, int y1, int x2, int y2)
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

LineSteps MakeLineSteps(DevicePoint from, DevicePoint to, bool& xMajor)
{
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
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

// Sides up to this size keep w²·(h² - Y²) within 128 bits.
constexpr std::int64_t kNarrowSide = std::int64_t{1} << 31;

// The largest X with X²·h² <= w²·rest, for sides up to 2^38 device pixels:
// estimated in floating point, settled by exact 256-bit comparisons.
std::int64_t WideEllipseHalfWidth(std::int64_t w, std::int64_t h, UInt128 ww, UInt128 hh, UInt128 rest)
{
    const auto fits = [&](std::int64_t x) { return detail::ProductAtMost(UInt128(x) * UInt128(x), hh, ww, rest); };
    const long double estimate =
        static_cast<long double>(w) * std::sqrt(static_cast<long double>(rest)) / static_cast<long double>(h);
    std::int64_t x = std::clamp<std::int64_t>(static_cast<std::int64_t>(estimate), 0, w);
    while (x > 0 && !fits(x))
        --x;
    while (x < w && fits(x + 1))
        ++x;
    return x;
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
        // The largest X with X²·h² <= w²·(h² - Y²).
        const std::int64_t ay = y < 0 ? -y : y;
        const UInt128 hh = UInt128(h) * UInt128(h);
        const UInt128 ww = UInt128(w) * UInt128(w);
        const UInt128 rest = UInt128(h - ay) * UInt128(h + ay);
        if (w <= kNarrowSide && h <= kNarrowSide) {
            xMax = static_cast<std::int64_t>(detail::ISqrt(static_cast<std::uint64_t>(ww * rest / hh)));
        } else {
            xMax = WideEllipseHalfWidth(w, h, ww, hh, rest);
        }
        if ((xMax - (w - 1)) % 2 != 0)
            --xMax; // X has the parity of w - 1
        xMax = std::max(xMax, (w - 1) % 2);
    }
    return {(w - 1 - xMax) / 2, (w - 1 + xMax) / 2};
}

} // namespace

RasterCanvas::RasterCanvas(Image& target, FontService* fonts, int dpi, double scale)
    : target_(target), fonts_(fonts), dpi_(dpi)
{
    // NaN counts as 1; the rest is pinned to [kMinScale, kMaxScale].
    const double k = scale >= kMinScale ? std::min(scale, kMaxScale) : std::isnan(scale) ? 1.0 : kMinScale;
    scale16_ = std::llround(k * kOne);
    scale_ = static_cast<double>(scale16_) / kOne;
    pen_ = std::max(1, static_cast<int>((scale16_ + kOne / 2) / kOne));
    ResetClip();
}

std::int64_t RasterCanvas::ToDevice(std::int64_t x) const
{
    // ceil(x·k - 1/2), from x·k in 1/65536 device pixels; C++20 shifts
    // negative values arithmetically, i.e. rounds toward negative infinity.
    return -((kOne / 2 - x * scale16_) >> 16);
}

std::int64_t RasterCanvas::PenStart(std::int64_t x) const
{
    // floor((x + 1/2)·k - (pen - 1)/2): the pen's run centred on the layout pixel's centre.
    return ((2 * x + 1) * scale16_ - std::int64_t{pen_ - 1} * kOne) >> 17;
}

void RasterCanvas::SetClip(int left, int top, int right, int bottom) { clip_ = {left, top, right, bottom}; }

void RasterCanvas::ResetClip() { clip_ = FontService::kNoClip; }

Rect RasterCanvas::CoverOf(int x1, int y1, int x2, int y2) const
{
    const std::int64_t left = std::min(x1, x2);
    const std::int64_t top = std::min(y1, y2);
    const std::int64_t right = std::max(x1, x2);
    const std::int64_t bottom = std::max(y1, y2);
    // Boxes and pictures span [D(left), D(right)); pen runs start at PenStart.
    return {std::min(ToDevice(left), PenStart(left)), std::min(ToDevice(top), PenStart(top)),
            std::max(ToDevice(right), PenStart(right) + pen_), std::max(ToDevice(bottom), PenStart(bottom) + pen_)};
}

Rect RasterCanvas::Visible() const
{
    // The image may have been given a new size since the clip was set.
    return clip_.Intersected(target_.Bounds());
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

int RasterCanvas::DeviceEmPixels() const
{
    const std::int64_t em = (std::int64_t{FontEmPixels()} * scale16_ + kOne / 2) >> 16;
    return static_cast<int>(std::min<std::int64_t>(em, std::numeric_limits<int>::max()));
}

void RasterCanvas::FillBox(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Color color)
{
    const Rect vis = Visible();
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
    if (from == to)
        return;
    DevicePoint a{PenStart(from.x), PenStart(from.y)};
    DevicePoint b{PenStart(to.x), PenStart(to.y)};
    // A line running toward smaller coordinates starts and ends at the far
    // side of its pen, so that it covers the same pixels as the reverse line.
    const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    std::int64_t& majorA = xMajor ? a.x : a.y;
    std::int64_t& majorB = xMajor ? b.x : b.y;
    if (majorB < majorA) {
        majorA += pen_ - 1;
        majorB += pen_ - 1;
    }
    PlotDeviceLine(a, b, color);
}

void RasterCanvas::PlotDeviceLine(DevicePoint from, DevicePoint to, Color color)
{
    const Rect vis = Visible();
    if (vis.IsEmpty())
        return;
    bool xMajor = true;
    const LineSteps line = MakeLineSteps(from, to, xMajor);
    const std::int64_t reach = pen_ - 1; // the run covers minor .. minor + reach
    const Span steps = xMajor ? VisibleSteps(line, vis.left, vis.right, vis.top - reach, vis.bottom)
                              : VisibleSteps(line, vis.top, vis.bottom, vis.left - reach, vis.right);
    if (steps.left > steps.right)
        return;

    // The Bresenham state at the first visible step, then plain stepping.
    const std::int64_t offset = line.Offset(steps.left);
    std::int64_t error = static_cast<std::int64_t>(Int128{2} * steps.left * line.dm + line.n - Int128{2} * line.n * offset);
    std::int64_t major = line.major0 + line.majorSign * steps.left;
    std::int64_t minor = line.minor0 + line.minorSign * offset;
    const std::int64_t twoDm = 2 * line.dm;
    const std::int64_t twoN = 2 * line.n;
    if (pen_ > 1) {
        for (std::int64_t count = steps.right - steps.left + 1; count > 0; --count) {
            if (xMajor)
                FillBox(major, minor, major + 1, minor + pen_, color);
            else
                FillBox(minor, major, minor + pen_, major + 1, color);
            major += line.majorSign;
            error += twoDm;
            if (error >= twoN) {
                error -= twoN;
                minor += line.minorSign;
            }
        }
        return;
    }
    const std::int64_t width = target_.Width();
    const std::int64_t majorStep = xMajor ? line.majorSign : line.majorSign * width;
    const std::int64_t minorStep = xMajor ? line.minorSign * width : line.minorSign;
    const std::uint32_t value = Image::Opaque(color);
    std::uint32_t* bits = target_.Bits();
    std::int64_t index = xMajor ? minor * width + major : major * width + minor;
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

Rect RasterCanvas::DeviceBoxOf(int x1, int y1, int x2, int y2) const
{
    const Rect box = OrderedBox(x1, y1, x2, y2);
    return {ToDevice(box.left), ToDevice(box.top), ToDevice(box.right), ToDevice(box.bottom)};
}

void RasterCanvas::DrawRectangle(int x1, int y1, int x2, int y2)
{
    const Rect box = DeviceBoxOf(x1, y1, x2, y2);
    if (box.IsEmpty())
        return;
    const std::int64_t p = pen_;
    if (BrushFills())
        FillBox(box.left + p, box.top + p, box.right - p, box.bottom - p, BrushColor());
    const Color pen = PenColor();
    FillBox(box.left, box.top, box.right, std::min(box.top + p, box.bottom), pen);
    FillBox(box.left, std::max(box.bottom - p, box.top), box.right, box.bottom, pen);
    FillBox(box.left, box.top + p, std::min(box.left + p, box.right), box.bottom - p, pen);
    FillBox(std::max(box.right - p, box.left), box.top + p, box.right, box.bottom - p, pen);
}

void RasterCanvas::DrawEllipse(int x1, int y1, int x2, int y2)
{
    const Rect vis = Visible();
    const Rect box = DeviceBoxOf(x1, y1, x2, y2);
    if (box.IsEmpty() || box.right <= vis.left || box.left >= vis.right)
        return;
    const std::int64_t w = box.right - box.left;
    const std::int64_t h = box.bottom - box.top;
    const std::int64_t firstRow = std::max<std::int64_t>(0, vis.top - box.top);
    const std::int64_t lastRow = std::min<std::int64_t>(h - 1, vis.bottom - 1 - box.top);
    const bool fill = BrushFills();
    const Color brush = BrushColor();
    const Color pen = PenColor();
    // The inside is the interior of the ellipse inscribed in the box shrunk
    // by the pen width less one on every side; the rest is outline.
    const std::int64_t inset = pen_ - 1;
    const std::int64_t innerW = w - 2 * inset;
    const std::int64_t innerH = h - 2 * inset;
    const bool hasInside = innerW > 0 && innerH > 0;
    const auto innerRow = [&](std::int64_t i) { return hasInside ? EllipseRow(innerW, innerH, i) : Span{}; };
    Span above = innerRow(firstRow - inset - 1);
    Span middle = innerRow(firstRow - inset);
    for (std::int64_t j = firstRow; j <= lastRow; ++j) {
        const Span below = innerRow(j - inset + 1);
        const Span row = inset == 0 ? middle : EllipseRow(w, h, j);
        // Pixels whose four neighbours all belong to the inner ellipse are inside.
        const Span inner{std::max({row.left, middle.left + 1 + inset, above.left + inset, below.left + inset}),
                         std::min({row.right, middle.right - 1 + inset, above.right + inset, below.right + inset})};
        above = middle;
        middle = below;
        const std::int64_t y = box.top + j;
        if (inner.left > inner.right) {
            FillSpan(y, box.left + row.left, box.left + row.right, pen);
        } else {
            if (fill)
                FillSpan(y, box.left + inner.left, box.left + inner.right, brush);
            FillSpan(y, box.left + row.left, box.left + inner.left - 1, pen);
            FillSpan(y, box.left + inner.right + 1, box.left + row.right, pen);
        }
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
    const Rect vis = Visible();
    // Vertices in 1/131072 device pixels, with a device pixel's centre at its
    // integer coordinate: (v + 1/2)·k - 1/2.
    const auto fine = [this](int v) { return (2 * std::int64_t{v} + 1) * scale16_ - kOne; };
    constexpr int kFineBits = 17;
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](Point a, Point b) { return a.y < b.y; });
    const auto ceilPixel = [](std::int64_t f) { return -((-f) >> kFineBits); };
    const std::int64_t firstRow = std::max(ceilPixel(fine(low->y)), vis.top);
    const std::int64_t lastRow = std::min(ceilPixel(fine(high->y)) - 1, vis.bottom - 1);
    const std::int64_t lo = vis.left;
    const std::int64_t hi = vis.right;
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        const std::int64_t fineY = y * (std::int64_t{1} << kFineBits);
        crossings_.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            Point a = points[i];
            Point b = points[(i + 1) % points.size()];
            if (a.y > b.y)
                std::swap(a, b);
            const std::int64_t ay = fine(a.y);
            const std::int64_t by = fine(b.y);
            if (fineY < ay || fineY >= by)
                continue; // also skips horizontal edges
            // The first pixel at or right of the edge's crossing with row y,
            // computed exactly: ceil(a.x + (y - a.y)·dx / dy).
            const Int128 dy = Int128{by} - ay;
            const Int128 ax = fine(a.x);
            const Int128 dx = Int128{fine(b.x)} - ax;
            const Int128 first = detail::CeilDiv(ax * dy + (Int128{fineY} - ay) * dx, dy << kFineBits);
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
    if (picture.IsEmpty())
        return;
    if (scale16_ != kOne) {
        DrawScaledPicture(x, y, picture);
        return;
    }
    const Rect vis = Visible();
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

namespace {

using Sample = detail::PictureSample;

// Where one device pixel samples a source axis of `size` pixels stretched
// over `span` device pixels.
Sample SampleAt(std::int64_t device, std::int64_t span, int size)
{
    // Source position of the device pixel's centre, in 1/256 source pixels,
    // with source pixel centres at whole numbers.
    const Int128 pos = detail::FloorDiv((Int128{2} * device + 1) * size * 256 - Int128{span} * 256, Int128{2} * span);
    if (pos <= 0)
        return {0, 0, 0};
    const auto whole = static_cast<std::int64_t>(pos >> 8);
    if (whole >= size - 1)
        return {size - 1, size - 1, 0};
    return {static_cast<int>(whole), static_cast<int>(whole) + 1, static_cast<unsigned>(pos & 255)};
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, unsigned wx, unsigned wy)
{
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const auto channel = [shift](std::uint32_t p) { return (p >> shift) & 0xFFu; };
        const unsigned top = channel(a) * (256 - wx) + channel(b) * wx;
        const unsigned bottom = channel(c) * (256 - wx) + channel(d) * wx;
        out |= ((top * (256 - wy) + bottom * wy + 32768) >> 16) << shift;
    }
    return out;
}

} // namespace

void RasterCanvas::DrawScaledPicture(int x, int y, const Image& picture)
{
    const Rect box{ToDevice(x), ToDevice(y), ToDevice(std::int64_t{x} + picture.Width()),
                        ToDevice(std::int64_t{y} + picture.Height())};
    const Rect part = box.Intersected(Visible());
    if (part.IsEmpty())
        return;
    samples_.clear();
    for (std::int64_t col = part.left; col < part.right; ++col) {
        samples_.push_back(SampleAt(col - box.left, box.right - box.left, picture.Width()));
    }
    for (std::int64_t row = part.top; row < part.bottom; ++row) {
        const Sample v = SampleAt(row - box.top, box.bottom - box.top, picture.Height());
        const std::uint32_t* upper = picture.Row(v.first);
        const std::uint32_t* lower = picture.Row(v.second);
        std::uint32_t* dst = target_.Row(static_cast<int>(row)) + part.left;
        for (const Sample& u : samples_)
            *dst++ = Mix(upper[u.first], upper[u.second], lower[u.first], lower[u.second], u.weight, v.weight);
    }
}

RasterCanvas::TextPlace RasterCanvas::PlaceText(int x, int y, std::string_view text, bool background)
{
    TextPlace place;
    const int em = FontEmPixels();
    const FontMetrics metrics = fonts_->Metrics(FontName(), em);
    if (background) {
        const int width = fonts_->TextWidth(FontName(), em, text);
        place.background = {ToDevice(x), ToDevice(y), ToDevice(std::int64_t{x} + width),
                            ToDevice(std::int64_t{y} + metrics.ascent + metrics.descent)};
    }
    place.baseline = ToDevice(std::int64_t{y} + metrics.ascent);
    place.em = em;
    if (scale16_ != kOne) {
        // Glyphs drawn at the device size, each at the device position of
        // its layout pen position, so the text keeps its layout width.
        place.em = DeviceEmPixels();
        place.glyphs = {em, [this](std::int64_t pen) { return ToDevice(pen); }};
    }
    return place;
}

void RasterCanvas::DrawText(int x, int y, std::string_view text)
{
    if (fonts_ == nullptr)
        return;
    // Only a filled background needs the width; the scene's texts are drawn
    // on a clear brush.
    const TextPlace place = PlaceText(x, y, text, BrushFills());
    const Rect& box = place.background;
    if (!box.IsEmpty())
        FillBox(box.left, box.top, box.right, box.bottom, BrushColor());
    fonts_->DrawText(target_, x, place.baseline, FontName(), place.em, text, TextColor(), Visible(), place.glyphs);
}

Rect RasterCanvas::TextCover(int x, int y, std::string_view text, bool background)
{
    if (fonts_ == nullptr)
        return {};
    const TextPlace place = PlaceText(x, y, text, background);
    return place.background.United(
        fonts_->InkBox(x, place.baseline, FontName(), place.em, text, place.glyphs, target_.Bounds()));
}

int RasterCanvas::MeasureText(std::string_view text)
{
    return fonts_ == nullptr ? 0 : fonts_->TextWidth(FontName(), FontEmPixels(), text);
}

} // namespace canvas
