#include "Triangle.h"

#include "Figures.h"
#include "Frame.h"
#include "NumberText.h"
#include "Rounding.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace scene {

namespace {

using canvas::Canvas;
using canvas::Point;

// Texts keep this far from the picture's edges, as the composition asks.
constexpr long long kEdge = 8;
// Labels keep this far from their line.
constexpr long long kGap = 5;

// The height of a line of text in `points` at the scene's resolution: the
// font's ascent and descent, 1.16 em, with a pixel to spare.
long long LineHeight(int points) { return points * 8LL / 5 + 1; }

// The labels of a leg, each put where it lies within the picture's width
// and clear of the labels put before it. One that is not is left out: its
// place beyond the edge names a part of the triangle that is cut off there
// too, and moved elsewhere it would name another line; in a low clock, two
// labels can crowd one end.
class Labels {
public:
    // The labels keep clear of `letter` too, which the leg's end may reach.
    Labels(Canvas& c, const SceneState& st, long long height, const TextPlace& letter)
        : c_(c), st_(st), right_(2LL * st.CenterX - kEdge), height_(height)
    {
        if (letter.right > letter.left)
            put_[count_++] = {letter.left, letter.top, letter.right, letter.top + LineHeight(letter.points)};
    }

    // `x` is the label's left edge as the resting observer sees the leg;
    // seen from the moving clock the leg is mirrored, and so is the side of
    // it the label goes on.
    // Whether the label was put.
    bool Put(long long x, long long y, std::string_view text)
    {
        const long long w = c_.TextWidth(text);
        if (st_.MovingFrame)
            x = SeenX(st_, x + w);
        if (x < kEdge || x + w > right_)
            return false;
        const Box box{x, y, x + w, y + height_};
        for (int i = 0; i < count_; ++i)
            if (box.left < put_[i].right && put_[i].left < box.right && box.top < put_[i].bottom
                && put_[i].top < box.bottom)
                return false;
        put_[count_++] = box;
        c_.TextOut(Saturate(x), Saturate(y), text);
        return true;
    }

private:
    struct Box {
        long long left, top, right, bottom;
    };
    Canvas& c_;
    const SceneState& st_;
    long long right_;
    long long height_;
    std::array<Box, 4> put_{};
    int count_ = 0;
};

void DrawLine(Canvas& c, Point from, Point to)
{
    c.MoveTo(from.x, from.y);
    c.LineTo(to.x, to.y);
}

// The triangle as the resting observer sees it, before SeenX.
TriangleCorners ModelLeg(const SceneState& st)
{
    const Zigzag zigzag(st);
    const long long leg = st.MovingCrossings; // completed crossings; the current one is the next
    const Point start{zigzag.X(leg), zigzag.Y(leg)};
    const Point end{zigzag.X(leg + 1), zigzag.Y(leg + 1)};
    return {start, {start.x, end.y}, end};
}

// The model's triangle where the picture shows it.
TriangleCorners Seen(const SceneState& st, TriangleCorners t)
{
    for (Point* p : {&t.start, &t.corner, &t.end})
        p->x = SeenX(st, p->x);
    return t;
}

// The labels of the moving pulse's triangle `t` (ModelLeg): each beside its
// line, on the side away from the triangle's inside where there is one.
void LabelLeg(Canvas& c, const SceneState& st, const TriangleCorners& t, const TriangleWords& words,
              const TextPlace& letter)
{
    const long long lh = LineHeight(kTriangleLabelPoints);
    const long long dx = static_cast<long long>(t.end.x) - t.start.x;
    const bool ahead = dx >= 0; // the clock moves toward growing x
    const bool up = t.end.y < t.start.y;
    Labels labels(c, st, lh, letter);

    // c·Δt₀ beside the vertical, behind it, at its start just inside the
    // mirror: the way's label may come behind it at the other end.
    const long long wv = c.TextWidth(words.vertical);
    const long long startY = up ? t.start.y - 3 - lh : t.start.y + 3;
    labels.Put(ahead ? t.start.x - kGap - wv : t.start.x + kGap, startY, words.vertical);

    // v·Δt just inside the mirror the pulse is heading for, between the
    // vertical and the leg where it fits there, else behind the vertical;
    // at rest, where there is no leg, on the other side.
    const std::string& way = dx == 0 ? words.noWay : words.way;
    const long long ww = c.TextWidth(way);
    const long long wayY = up ? t.corner.y + 3 : t.corner.y - 3 - lh;
    const long long span = dx < 0 ? -dx : dx;
    const long long height = std::max<long long>(1, std::abs(static_cast<long long>(t.start.y) - t.end.y));
    const long long room = span - (3 + lh) * span / height - kGap - 3; // the leg closes in on the mirror
    long long wayX;
    if (dx == 0)
        wayX = t.corner.x + kGap;
    else if (room >= ww)
        wayX = ahead ? t.corner.x + 3 + (room - ww) / 2 : t.corner.x - 3 - (room - ww) / 2 - ww;
    else
        wayX = ahead ? t.corner.x - kGap - ww : t.corner.x + kGap;

    // c·Δt beside the leg's middle, outside the triangle. At rest the leg is
    // the vertical, and its name goes on the other side, level with c·Δt₀,
    // after v·Δt = 0, which says what matters there.
    const long long wh = c.TextWidth(words.hypotenuse);
    if (dx == 0) {
        labels.Put(wayX, wayY, way);
        labels.Put(t.start.x + kGap, startY, words.hypotenuse);
        return;
    }
    // Where the leg's middle is taken (the pulse's clock and its letter may
    // lie there), a quarter of the way from either end.
    for (const long long quarters : {2, 1, 3}) {
        const long long x = ((4 - quarters) * static_cast<long long>(t.start.x) + quarters * t.end.x) / 4;
        const long long y = ((4 - quarters) * static_cast<long long>(t.start.y) + quarters * t.end.y) / 4;
        if (labels.Put(ahead ? x + kGap : x - kGap - wh, up ? y + kGap : y - kGap - lh, words.hypotenuse))
            break;
    }
    labels.Put(wayX, wayY, way);
}

// The resting pulse's way, named right of its clock: a quarter down; with
// the numbers beside the clock (stacked), above them or below them, or not
// at all where neither has room. Returns the label's right edge (the
// clock's where there is none).
long long LabelRestingWay(Canvas& c, const SceneState& st, std::string_view text)
{
    const long long left = 50 + st.ClockWidth + 4;
    const long long s = st.ClockHeight;
    const long long lh = LineHeight(kTriangleLabelPoints);
    long long y = s + 120 + (s - 40) / 4 - lh / 2;
    if (st.Stacked) {
        const long long middle = s + 100 + s / 2; // the numbers span middle - 24 to middle + 24
        y = s + 123;
        if (y + lh > middle - 26)
            y = middle + 27;
        if (y + lh > 2 * s + 77)
            return left - 4;
    }
    c.TextOut(Saturate(left), Saturate(y), text);
    return left + c.TextWidth(text);
}

struct Area {
    long long left, top, right, bottom;
};

// Where the derivation may go, best first: right of the dials above the time
// difference and below it, the band between the moving clock and the dials
// right of the caption over them, or left of the dials; stacked, right of
// the resting clock above its numbers and below them. `observedRight` is
// where the caption over the dials ends at most.
std::array<Area, 4> DerivationAreas(const SceneState& st, long long restingLabelRight, long long observedRight)
{
    const long long s = st.ClockHeight;
    const long long d = st.DialSize;
    const long long hw = st.CenterX;
    const long long w = 2 * hw;
    if (st.Stacked) {
        const long long middle = s + 100 + s / 2;
        const long long left = std::max(NumbersLeft(st), restingLabelRight + kEdge);
        return {{{left, s + 100, w - kEdge, middle - 28}, {left, middle + 28, w - kEdge, 2 * s + 106}, {}, {}}};
    }
    const long long h = 2 * s + 150;
    const long long right = hw + 40 + d + 1 + kEdge; // of the moving dial
    return {{{right, s + 56, w - kEdge, Round(1.5 * static_cast<double>(s) + 100) - 4},
             {right, Round(1.5 * static_cast<double>(s) + 125) + LineHeight(kSceneFontPoints) + 4, w - kEdge,
              h - kEdge},
             {observedRight + kEdge, s + 56, w - kEdge, s + 108},
             {restingLabelRight + kEdge, s + 100, hw - d - 40 - kEdge, 2 * s + 100}}};
}

void DrawDerivation(Canvas& c, const SceneState& st, const Captions& words, long long restingLabelRight)
{
    const std::string result = DerivationResult(st, words.triangle, words.point);
    const std::array<std::string_view, 3> lines{words.triangle.pythagoras, words.triangle.solved, result};
    // The caption over the dials is centred on hw, at most in the scene's size.
    c.SetFontSize(kSceneFontPoints);
    const long long observedRight = st.CenterX + c.TextWidth(words.observedTime) / 2 + 1;
    const std::array<Area, 4> areas = DerivationAreas(st, restingLabelRight, observedRight);
    for (int points = kSceneFontPoints; points >= kLeastDerivationPoints; --points) {
        c.SetFontSize(points);
        long long width = 0;
        for (std::string_view line : lines)
            width = std::max<long long>(width, c.TextWidth(line));
        const long long lh = LineHeight(points);
        for (const Area& a : areas) {
            if (a.right - a.left < width || a.bottom - a.top < 3 * lh)
                continue;
            const long long left = a.left + (a.right - a.left - width) / 2;
            long long top = a.top + (a.bottom - a.top - 3 * lh) / 2;
            for (std::string_view line : lines) {
                c.TextOut(Saturate(left), Saturate(top), line);
                top += lh;
            }
            return;
        }
    }
}

// `pattern` with %1 and %2 replaced by `first` and `second`.
std::string FillTwo(std::string_view pattern, std::string_view first, std::string_view second)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

TriangleCorners LegTriangle(const SceneState& st)
{
    return Seen(st, ModelLeg(st));
}

std::string DerivationResult(const SceneState& st, const TriangleWords& words, std::string_view point)
{
    const std::string factor = FormatNumber(st.Dilatation, 1, 3, point);
    return FillTwo(words.result, factor, factor);
}

void DrawTriangle(Canvas& c, const SceneState& st, const Captions& words, const TextPlace& letter)
{
    const TriangleCorners model = ModelLeg(st);
    const TriangleCorners t = Seen(st, model);
    c.SetPenColor(kTriangleColor);
    DrawLine(c, t.start, t.corner);
    if (t.end.x != t.start.x) {
        DrawLine(c, t.start, t.end);
        DrawLine(c, t.corner, t.end);
    }
    c.SetPenColor(canvas::clBlack);

    c.SetTextColor(kTriangleColor);
    c.SetBrushStyle(canvas::BrushStyle::Clear);
    c.SetFontSize(kTriangleLabelPoints);
    c.SetFigure(kTriangleLabel);
    LabelLeg(c, st, model, words.triangle, letter);

    c.SetFigure(kTriangleText);
    const long long restingRight = LabelRestingWay(c, st, words.triangle.vertical);
    DrawDerivation(c, st, words, restingRight);
    c.SetFigure(kNoFigure);
    c.SetTextColor(canvas::clWindowText);
    c.SetFontSize(kSceneFontPoints);
}

} // namespace scene
