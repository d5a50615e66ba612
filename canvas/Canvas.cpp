/*
 * Keeps the drawing state and hands each operation on to the derived class's hooks. Moves and
 * lines update the current position before their hook runs; TextOut draws first, then measures the
 * text to find the new position.
 */
#include "Canvas.h"

#include <limits>

namespace canvas {

void Canvas::SetBrushColor(Color c)
{
    brushColor_ = c;
    brushStyle_ = BrushStyle::Solid;
}

void Canvas::SetBrushStyle(BrushStyle style)
{
    brushStyle_ = style;
    // Going back to Solid restores no earlier colour: the brush paints white until SetBrushColor
    // is called.
    if (style == BrushStyle::Clear)
        brushColor_ = clWhite;
}

void Canvas::MoveTo(int x, int y)
{
    penPos_ = {x, y};
    OnMoveTo(penPos_);
}

void Canvas::LineTo(int x, int y)
{
    // The start is saved because penPos_ already holds the end point when DrawLine runs.
    const Point from = penPos_;
    penPos_ = {x, y};
    DrawLine(from, penPos_);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) { DrawRectangle(x1, y1, x2, y2); }

void Canvas::Ellipse(int x1, int y1, int x2, int y2) { DrawEllipse(x1, y1, x2, y2); }

void Canvas::Polygon(std::span<const Point> points) { DrawPolygon(points); }

void Canvas::Draw(int x, int y, const Image& picture) { DrawPicture(x, y, picture); }

void Canvas::TextOut(int x, int y, std::string_view text)
{
    DrawText(x, y, text);
    // The position saturates instead of wrapping when a text starts near INT_MAX.
    const long long end = static_cast<long long>(x) + MeasureText(text);
    penPos_ = {end > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(end), y};
}

} // namespace canvas
