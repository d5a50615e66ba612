/*
 * Each drawing hook turns its call into one Op through Record, which adds the pen, brush, font and
 * figure current at that moment. Hooks with more than integer arguments fill in the rest through
 * the reference it returns. Texts formats the list afterwards without that state, and MeasureText
 * records nothing.
 */
#include "RecordingCanvas.h"

namespace canvas {

namespace {

const char* KindName(RecordingCanvas::Kind kind)
{
    switch (kind) {
    case RecordingCanvas::Kind::MoveTo: return "MoveTo";
    case RecordingCanvas::Kind::LineTo: return "LineTo";
    case RecordingCanvas::Kind::Rectangle: return "Rectangle";
    case RecordingCanvas::Kind::Ellipse: return "Ellipse";
    case RecordingCanvas::Kind::Polygon: return "Polygon";
    case RecordingCanvas::Kind::Draw: return "Draw";
    case RecordingCanvas::Kind::TextOut: return "TextOut";
    }
    return "?";
}

} // namespace

std::string RecordingCanvas::Op::Text() const
{
    std::string s = KindName(kind);
    s += '(';
    bool first = true;
    for (int a : args) {
        if (!first)
            s += ',';
        s += std::to_string(a);
        first = false;
    }
    // A polygon has no args, so `first` is still true here and its first point gets no leading
    // space.
    for (const Point& p : points) {
        if (!first)
            s += ' ';
        s += std::to_string(p.x) + ',' + std::to_string(p.y);
        first = false;
    }
    if (kind == Kind::TextOut)
        s += ',' + text;
    s += ')';
    return s;
}

std::vector<std::string> RecordingCanvas::Texts() const
{
    std::vector<std::string> out;
    out.reserve(ops_.size());
    for (const Op& op : ops_)
        out.push_back(op.Text());
    return out;
}

// The returned reference holds only until the next Record, since push_back may move the ops.
RecordingCanvas::Op& RecordingCanvas::Record(Kind kind, std::vector<int> args)
{
    ops_.push_back(
        Op{kind, std::move(args), {}, {}, PenColor(), BrushColor(), GetBrushStyle(), FontName(), FontSize(), nullptr, Figure()});
    return ops_.back();
}

void RecordingCanvas::OnMoveTo(Point p) { Record(Kind::MoveTo, {p.x, p.y}); }

// The start point is dropped; a reader recovers it from the preceding MoveTo or LineTo.
void RecordingCanvas::DrawLine(Point, Point to) { Record(Kind::LineTo, {to.x, to.y}); }

void RecordingCanvas::DrawRectangle(int x1, int y1, int x2, int y2) { Record(Kind::Rectangle, {x1, y1, x2, y2}); }

void RecordingCanvas::DrawEllipse(int x1, int y1, int x2, int y2) { Record(Kind::Ellipse, {x1, y1, x2, y2}); }

void RecordingCanvas::DrawPolygon(std::span<const Point> points)
{
    Record(Kind::Polygon, {}).points.assign(points.begin(), points.end());
}

// Only the address is kept, so the picture must outlive any use of it through the op.
void RecordingCanvas::DrawPicture(int x, int y, const Image& picture) { Record(Kind::Draw, {x, y}).picture = &picture; }

void RecordingCanvas::DrawText(int x, int y, std::string_view text) { Record(Kind::TextOut, {x, y}).text = text; }

int RecordingCanvas::MeasureText(std::string_view text)
{
    if (measure_)
        return measure_(text);
    int codePoints = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped: "für" has 4 bytes but counts 3, giving 24
    // at width 8.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++codePoints;
    return codePoints * charWidth_;
}

} // namespace canvas
