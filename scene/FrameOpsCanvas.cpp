/*
 * Records drawing calls instead of painting them: each call becomes a FrameOp with the current pen
 * and brush, gets the box of device pixels it may set, and joins the list unless that box is
 * empty. The target canvas is not painted here; it maps layout to device pixels and measures text,
 * so the boxes fit the scale at which the list is replayed.
 */
#include "FrameOpsCanvas.h"

#include "FontService.h"
#include "FrameDamage.h"
#include "Image.h"
#include "PixelCanvas.h"

#include <algorithm>

namespace scene {

FrameOpsCanvas::FrameOpsCanvas(FrameOps& out, canvas::PixelCanvas& target, canvas::FontService* fonts)
    : out_(out), target_(target), fonts_(fonts)
{
}

// Leaves the box, and a text's size and colour, to the caller; FrameOps::Add sets the offsets and
// hash.
FrameOp FrameOpsCanvas::Op(FrameOp::Kind kind, int x1, int y1, int x2, int y2) const
{
    FrameOp op;
    op.kind = kind;
    op.pen = PenColor();
    op.brush = BrushColor();
    op.brushStyle = GetBrushStyle();
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}

// Takes long long so that a coordinate plus a width or margin cannot overflow an int before
// CoverWithin clamps it.
canvas::Rect FrameOpsCanvas::Cover(long long x1, long long y1, long long x2, long long y2) const
{
    return CoverWithin(target_, x1, y1, x2, y2);
}

void FrameOpsCanvas::DrawLine(canvas::Point from, canvas::Point to)
{
    FrameOp op = Op(FrameOp::Kind::Line, from.x, from.y, to.x, to.y);
    op.box = Cover(from.x, from.y, to.x, to.y);
    // The ends are compared as well, since the box of a line without length need not be empty.
    if (!op.box.IsEmpty() && from != to)
        out_.Add(op);
}

// The corners may come in either order: CoverWithin sorts them for the box, while the record keeps
// them as given.
void FrameOpsCanvas::AddBoxed(FrameOp::Kind kind, int x1, int y1, int x2, int y2)
{
    FrameOp op = Op(kind, x1, y1, x2, y2);
    op.box = Cover(x1, y1, x2, y2);
    if (!op.box.IsEmpty())
        out_.Add(op);
}

void FrameOpsCanvas::DrawRectangle(int x1, int y1, int x2, int y2)
{
    AddBoxed(FrameOp::Kind::Rectangle, x1, y1, x2, y2);
}

void FrameOpsCanvas::DrawEllipse(int x1, int y1, int x2, int y2)
{
    AddBoxed(FrameOp::Kind::Ellipse, x1, y1, x2, y2);
}

void FrameOpsCanvas::DrawPolygon(std::span<const canvas::Point> points)
{
    if (points.empty())
        return;
    // The iterators are dereferenced below, which needs the early return for an empty list.
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](canvas::Point a, canvas::Point b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                   [](canvas::Point a, canvas::Point b) { return a.y < b.y; });
    FrameOp op = Op(FrameOp::Kind::Polygon, 0, 0, 0, 0);
    op.box = Cover(left->x, top->y, right->x, bottom->y);
    if (!op.box.IsEmpty())
        out_.Add(op, points);
}

void FrameOpsCanvas::DrawPicture(int x, int y, const canvas::Image& picture)
{
    FrameOp op = Op(FrameOp::Kind::Picture, x, y, 0, 0);
    // Only the address is kept, so the picture must outlive every replay of the list.
    op.picture = &picture;
    op.box = Cover(x, y, static_cast<long long>(x) + picture.Width(), static_cast<long long>(y) + picture.Height());
    if (!op.box.IsEmpty() && !picture.IsEmpty())
        out_.Add(op);
}

void FrameOpsCanvas::DrawText(int x, int y, std::string_view text)
{
    if (fonts_ == nullptr)
        return; // the raster canvas draws no text without fonts
    // Must come before the measuring below, which reads the em and the width from the target's
    // current font.
    SyncFont();
    const int em = target_.FontEmPixels();
    const canvas::FontMetrics metrics = fonts_->Metrics(FontName(), em);
    const long long width = target_.TextWidth(text);
    FrameOp op = Op(FrameOp::Kind::Text, x, y, 0, 0);
    op.fontSize = FontSize();
    op.text = TextColor();
    // The layout box widened by an em on every side, which holds the glyphs
    // at ordinary scales, and whatever the glyphs themselves reach beyond
    // it: in a shrunk picture that em is less than a device pixel, while
    // the smallest glyphs still take a pixel or two.
    const canvas::Rect inked = target_.TextCover(x, y, text, GetBrushStyle() == canvas::BrushStyle::Solid)
                                   .Intersected(target_.Picture().Bounds());
    // For example, x 100, y 20, em 19, width 50, ascent 18 and descent 4 give the layout box (81,
    // 1) to (169, 61). An empty `inked` is replaced by a default Rect, so its leftover sides
    // cannot enter the union.
    op.box = Cover(static_cast<long long>(x) - em, static_cast<long long>(y) - em, x + width + em,
                   static_cast<long long>(y) + metrics.ascent + metrics.descent + em)
                 .United(inked.IsEmpty() ? canvas::Rect{} : inked);
    if (!op.box.IsEmpty() && !text.empty())
        out_.Add(op, {}, text, FontName());
}

// Asks the target, so a layout that depends on text widths comes out as it would when composing
// straight onto that canvas.
int FrameOpsCanvas::MeasureText(std::string_view text)
{
    SyncFont();
    return target_.TextWidth(text);
}

// The recorder and the target each hold a font of their own; this copies the recorder's over, and
// the name only if it differs.
void FrameOpsCanvas::SyncFont()
{
    if (target_.FontName() != FontName())
        target_.SetFontName(FontName());
    target_.SetFontSize(FontSize());
}

} // namespace scene
