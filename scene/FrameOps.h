#pragma once

// A frame's drawing operations written down, each with everything that
// decides its pixels and the device pixels it may set: what the frame home
// compares from one frame to the next.

#include "Canvas.h"
#include "Rect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace canvas {
class Image;
} // namespace canvas

namespace scene {

// One drawing operation with everything that decides its pixels.
struct FrameOp {
    enum class Kind : std::uint8_t { Line, Rectangle, Ellipse, Polygon, Picture, Text };
    Kind kind = Kind::Line;
    canvas::BrushStyle brushStyle = canvas::BrushStyle::Solid;
    canvas::Color pen = 0;
    canvas::Color brush = 0;
    canvas::Color text = 0; // Text: the glyphs' colour
    int fontSize = 0;
    // Line: from and to; Rectangle, Ellipse: the corners; Picture, Text: x, y.
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // Polygon: its points in the list's point pool; Text: the text, then the
    // font name, in the list's text pool.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t fontCount = 0;
    const canvas::Image* picture = nullptr;
    std::uint64_t hash = 0;
    canvas::Rect box; // the device pixels it may set, within the picture
};

// A frame's operations in drawing order. Operations that cannot set a pixel
// of the picture are left out: they matter to neither frame.
class FrameOps {
public:
    void Clear();
    std::size_t Size() const { return ops_.size(); }
    const FrameOp& operator[](std::size_t i) const { return ops_[i]; }

    // `op.first`, `op.count`, `op.fontCount` and `op.hash` are filled in here.
    void Add(FrameOp op, std::span<const canvas::Point> points = {}, std::string_view text = {},
             std::string_view fontName = {});

    // Whether op i here and op j of `other` put the same pixels.
    bool Same(std::size_t i, const FrameOps& other, std::size_t j) const;

    // Draws op i again, with the state it was recorded with.
    void Replay(std::size_t i, canvas::Canvas& canvas) const;

private:
    std::span<const canvas::Point> Points(const FrameOp& op) const;
    std::string_view Text(const FrameOp& op) const;
    std::string_view FontName(const FrameOp& op) const;

    std::vector<FrameOp> ops_;
    std::vector<canvas::Point> points_;
    std::string texts_;
};

} // namespace scene
