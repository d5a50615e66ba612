/*
 * Makes random drawing operations as plain data and replays them, so that the same operation can
 * be drawn on several canvases and the results compared. OpMaker::Next fills in an Op, and Apply
 * sets colours and font from it before drawing. Both index the same picture list.
 */
#include "RandomOps.h"

#include <limits>

namespace canvas::test {

namespace {

// Red rises from 20 to 220 across and blue likewise downward, so a shifted copy shows: a width of
// 3 gives 20, 120, 220. The max avoids dividing by zero for a single column or row.
Image Gradient(int w, int h)
{
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, Rgb(static_cast<std::uint8_t>(20 + 200 * x / std::max(1, w - 1)), 90,
                                     static_cast<std::uint8_t>(20 + 200 * y / std::max(1, h - 1))));
    return image;
}

} // namespace

const std::vector<Image>& Pictures()
{
    static const std::vector<Image> pictures{Image(), Image(1, 1, clBlue), Gradient(3, 2), Gradient(7, 5)};
    return pictures;
}

void Apply(Canvas& canvas, const Op& op)
{
    canvas.SetPenColor(op.pen);
    canvas.SetBrushColor(op.brush);
    // Comes after the colour, so that clear has the last word.
    if (op.clearBrush)
        canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetFontSize(op.fontSize);
    const std::vector<Point>& p = op.points;
    // Except for polygons, pictures and text, two points are needed; a picture's second point is
    // not used for drawing.
    switch (op.kind) {
    case Op::Kind::Line:
        canvas.MoveTo(p[0].x, p[0].y);
        canvas.LineTo(p[1].x, p[1].y);
        break;
    case Op::Kind::Rectangle: canvas.Rectangle(p[0].x, p[0].y, p[1].x, p[1].y); break;
    case Op::Kind::Ellipse: canvas.Ellipse(p[0].x, p[0].y, p[1].x, p[1].y); break;
    case Op::Kind::Polygon: canvas.Polygon(p); break;
    case Op::Kind::Picture: canvas.Draw(p[0].x, p[0].y, Pictures()[static_cast<std::size_t>(op.picture)]); break;
    case Op::Kind::Text: canvas.TextOut(p[0].x, p[0].y, op.text); break;
    }
}

int OpMaker::Coordinate(int lo, int hi, bool extreme)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Without extreme, no extra random number is drawn.
    if (extreme && Between(0, 3) == 0)
        return Between(0, 1) == 0 ? kMin + Between(0, 2) : kMax - Between(0, 2);
    return Between(lo, hi);
}

Op OpMaker::Next(int lo, int hi, bool withText, bool extreme)
{
    Op op;
    op.kind = static_cast<Op::Kind>(Between(0, withText ? 5 : 4));
    // Stops one short of 0xFFFFFF, so no pen or brush is white and lost on a white image.
    op.pen = static_cast<Color>(Between(0, 0xFFFFFE));
    op.brush = static_cast<Color>(Between(0, 0xFFFFFE));
    op.clearBrush = Between(0, 3) == 0;
    op.fontSize = Between(6, 16);
    const int count = op.kind == Op::Kind::Polygon ? Between(1, 6) : 2;
    for (int i = 0; i < count; ++i)
        op.points.push_back({Coordinate(lo, hi, extreme), Coordinate(lo, hi, extreme)});
    if (op.kind == Op::Kind::Picture) {
        op.picture = Between(0, static_cast<int>(Pictures().size()) - 1);
        // The far corner is where the picture ends.
        const Image& picture = Pictures()[static_cast<std::size_t>(op.picture)];
        // Replaces the points drawn above, extreme ones included, so the far corner cannot
        // overflow. With hi = 16 and a width of 7, the left edge is at most 9. The range from lo
        // to hi must hold the largest picture.
        op.points[0] = {Between(lo, hi - picture.Width()), Between(lo, hi - picture.Height())};
        op.points[1] = {op.points[0].x + picture.Width(), op.points[0].y + picture.Height()};
    }
    static const char* const kTexts[] = {"Uhr", "t = 0,3 s", "ü∞", "gW", "\xFF"};
    op.text = kTexts[Between(0, 4)];
    return op;
}

} // namespace canvas::test
