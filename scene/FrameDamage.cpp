#include "FrameDamage.h"

#include "FontService.h"
#include "Image.h"
#include "PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace scene {

namespace {

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    // FNV-1a over whole words, then a final avalanche in Add.
    return (hash ^ value) * 0x100000001b3ULL;
}

std::uint64_t MixBytes(std::uint64_t hash, std::string_view bytes)
{
    for (unsigned char c : bytes)
        hash = Mix(hash, c);
    return hash;
}

// Slanted lines longer than this (layout pixels along both axes) give their
// damage in pieces of this length; beyond kLongestSplit one box is cheaper.
constexpr long long kLinePiece = 96;
constexpr long long kLongestSplit = 1 << 15;

std::uint64_t Word(int value) { return static_cast<std::uint32_t>(value); }

int Clamp(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

void FrameOps::Clear()
{
    ops_.clear();
    points_.clear();
    texts_.clear();
}

void FrameOps::Add(FrameOp op, std::span<const canvas::Point> points, std::string_view text, std::string_view fontName)
{
    if (op.kind == FrameOp::Kind::Polygon) {
        op.first = static_cast<std::uint32_t>(points_.size());
        op.count = static_cast<std::uint32_t>(points.size());
        points_.insert(points_.end(), points.begin(), points.end());
    } else if (op.kind == FrameOp::Kind::Text) {
        op.first = static_cast<std::uint32_t>(texts_.size());
        op.count = static_cast<std::uint32_t>(text.size());
        op.fontCount = static_cast<std::uint32_t>(fontName.size());
        texts_.append(text);
        texts_.append(fontName);
    }
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::uint64_t word : {std::uint64_t{static_cast<std::uint8_t>(op.kind)},
                               std::uint64_t{static_cast<std::uint8_t>(op.brushStyle)}, std::uint64_t{op.pen},
                               std::uint64_t{op.brush}, Word(op.fontSize), Word(op.x1), Word(op.y1), Word(op.x2),
                               Word(op.y2), std::uint64_t{op.count}, std::uint64_t{op.fontCount}})
        h = Mix(h, word);
    for (canvas::Point p : points)
        h = Mix(Mix(h, Word(p.x)), Word(p.y));
    h = MixBytes(MixBytes(h, text), fontName);
    h = Mix(h, reinterpret_cast<std::uintptr_t>(op.picture));
    op.hash = h ^ (h >> 29);
    ops_.push_back(op);
}

std::span<const canvas::Point> FrameOps::Points(const FrameOp& op) const
{
    if (op.kind != FrameOp::Kind::Polygon)
        return {};
    return {points_.data() + op.first, op.count};
}

std::string_view FrameOps::Text(const FrameOp& op) const
{
    if (op.kind != FrameOp::Kind::Text)
        return {};
    return std::string_view(texts_).substr(op.first, op.count);
}

std::string_view FrameOps::FontName(const FrameOp& op) const
{
    if (op.kind != FrameOp::Kind::Text)
        return {};
    return std::string_view(texts_).substr(op.first + op.count, op.fontCount);
}

bool FrameOps::Same(std::size_t i, const FrameOps& other, std::size_t j) const
{
    const FrameOp& a = ops_[i];
    const FrameOp& b = other.ops_[j];
    if (a.hash != b.hash)
        return false;
    const auto pa = Points(a);
    const auto pb = other.Points(b);
    return a.kind == b.kind && a.brushStyle == b.brushStyle && a.pen == b.pen && a.brush == b.brush
           && a.fontSize == b.fontSize && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2
           && a.picture == b.picture && std::equal(pa.begin(), pa.end(), pb.begin(), pb.end())
           && Text(a) == other.Text(b) && FontName(a) == other.FontName(b);
}

void FrameOps::Replay(std::size_t i, canvas::Canvas& canvas) const
{
    const FrameOp& op = ops_[i];
    canvas.SetPenColor(op.pen);
    if (op.brushStyle == canvas::BrushStyle::Clear)
        canvas.SetBrushStyle(canvas::BrushStyle::Clear);
    else
        canvas.SetBrushColor(op.brush);
    switch (op.kind) {
    case FrameOp::Kind::Line:
        canvas.MoveTo(op.x1, op.y1);
        canvas.LineTo(op.x2, op.y2);
        break;
    case FrameOp::Kind::Rectangle: canvas.Rectangle(op.x1, op.y1, op.x2, op.y2); break;
    case FrameOp::Kind::Ellipse: canvas.Ellipse(op.x1, op.y1, op.x2, op.y2); break;
    case FrameOp::Kind::Polygon: canvas.Polygon(Points(op)); break;
    case FrameOp::Kind::Picture: canvas.Draw(op.x1, op.y1, *op.picture); break;
    case FrameOp::Kind::Text: {
        const std::string_view name = FontName(op);
        if (canvas.FontName() != name)
            canvas.SetFontName(std::string(name));
        canvas.SetFontSize(op.fontSize);
        canvas.TextOut(op.x1, op.y1, Text(op));
        break;
    }
    }
}

FrameRecorder::FrameRecorder(FrameOps& out, canvas::PixelCanvas& target, canvas::FontService* fonts)
    : out_(out), target_(target), fonts_(fonts)
{
}

FrameOp FrameRecorder::Op(FrameOp::Kind kind, int x1, int y1, int x2, int y2) const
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

canvas::Rect FrameRecorder::Cover(long long x1, long long y1, long long x2, long long y2) const
{
    return CoverWithin(target_, x1, y1, x2, y2);
}

canvas::Rect CoverWithin(canvas::PixelCanvas& canvas, long long x1, long long y1, long long x2, long long y2)
{
    const canvas::Image& picture = canvas.Picture();
    const canvas::Rect box = canvas.CoverOf(Clamp(std::min(x1, x2)), Clamp(std::min(y1, y2)),
                                                 Clamp(std::max(x1, x2)), Clamp(std::max(y1, y2)));
    canvas::Rect r{static_cast<int>(std::clamp<long long>(box.left, 0, picture.Width())),
                 static_cast<int>(std::clamp<long long>(box.top, 0, picture.Height())),
                 static_cast<int>(std::clamp<long long>(box.right, 0, picture.Width())),
                 static_cast<int>(std::clamp<long long>(box.bottom, 0, picture.Height()))};
    return r.IsEmpty() ? canvas::Rect{} : r;
}

void AppendDamage(const FrameOp& op, canvas::PixelCanvas& canvas, std::vector<canvas::Rect>& out)
{
    const long long dx = static_cast<long long>(op.x2) - op.x1;
    const long long dy = static_cast<long long>(op.y2) - op.y1;
    const long long n = std::max(std::abs(dx), std::abs(dy));
    if (op.kind != FrameOp::Kind::Line || std::min(std::abs(dx), std::abs(dy)) <= kLinePiece || n > kLongestSplit) {
        out.push_back(op.box);
        return;
    }
    // Every pixel of the line lies within half a pixel of the exact line
    // across its major axis, so a piece of the exact line widened by a pixel
    // on each side holds the pixels of its steps; the canvas adds the pen.
    const long long pieces = (n + kLinePiece - 1) / kLinePiece;
    for (long long j = 0; j < pieces; ++j) {
        const double ta = static_cast<double>(j) / static_cast<double>(pieces);
        const double tb = static_cast<double>(j + 1) / static_cast<double>(pieces);
        const double xa = op.x1 + static_cast<double>(dx) * ta, xb = op.x1 + static_cast<double>(dx) * tb;
        const double ya = op.y1 + static_cast<double>(dy) * ta, yb = op.y1 + static_cast<double>(dy) * tb;
        const canvas::Rect piece = CoverWithin(canvas, static_cast<long long>(std::floor(std::min(xa, xb))) - 1,
                                             static_cast<long long>(std::floor(std::min(ya, yb))) - 1,
                                             static_cast<long long>(std::ceil(std::max(xa, xb))) + 1,
                                             static_cast<long long>(std::ceil(std::max(ya, yb))) + 1);
        if (!piece.IsEmpty())
            out.push_back(piece);
    }
}

void FrameRecorder::DrawLine(canvas::Point from, canvas::Point to)
{
    FrameOp op = Op(FrameOp::Kind::Line, from.x, from.y, to.x, to.y);
    op.box = Cover(from.x, from.y, to.x, to.y);
    if (!op.box.IsEmpty() && from != to)
        out_.Add(op);
}

void FrameRecorder::DrawRectangle(int x1, int y1, int x2, int y2)
{
    FrameOp op = Op(FrameOp::Kind::Rectangle, x1, y1, x2, y2);
    op.box = Cover(x1, y1, x2, y2);
    if (!op.box.IsEmpty())
        out_.Add(op);
}

void FrameRecorder::DrawEllipse(int x1, int y1, int x2, int y2)
{
    FrameOp op = Op(FrameOp::Kind::Ellipse, x1, y1, x2, y2);
    op.box = Cover(x1, y1, x2, y2);
    if (!op.box.IsEmpty())
        out_.Add(op);
}

void FrameRecorder::DrawPolygon(std::span<const canvas::Point> points)
{
    if (points.empty())
        return;
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](canvas::Point a, canvas::Point b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                   [](canvas::Point a, canvas::Point b) { return a.y < b.y; });
    FrameOp op = Op(FrameOp::Kind::Polygon, 0, 0, 0, 0);
    op.box = Cover(left->x, top->y, right->x, bottom->y);
    if (!op.box.IsEmpty())
        out_.Add(op, points);
}

void FrameRecorder::DrawPicture(int x, int y, const canvas::Image& picture)
{
    FrameOp op = Op(FrameOp::Kind::Picture, x, y, 0, 0);
    op.picture = &picture;
    op.box = Cover(x, y, static_cast<long long>(x) + picture.Width(), static_cast<long long>(y) + picture.Height());
    if (!op.box.IsEmpty() && !picture.IsEmpty())
        out_.Add(op);
}

void FrameRecorder::DrawText(int x, int y, std::string_view text)
{
    if (fonts_ == nullptr)
        return; // the raster canvas draws no text without fonts
    SyncFont();
    const int em = target_.FontEmPixels();
    const canvas::FontMetrics metrics = fonts_->Metrics(FontName(), em);
    const long long width = target_.TextWidth(text);
    // Glyphs may reach out of the advance box by less than an em on any side.
    FrameOp op = Op(FrameOp::Kind::Text, x, y, 0, 0);
    op.fontSize = FontSize();
    op.box = Cover(static_cast<long long>(x) - em, static_cast<long long>(y) - em, x + width + em,
                   static_cast<long long>(y) + metrics.ascent + metrics.descent + em);
    if (!op.box.IsEmpty() && !text.empty())
        out_.Add(op, {}, text, FontName());
}

int FrameRecorder::MeasureText(std::string_view text)
{
    SyncFont();
    return target_.TextWidth(text);
}

void FrameRecorder::SyncFont()
{
    if (target_.FontName() != FontName())
        target_.SetFontName(FontName());
    target_.SetFontSize(FontSize());
}

std::vector<canvas::Rect> MergeDamage(std::vector<canvas::Rect> boxes, long long slack)
{
    std::erase_if(boxes, [](const canvas::Rect& r) { return r.IsEmpty(); });
    const auto area = [](const canvas::Rect& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); };
    // A union merged now may pay off with a box passed over before, so
    // repeat until a pass merges nothing.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size();) {
                const canvas::Rect& a = boxes[i];
                const canvas::Rect& b = boxes[j];
                const canvas::Rect u{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                                   std::max(a.bottom, b.bottom)};
                if (area(u) > area(a) + area(b) + slack) {
                    ++j;
                    continue;
                }
                boxes[i] = u;
                boxes[j] = boxes.back();
                boxes.pop_back();
                merged = true;
                j = i + 1;
            }
        }
    }
    return boxes;
}

} // namespace scene
