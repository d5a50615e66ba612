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

// Point h of the zigzag, after h crossings (as the path draws it).
Point ZigzagPoint(const SceneState& st, long long h)
{
    const double step = st.TimeFactor > 0 ? st.Speed * st.LightSpan / st.TimeFactor : 0.0;
    const int x = h <= 0 ? 90 : Round(step * static_cast<double>(h) + 90);
    const int y = h % 2 != 0 ? 70 : Saturate(static_cast<long long>(st.ClockHeight) + 30);
    return {x, y};
}

// `text` with its top-left corner at (x, y), kept within the picture's width.
void PutText(Canvas& c, const SceneState& st, long long x, long long y, std::string_view text)
{
    const long long w = c.TextWidth(text);
    const long long right = 2LL * st.CenterX - kEdge - w;
    c.TextOut(Saturate(std::max(kEdge, std::min(x, right))), Saturate(y), text);
}

void DrawLine(Canvas& c, Point from, Point to)
{
    c.MoveTo(from.x, from.y);
    c.LineTo(to.x, to.y);
}

// The labels of the moving pulse's triangle: each beside its line, on the
// side away from the triangle's inside where there is one.
void LabelLeg(Canvas& c, const SceneState& st, const TriangleCorners& t, const TriangleWords& words)
{
    const long long lh = LineHeight(kTriangleLabelPoints);
    const long long dx = static_cast<long long>(t.end.x) - t.start.x;
    const bool ahead = dx >= 0; // the clock moves toward growing x
    const bool up = t.end.y < t.start.y;
    const long long midY = (static_cast<long long>(t.start.y) + t.end.y) / 2;

    // c·Δt₀ beside the vertical, behind it.
    const long long wv = c.TextWidth(words.vertical);
    PutText(c, st, ahead ? t.start.x - kGap - wv : t.start.x + kGap, midY - lh / 2, words.vertical);

    // c·Δt beside the leg's middle, outside the triangle; at rest the leg is
    // the vertical, and its name goes on the other side.
    const long long wh = c.TextWidth(words.hypotenuse);
    if (dx == 0) {
        PutText(c, st, t.start.x + kGap, midY - lh / 2, words.hypotenuse);
    } else {
        const long long midX = (static_cast<long long>(t.start.x) + t.end.x) / 2;
        PutText(c, st, ahead ? midX + kGap : midX - kGap - wh, up ? midY + kGap : midY - kGap - lh,
                words.hypotenuse);
    }

    // v·Δt just inside the mirror the pulse is heading for, between the
    // vertical and the leg where it fits there, else behind the vertical.
    const std::string& way = dx == 0 ? words.noWay : words.way;
    const long long ww = c.TextWidth(way);
    const long long y = up ? t.corner.y + 3 : t.corner.y - 3 - lh;
    const long long span = dx < 0 ? -dx : dx;
    const long long height = std::max<long long>(1, std::abs(static_cast<long long>(t.start.y) - t.end.y));
    const long long room = span - (3 + lh) * span / height - kGap - 3; // the leg closes in on the mirror
    long long x;
    if (room >= ww)
        x = ahead ? t.corner.x + 3 + (room - ww) / 2 : t.corner.x - 3 - (room - ww) / 2 - ww;
    else
        x = ahead ? t.corner.x - kGap - ww : t.corner.x + kGap;
    PutText(c, st, x, y, way);
}

struct Area {
    long long left, top, right, bottom;
};

// Where the derivation may go, best first: right of the dials above the time
// difference and below it, or left of the dials; stacked, right of the
// resting clock above its numbers and below them.
std::array<Area, 3> DerivationAreas(const SceneState& st, long long restingLabelRight)
{
    const long long s = st.ClockHeight;
    const long long d = st.DialSize;
    const long long hw = st.CenterX;
    const long long w = 2 * hw;
    if (st.Stacked) {
        const long long middle = s + 100 + s / 2;
        return {{{restingLabelRight + kEdge, s + 100, w - kEdge, middle - 28},
                 {140, middle + 28, w - kEdge, 2 * s + 106},
                 {0, 0, 0, 0}}};
    }
    const long long h = 2 * s + 150;
    const long long right = hw + 40 + d + 1 + kEdge; // of the moving dial
    return {{{right, s + 56, w - kEdge, Round(1.5 * static_cast<double>(s) + 100) - 4},
             {right, Round(1.5 * static_cast<double>(s) + 125) + LineHeight(kSceneFontPoints) + 4, w - kEdge,
              h - kEdge},
             {restingLabelRight + kEdge, s + 100, hw - d - 40 - kEdge, 2 * s + 100}}};
}

void DrawDerivation(Canvas& c, const SceneState& st, const Captions& words, long long restingLabelRight)
{
    const std::string result = DerivationResult(st, words.triangle, words.point);
    const std::array<std::string_view, 3> lines{words.triangle.pythagoras, words.triangle.solved, result};
    const std::array<Area, 3> areas = DerivationAreas(st, restingLabelRight);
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
    const long long leg = st.MovingCrossings; // completed crossings; the current one is the next
    const Point start = ZigzagPoint(st, leg);
    const Point end = ZigzagPoint(st, leg + 1);
    return {start, {start.x, end.y}, end};
}

std::string DerivationResult(const SceneState& st, const TriangleWords& words, std::string_view point)
{
    const std::string factor = FormatNumber(st.Dilatation, 1, 3, point);
    return FillTwo(words.result, factor, factor);
}

void DrawTriangle(Canvas& c, const SceneState& st, const Captions& words)
{
    const TriangleCorners t = LegTriangle(st);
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
    LabelLeg(c, st, t, words.triangle);

    // The resting pulse's way, right of its clock, a quarter down.
    c.SetFigure(kTriangleText);
    const long long s = st.ClockHeight;
    const long long restingY = s + 120 + (s - 40) / 4 - LineHeight(kTriangleLabelPoints) / 2;
    c.TextOut(134, Saturate(restingY), words.triangle.vertical);
    const long long restingRight = 134LL + c.TextWidth(words.triangle.vertical);

    DrawDerivation(c, st, words, restingRight);
    c.SetFigure(kNoFigure);
    c.SetTextColor(canvas::clWindowText);
    c.SetFontSize(kSceneFontPoints);
}

} // namespace scene
