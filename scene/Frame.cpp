#include "Frame.h"

#include "Figures.h"
#include "NumberText.h"
#include "Rounding.h"

namespace scene {

namespace {

using canvas::Canvas;

// Start of a text of width TW centred on `centre`: centre - TW div 2.
int Centred(Canvas& c, long long centre, std::string_view text)
{
    return Saturate(centre - Div2(c.TextWidth(text)));
}

// The zigzag the moving pulse has traced: one leg per completed crossing
// between the inner mirror faces (y = 70 and y = s + 30), then the last
// leg to the pulse's current position.
//
// Heights alternate, so a leg whose x ends equal those of the leg two before
// is the very same line and would only set the same pixels again. Such legs
// are skipped (the position is caught up with a MoveTo): at tiny speeds or
// spans, or after a long run in a low window, thousands of legs share a
// column, and the frame's cost stays bounded by the picture, not by time.
void DrawPath(Canvas& c, const SceneState& st)
{
    const long long s = st.ClockHeight;
    const int bottom = Saturate(s + 30);
    const double step = st.Speed * st.LightSpan;

    c.SetPenColor(canvas::clBlue);
    c.MoveTo(90, bottom);
    int x[3] = {90, 90, 90}; // x of the points h - 1, h - 2, h - 3
    bool behind = false;     // the pen position lags after skipped legs
    for (int h = 1; h <= st.MovingCrossings; ++h) {
        const int xh = Round(step * h + 90);
        const int yh = h % 2 != 0 ? 70 : bottom;
        if (h >= 3 && x[0] == x[2] && xh == x[1]) {
            behind = true;
        } else {
            if (behind)
                c.MoveTo(x[0], h % 2 != 0 ? bottom : 70);
            behind = false;
            c.LineTo(xh, yh);
        }
        x[2] = x[1];
        x[1] = x[0];
        x[0] = xh;
    }
    if (behind)
        c.MoveTo(x[0], st.MovingCrossings % 2 != 0 ? 70 : bottom);

    const double travel = static_cast<double>(s - 55) * st.MovingFraction;
    const double yEnd = st.MovingCrossings % 2 != 0 ? travel + 70 : static_cast<double>(s + 15) - travel;
    c.LineTo(Round(st.Drift + 90), Round(yEnd + 8));
    c.SetPenColor(canvas::clBlack);
}

// The grey double arrows inside both clocks, 55 px right of each clock's left edge.
void DrawArrows(Canvas& c, const SceneState& st)
{
    const long long s = st.ClockHeight;
    const int xa = Round(st.Drift + 105);
    c.SetPenColor(canvas::clGray);
    DrawArrow(c, xa, 70, xa, Saturate(s + 30));
    DrawArrow(c, xa, Saturate(s + 30), xa, 70);
    DrawArrow(c, 105, Saturate(2 * s + 80), 105, Saturate(s + 120));
    DrawArrow(c, 105, Saturate(s + 120), 105, Saturate(2 * s + 80));
}

void DrawCaptions(Canvas& c, const SceneState& st)
{
    const long long s = st.ClockHeight;
    const long long hw = st.CenterX;
    c.TextOut(50, 20, "Bewegte Uhr");
    c.TextOut(50, Saturate(s + 70), "Ruhende Uhr");
    c.TextOut(Centred(c, hw, "Beobachtete Zeit"), Saturate(s + 70), "Beobachtete Zeit");
}

void DrawDials(Canvas& c, const SceneState& st)
{
    const long long s = st.ClockHeight;
    const long long hw = st.CenterX;
    DrawDial(c, Saturate(hw - s - 40), Saturate(s + 110), st.ClockHeight, st.RestDial);
    DrawDial(c, Saturate(hw + 40), Saturate(s + 110), st.ClockHeight, st.MovingDial);

    const long long half = Div2(st.ClockHeight);
    c.TextOut(Centred(c, hw - half - 40, "ruhend"), Saturate(2 * s + 30), "ruhend");
    c.TextOut(Centred(c, hw + half + 40, "bewegt"), Saturate(2 * s + 30), "bewegt");
}

void DrawNumbers(Canvas& c, const SceneState& st, std::string_view separator)
{
    const long long s = st.ClockHeight;
    const long long hw = st.CenterX;
    c.TextOut(Centred(c, hw, "Dilatation"), Saturate(2 * s + 70), "Dilatation");
    const std::string factor = FormatNumber(st.Dilatation, 1, 3);
    c.TextOut(Centred(c, hw, factor), Saturate(2 * s + 95), factor);

    const long long diffX = hw + s + 150;
    c.TextOut(Centred(c, diffX, "Zeitdifferenz"), Round(1.5 * static_cast<double>(s) + 100), "Zeitdifferenz");
    const std::string difference = FormatDifference(st.TimeDifference, separator);
    c.TextOut(Centred(c, diffX, difference), Round(1.5 * static_cast<double>(s) + 125), difference);
}

} // namespace

void ComposeFrame(Canvas& c, const SceneState& st, const canvas::Image& pulse, std::string_view separator)
{
    const long long s = st.ClockHeight;
    DrawLightClock(c, 50, Saturate(s + 100), st.ClockHeight, st.RestCrossings, st.RestFraction, pulse);
    if (st.PathShown)
        DrawPath(c, st);
    DrawLightClock(c, Round(st.Drift + 50), 50, st.ClockHeight, st.MovingCrossings, st.MovingFraction, pulse);
    DrawArrows(c, st);

    c.SetPenColor(canvas::clBlack);
    c.SetFontName(kSceneFontName);
    c.SetFontSize(kSceneFontPoints);
    c.SetBrushStyle(canvas::BrushStyle::Clear);
    DrawCaptions(c, st);
    DrawDials(c, st);
    DrawNumbers(c, st, separator);
}

std::string TimeLabel(const SceneState& st)
{
    return "Zeit: " + FormatNumber(st.RestSeconds, 1, 2) + " s";
}

} // namespace scene
