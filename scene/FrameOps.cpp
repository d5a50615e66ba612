/*
 * Keeps a frame's drawing operations as flat records, while polygon points and text bytes go into
 * two shared pools that the records index by offset and count. Add fills in those offsets and a
 * hash of the content, Same uses the hash to reject most unequal pairs cheaply, and Replay issues
 * a record to a canvas again. Offsets mean something only in the list that made them, so a
 * comparison reads each operation through its own list.
 */
#include "FrameOps.h"

#include "Image.h"

#include <algorithm>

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

// The step through 32 unsigned bits keeps a negative value from being sign-extended: -1 becomes
// 0xFFFFFFFF.
std::uint64_t Word(int value) { return static_cast<std::uint32_t>(value); }

} // namespace

void FrameOps::Clear()
{
    ops_.clear();
    points_.clear();
    texts_.clear();
}

void FrameOps::Add(FrameOp op, std::span<const canvas::Point> points, std::string_view text, std::string_view fontName)
{
    // The offset is taken before appending. With 10 bytes in the pool, the text "ab" in "Verdana"
    // gets first 10, count 2 and fontCount 7, so its font name starts at 12.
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
    // `first` stays out of the hash, because equal operations may lie at different offsets in two
    // frames. The counts go in, so that "ab" + "c" and "a" + "bc" differ although their bytes run
    // together alike.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::uint64_t word : {std::uint64_t{static_cast<std::uint8_t>(op.kind)},
                               std::uint64_t{static_cast<std::uint8_t>(op.brushStyle)}, std::uint64_t{op.pen},
                               std::uint64_t{op.brush}, std::uint64_t{op.text}, Word(op.fontSize), Word(op.x1), Word(op.y1), Word(op.x2),
                               Word(op.y2), std::uint64_t{op.count}, std::uint64_t{op.fontCount}})
        h = Mix(h, word);
    for (canvas::Point p : points)
        h = Mix(Mix(h, Word(p.x)), Word(p.y));
    h = MixBytes(MixBytes(h, text), fontName);
    // A picture counts by its address, not its pixels.
    h = Mix(h, reinterpret_cast<std::uintptr_t>(op.picture));
    op.hash = h ^ (h >> 29);
    ops_.push_back(op);
}

// The span points into the pool, so it holds only until the next Add or Clear.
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

// Equal hashes are not trusted alone: the full comparison keeps a collision from passing a changed
// operation as unchanged. Boxes are not compared, so both lists must have been recorded for the
// same picture size and scale.
bool FrameOps::Same(std::size_t i, const FrameOps& other, std::size_t j) const
{
    const FrameOp& a = ops_[i];
    const FrameOp& b = other.ops_[j];
    if (a.hash != b.hash)
        return false;
    const auto pa = Points(a);
    const auto pb = other.Points(b);
    return a.kind == b.kind && a.brushStyle == b.brushStyle && a.pen == b.pen && a.brush == b.brush
           && a.text == b.text && a.fontSize == b.fontSize && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2
           && a.picture == b.picture && std::equal(pa.begin(), pa.end(), pb.begin(), pb.end())
           && Text(a) == other.Text(b) && FontName(a) == other.FontName(b);
}

void FrameOps::Replay(std::size_t i, canvas::Canvas& canvas) const
{
    const FrameOp& op = ops_[i];
    canvas.SetPenColor(op.pen);
    // Only the clear style is set by name; otherwise this counts on SetBrushColor to end a clear
    // style left by an earlier operation.
    if (op.brushStyle == canvas::BrushStyle::Clear)
        canvas.SetBrushStyle(canvas::BrushStyle::Clear);
    else
        canvas.SetBrushColor(op.brush);
    switch (op.kind) {
    case FrameOp::Kind::Line:
        // Each line sets its own start, so it can be replayed without the operations before it.
        canvas.MoveTo(op.x1, op.y1);
        canvas.LineTo(op.x2, op.y2);
        break;
    case FrameOp::Kind::Rectangle: canvas.Rectangle(op.x1, op.y1, op.x2, op.y2); break;
    case FrameOp::Kind::Ellipse: canvas.Ellipse(op.x1, op.y1, op.x2, op.y2); break;
    case FrameOp::Kind::Polygon: canvas.Polygon(Points(op)); break;
    case FrameOp::Kind::Picture: canvas.Draw(op.x1, op.y1, *op.picture); break;
    case FrameOp::Kind::Text: {
        const std::string_view name = FontName(op);
        // The string is built only when the font really changes.
        if (canvas.FontName() != name)
            canvas.SetFontName(std::string(name));
        canvas.SetFontSize(op.fontSize);
        canvas.SetTextColor(op.text);
        canvas.TextOut(op.x1, op.y1, Text(op));
        break;
    }
    }
}

} // namespace scene
