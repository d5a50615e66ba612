#include "Figures.h"

#include "NumberText.h"
#include "Rounding.h"

#include <array>
#include <cmath>
#include <numbers>

namespace scene {

namespace {

using canvas::Point;

constexpr double kPi = std::numbers::pi;

// Offsets from caller-supplied coordinates are added in 64 bits and pinned to
// the int range, so a figure placed near INT_MAX clips instead of wrapping.
int At(long long base, long long offset) { return Saturate(base + offset); }

// Top edge of the pulse. Odd crossings run downward from one pixel below
// the upper mirror, even ones upward from one pixel above the lower mirror;
// both travel s - 52 pixels, so the pulse ends a few pixels inside the far
// mirror, which covers it.
double PulseTop(int Y, int s, int n, double f)
{
    const double travel = (static_cast<double>(s) - 52.0) * f;
    if (n % 2 != 0)
        return travel + (static_cast<double>(Y) + 21.0);
    return (static_cast<double>(Y) + static_cast<double>(s) - 36.0) - travel;
}

// Corner of the arrow head at angle a, 14 pixels back from the tip. Each
// offset is rounded before its sign flips, which keeps the head symmetric
// for arrows that point to the left.
Point HeadCorner(int X1, int X2, int Y2, double a)
{
    int dx = Round(14.0 * std::cos(a));
    int dy = Round(14.0 * std::sin(a));
    if (X1 > X2) {
        dx = -dx; // both within [-14, 14]
        dy = -dy;
    }
    return {At(X2, dx), At(Y2, -dy)};
}

// Angle of the shaft as seen from the tip, with y pointing up; for arrows
// to the left it is off by pi, which HeadCorner undoes by negating.
double ShaftAngle(int X1, int Y1, int X2, int Y2)
{
    if (X2 == X1)
        return Y2 < Y1 ? -kPi / 2 : kPi / 2;
    const double dy = static_cast<double>(Y2) - static_cast<double>(Y1);
    const double dx = static_cast<double>(X2) - static_cast<double>(X1);
    return kPi - std::atan(dy / dx);
}

// Point at angle a on the circle of radius r around (cx, cy); the sums are
// rounded half to even, so an odd diameter puts some ends on the even
// neighbour of an exact half.
Point OnCircle(double r, double a, int cx, int cy)
{
    return {Round(r * std::cos(a) + cx), Round(r * std::sin(a) + cy)};
}

void DrawTicks(canvas::Canvas& canvas, double R, int cx, int cy)
{
    for (int i = 1; i <= 36; ++i) {
        const double a = 2.0 * i * kPi / 36.0;
        const Point outer = OnCircle(R, a, cx, cy);
        const Point inner = OnCircle(R - 20.0, a, cx, cy);
        canvas.MoveTo(outer.x, outer.y);
        canvas.LineTo(inner.x, inner.y);
    }
}

} // namespace

void DrawLightClock(canvas::Canvas& canvas, int X, int Y, int s, int n, double f, const canvas::Image& pulse,
                    int width)
{
    // The pulse (16 pixels wide) in the middle, the walls 10 pixels in.
    const int w = width;
    canvas.Draw(At(X, w / 2 - 8), Round(PulseTop(Y, s, n, f)), pulse);
    canvas.SetBrushColor(canvas::clAqua);
    const long long bottom = static_cast<long long>(Y) + s;
    canvas.SetFigure(kMirror);
    canvas.Rectangle(X, Y, At(X, w), At(Y, 20));
    canvas.Rectangle(X, At(bottom, -20), At(X, w), At(bottom, 0));
    canvas.SetFigure(kNoFigure);
    canvas.MoveTo(At(X, 10), At(Y, 20));
    canvas.LineTo(At(X, 10), At(bottom, -20));
    canvas.MoveTo(At(X, w - 10), At(Y, 20));
    canvas.LineTo(At(X, w - 10), At(bottom, -20));
}

void DrawArrow(canvas::Canvas& canvas, int X1, int Y1, int X2, int Y2)
{
    canvas.MoveTo(X1, Y1);
    canvas.LineTo(X2, Y2);
    if (X2 == X1 && Y2 == Y1)
        return;

    // Half-angle of the head (about 15.15 degrees) and its length.
    constexpr double K = 0.264346095279206;
    const double phi = ShaftAngle(X1, Y1, X2, Y2);
    const std::array<Point, 3> head{HeadCorner(X1, X2, Y2, phi - K), Point{X2, Y2}, HeadCorner(X1, X2, Y2, phi + K)};

    canvas.SetBrushColor(canvas.PenColor());
    canvas.Polygon(head);
    canvas.SetBrushStyle(canvas::BrushStyle::Clear);
}

void DrawDial(canvas::Canvas& canvas, int X, int Y, int s, double x)
{
    canvas.SetPenColor(canvas::clGreen);
    canvas.SetFigure(kDial);
    canvas.Ellipse(X, Y, At(X, s + 1LL), At(Y, s + 1LL));
    canvas.SetFigure(kNoFigure);

    // The centre is on whole pixels (s div 2) while the radius keeps the half
    // pixel of an odd diameter.
    const int h = Div2(s);
    const int cx = At(X, h);
    const int cy = At(Y, h);
    const double R = s / 2.0;
    DrawTicks(canvas, R, cx, cy);

    canvas.SetPenColor(canvas::clBlack);
    canvas.MoveTo(cx, cy);
    const Point hand = OnCircle(R, x * 2.0 * kPi / 36.0 - kPi / 2.0, cx, cy);
    canvas.LineTo(hand.x, hand.y);

    canvas.SetBrushColor(canvas::clLime);
    canvas.SetFigure(kHub);
    canvas.Ellipse(At(cx, -5), At(cy, -5), At(cx, 6), At(cy, 6));
    canvas.SetBrushStyle(canvas::BrushStyle::Clear);

    // The reading is the hand's angle in degrees, never reduced modulo 360.
    const std::string reading = FormatNumber(10.0 * x, 1, 0);
    canvas.SetFigure(kNumber);
    canvas.TextOut(At(cx, -static_cast<long long>(Div2(canvas.TextWidth(reading)))), At(Y, 50), reading);
    canvas.SetFigure(kNoFigure);
}

} // namespace scene
