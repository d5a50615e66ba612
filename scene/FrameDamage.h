#pragma once

// What the frame home needs to redraw only what changed between two frames:
// a frame's drawing operations written down with the device pixels each may
// set, an order-keeping match between two such lists, and the set of
// rectangles that covers the unmatched operations.

#include "Canvas.h"
#include "Rect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace canvas {
class FontService;
class Image;
class PixelCanvas;
} // namespace canvas

namespace scene {

// One drawing operation with everything that decides its pixels.
struct FrameOp {
    enum class Kind : std::uint8_t { Line, Rectangle, Ellipse, Polygon, Picture, Text };
    Kind kind = Kind::Line;
    canvas::BrushStyle brushStyle = canvas::BrushStyle::Solid;
    canvas::Color pen = 0;
    canvas::Color brush = 0;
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
    std::string fontName_; // scratch for Replay
};

// A canvas that draws nothing and writes each operation into a FrameOps,
// with the device pixels the raster canvas `target` would set for it. Text
// is measured by `target`, so layouts come out exactly as drawn.
class FrameRecorder final : public canvas::Canvas {
public:
    FrameRecorder(FrameOps& out, canvas::PixelCanvas& target, canvas::FontService* fonts);

protected:
    void DrawLine(canvas::Point from, canvas::Point to) override;
    void DrawRectangle(int x1, int y1, int x2, int y2) override;
    void DrawEllipse(int x1, int y1, int x2, int y2) override;
    void DrawPolygon(std::span<const canvas::Point> points) override;
    void DrawPicture(int x, int y, const canvas::Image& picture) override;
    void DrawText(int x, int y, std::string_view text) override;
    int MeasureText(std::string_view text) override;

private:
    FrameOp Op(FrameOp::Kind kind, int x1, int y1, int x2, int y2) const;
    void SyncFont();
    // The pixels a figure with all points in the layout box may set, cut to
    // the picture.
    canvas::Rect Cover(long long x1, long long y1, long long x2, long long y2) const;

    FrameOps& out_;
    canvas::PixelCanvas& target_;
    canvas::FontService* fonts_;
};

// Marks which elements of two sequences a longest common subsequence keeps,
// in order (keptA[i] for a's element i, keptB[j] for b's). `same(i, j)`
// compares a[i] with b[j]. Beyond `maxEdits` insertions and deletions the
// middle that is left after the common ends counts as changed: any common
// subsequence is a valid answer, the longest only the cheapest.
template <typename Same>
void MatchInOrder(std::size_t n, std::size_t m, Same same, std::vector<char>& keptA, std::vector<char>& keptB,
                  std::size_t maxEdits = 256);

// The device pixels a figure with all points in the layout box may set on
// `canvas`, cut to its picture.
canvas::Rect CoverWithin(canvas::PixelCanvas& canvas, long long x1, long long y1, long long x2, long long y2);

// Appends the device pixels `op` may set as one or more boxes: a long
// slanted line as a chain of small boxes along it, not its whole bounding
// box (a dial's hand or the path's newest leg would otherwise damage a
// large square of a big picture).
void AppendDamage(const FrameOp& op, canvas::PixelCanvas& canvas, std::vector<canvas::Rect>& out);

// Merges rectangles while the union of two costs at most `slack` pixels more
// than the two alone (so overlapping and adjoining boxes merge, the pieces
// of a slanted line do not). Empty rectangles are dropped. The result may
// overlap; it covers every input.
std::vector<canvas::Rect> MergeDamage(std::vector<canvas::Rect> boxes, long long slack);

// ---------------------------------------------------------------------------

template <typename Same>
void MatchInOrder(std::size_t n, std::size_t m, Same same, std::vector<char>& keptA, std::vector<char>& keptB,
                  std::size_t maxEdits)
{
    keptA.assign(n, 0);
    keptB.assign(m, 0);
    std::size_t head = 0;
    while (head < n && head < m && same(head, head)) {
        keptA[head] = keptB[head] = 1;
        ++head;
    }
    std::size_t tail = 0;
    while (tail < n - head && tail < m - head && same(n - 1 - tail, m - 1 - tail)) {
        keptA[n - 1 - tail] = keptB[m - 1 - tail] = 1;
        ++tail;
    }
    const auto N = static_cast<std::int64_t>(n - head - tail);
    const auto M = static_cast<std::int64_t>(m - head - tail);
    if (N == 0 || M == 0)
        return;

    // Myers' greedy walk: v[k] is the furthest x reached on diagonal k = x - y
    // with d edits; each round's v is kept to walk back along afterwards.
    const std::int64_t limit = std::min<std::int64_t>(N + M, static_cast<std::int64_t>(maxEdits));
    const std::int64_t width = 2 * limit + 3;
    std::vector<std::int64_t> v(static_cast<std::size_t>(width), 0);
    std::vector<std::vector<std::int64_t>> trace;
    const auto at = [&](std::int64_t k) -> std::int64_t& { return v[static_cast<std::size_t>(k + limit + 1)]; };
    for (std::int64_t d = 0; d <= limit; ++d) {
        trace.push_back(v);
        for (std::int64_t k = -d; k <= d; k += 2) {
            std::int64_t x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            std::int64_t y = x - k;
            while (x < N && y < M && same(head + static_cast<std::size_t>(x), head + static_cast<std::size_t>(y))) {
                ++x;
                ++y;
            }
            at(k) = x;
            if (x < N || y < M)
                continue;
            // Walk back from (N, M), marking the diagonal steps.
            for (std::int64_t e = d; x > 0 || y > 0; --e) {
                const std::vector<std::int64_t>& before = trace[static_cast<std::size_t>(e)];
                const auto was = [&](std::int64_t kk) { return before[static_cast<std::size_t>(kk + limit + 1)]; };
                const std::int64_t kk = x - y;
                std::int64_t prevX = 0, prevY = 0;
                if (e > 0) {
                    const std::int64_t prevK = (kk == -e || (kk != e && was(kk - 1) < was(kk + 1))) ? kk + 1 : kk - 1;
                    prevX = was(prevK);
                    prevY = prevX - prevK;
                }
                while (x > prevX && y > prevY) {
                    --x;
                    --y;
                    keptA[head + static_cast<std::size_t>(x)] = 1;
                    keptB[head + static_cast<std::size_t>(y)] = 1;
                }
                x = prevX;
                y = prevY;
            }
            return;
        }
    }
}

} // namespace scene
