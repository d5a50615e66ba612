#include "FrameDamage.h"

#include "Image.h"
#include "PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace scene {

namespace {

// Slanted lines longer than this (layout pixels along both axes) give their
// damage in pieces of this length; beyond kLongestSplit one box is cheaper.
constexpr long long kLinePiece = 96;
constexpr long long kLongestSplit = 1 << 15;
// How far, in device pixels, a line's pixels may stray from the exact line
// scaled, rounded up.
constexpr std::int64_t kPieceReach = 2;

int Clamp(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

} // namespace

canvas::Rect CoverWithin(canvas::PixelCanvas& canvas, long long x1, long long y1, long long x2, long long y2)
{
    const canvas::Image& picture = canvas.Picture();
    const canvas::Rect r = canvas.CoverOf(Clamp(std::min(x1, x2)), Clamp(std::min(y1, y2)), Clamp(std::max(x1, x2)),
                                          Clamp(std::max(y1, y2)))
                               .Intersected(picture.Bounds());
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
    // The canvas steps from the device pixel of one end to that of the
    // other, so its pixels stray from the exact line scaled by up to half a
    // pixel for each end's rounding and half a pixel of stepping: a piece of
    // the exact line, widened by a layout pixel and then by kPieceReach
    // device pixels on each side, holds the pixels of its steps at any scale
    // (a layout pixel is a small part of a device pixel when the picture is
    // shrunk). The canvas adds the pen; the whole line's box bounds it all.
    const long long pieces = (n + kLinePiece - 1) / kLinePiece;
    for (long long j = 0; j < pieces; ++j) {
        const double ta = static_cast<double>(j) / static_cast<double>(pieces);
        const double tb = static_cast<double>(j + 1) / static_cast<double>(pieces);
        const double xa = op.x1 + static_cast<double>(dx) * ta, xb = op.x1 + static_cast<double>(dx) * tb;
        const double ya = op.y1 + static_cast<double>(dy) * ta, yb = op.y1 + static_cast<double>(dy) * tb;
        const canvas::Rect exact = canvas.CoverOf(Clamp(static_cast<long long>(std::floor(std::min(xa, xb))) - 1),
                                                  Clamp(static_cast<long long>(std::floor(std::min(ya, yb))) - 1),
                                                  Clamp(static_cast<long long>(std::ceil(std::max(xa, xb))) + 1),
                                                  Clamp(static_cast<long long>(std::ceil(std::max(ya, yb))) + 1));
        const canvas::Rect piece = canvas::Rect{exact.left - kPieceReach, exact.top - kPieceReach,
                                                exact.right + kPieceReach, exact.bottom + kPieceReach}
                                       .Intersected(op.box);
        if (!piece.IsEmpty())
            out.push_back(piece);
    }
}

std::vector<canvas::Rect> MergeDamage(std::vector<canvas::Rect> boxes, long long slack)
{
    std::erase_if(boxes, [](const canvas::Rect& r) { return r.IsEmpty(); });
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
                if (u.Area() > a.Area() + b.Area() + slack) {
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
