#include "Frame.h"

#include "Figures.h"
#include "NumberText.h"
#include "Rounding.h"
#include "Triangle.h"

#include <cmath>

namespace scene {

namespace {

using canvas::Canvas;

// Start of a text of width TW centred on `centre`: centre - TW div 2.
int Centred(Canvas& c, long long centre, std::string_view text)
{
    return Saturate(centre - Div2(c.TextWidth(text)));
}

// Where a clock drawn at x = left has its centre line, on which its pulse
// and the zigzag run: 90 for the resting clock of 80 pixels.
long long CentreOfClock(long long left, const SceneState& st) { return left + st.ClockWidth / 2; }

// The zigzag the moving pulse has traced: one leg per completed crossing
// between the inner mirror faces (y = 70 and y = s + 30), then the last
// leg to the pulse's current position.
//
// The number of crossings grows with the scene time, but the work must stay
// bounded by the picture. Two rules keep it so, and both leave the pixels
// exactly as if every leg were drawn:
//  - The points' x, round(step * h + x0) with x0 = 90 for clocks 80 pixels
//    wide, never turn back, so once the path
//    has left the picture sideways it does not return. Legs with both ends
//    beyond the same side edge set no pixel and are not visited at all (in a
//    low window, where the span is negative, the path runs off to the left
//    and never restarts the scene time).
//  - Heights alternate, so a leg whose x ends equal those of the leg two
//    before is the very same line and would only set the same pixels again.
//    Such legs are skipped (the position is caught up with a MoveTo), and a
//    run of them within one column is stepped over in one go: at tiny speeds
//    or spans thousands of legs share a column.
class PathDrawer {
public:
    PathDrawer(Canvas& c, const SceneState& st)
        : c_(c), st_(st), zigzag_(st), step_(zigzag_.LegWidth()),
          bottom_(Saturate(static_cast<long long>(st.ClockHeight) + 30)), crossings_(st.MovingCrossings),
          start_(zigzag_.StartX()), rightEdge_(2.0 * st.CenterX + 1)
    {
    }

    void Draw()
    {
        MoveTo(start_, bottom_);
        if (crossings_ >= 1)
            DrawLegs(FirstVisibleLeg(), LastVisibleLeg());
        const double s = st_.ClockHeight;
        const double travel = (s - 55) * st_.MovingFraction;
        const double yEnd = crossings_ % 2 != 0 ? travel + 70 : (s + 15) - travel;
        LineTo(Round(st_.Drift + start_), Round(yEnd + 8));
    }

private:
    // The path is worked out as the resting observer sees it and drawn as
    // the picture's frame shows it: seen from the moving clock, mirrored.
    // The mirror keeps columns apart and equal, so the rules above hold.
    void MoveTo(int x, int y) { c_.MoveTo(SeenX(st_, x), y); }
    void LineTo(int x, int y) { c_.LineTo(SeenX(st_, x), y); }

    int X(int h) const { return zigzag_.X(h); }
    int Y(int h) const { return zigzag_.Y(h); }

    // A bound on legs, as a double, pinned to [lo, hi] before it becomes an int.
    static int Pin(double leg, int lo, int hi)
    {
        return !(leg >= lo) ? lo : leg > hi ? hi : static_cast<int>(leg);
    }

    // Before it, a path running left from beyond the right edge is still
    // right of the picture.
    int FirstVisibleLeg() const
    {
        if (!(step_ < 0))
            return 1;
        return Pin(std::ceil((start_ - 0.5 - rightEdge_) / -step_) - 2, 1, crossings_);
    }

    // After it, the path has left the picture for good.
    int LastVisibleLeg() const
    {
        if (step_ > 0)
            return Pin(std::floor((rightEdge_ - (start_ - 0.5)) / step_) + 3, 1, crossings_);
        if (step_ < 0)
            return Pin(std::floor((start_ + 0.5) / -step_) + 3, 1, crossings_);
        return crossings_;
    }

    void DrawLegs(int first, int last)
    {
        // x of the points h - 1, h - 2, h - 3
        int x[3] = {X(first - 1), X(first - 2), X(first - 3)};
        bool behind = first > 1; // the pen position lags after skipped legs
        for (int h = first; h <= last; ++h) {
            const int xh = X(h);
            if (h >= 3 && x[0] == x[2] && xh == x[1]) {
                behind = true;
            } else {
                if (behind)
                    MoveTo(x[0], Y(h - 1));
                behind = false;
                LineTo(xh, Y(h));
            }
            x[2] = x[1];
            x[1] = x[0];
            x[0] = xh;
            if (h >= 2 && x[0] == x[1] && x[1] == x[2]) {
                const int end = EndOfColumn(h, last, xh);
                behind = behind || end > h;
                h = end;
            }
        }
        if (behind || last < crossings_)
            MoveTo(X(crossings_), Y(crossings_));
    }

    // The last leg up to `last` that still ends in column `column`, where
    // point h does: a binary search, since x never turns back.
    int EndOfColumn(int h, int last, int column) const
    {
        while (h < last) {
            const int mid = h + (last - h + 1) / 2;
            if (X(mid) == column)
                h = mid;
            else
                last = mid - 1;
        }
        return h;
    }

    Canvas& c_;
    const SceneState& st_;
    Zigzag zigzag_;
    double step_;
    int bottom_;
    int crossings_;
    int start_; // x of the path's first point
    // The picture is at most 2 hw + 1 pixels wide. A point's x is within half
    // a pixel of step * h + 90; the leg bounds keep two legs of margin on top.
    double rightEdge_;
};

void DrawPath(Canvas& c, const SceneState& st)
{
    c.SetPenColor(canvas::clBlue);
    PathDrawer(c, st).Draw();
    c.SetPenColor(canvas::clBlack);
}

// How far right of a clock's left edge its arrow runs: 55 pixels in a clock
// 80 wide, between the pulse and the right wall; 38 in the narrowest.
long long ArrowOffset(const SceneState& st)
{
    const long long w = st.ClockWidth;
    return w / 2 + 12 + 3 * (w - 52) / 28;
}

// The grey double arrows inside both clocks, between the pulse and the right wall.
void DrawArrows(Canvas& c, const SceneState& st)
{
    const long long s = st.ClockHeight;
    // The same offset from the clock's left edge in either frame: the clock
    // itself is not mirrored, only its motion.
    const long long offset = ArrowOffset(st);
    const int xa = st.MovingFrame ? Saturate(static_cast<long long>(MovingClockLeft(st)) + offset)
                                  : Round(st.Drift + static_cast<double>(50 + offset));
    const int xr = Saturate(50 + offset);
    c.SetPenColor(canvas::clGray);
    DrawArrow(c, xa, 70, xa, Saturate(s + 30));
    DrawArrow(c, xa, Saturate(s + 30), xa, 70);
    DrawArrow(c, xr, Saturate(2 * s + 80), xr, Saturate(s + 120));
    DrawArrow(c, xr, Saturate(s + 120), xr, Saturate(2 * s + 80));
}

// A clock's letter is centred between its left rail (10 pixels in) and the
// pulse's column (from the middle less 8): 21 in a clock 80 wide.
long long LetterCentre(const SceneState& st) { return (11 + st.ClockWidth / 2 - 8) / 2; }
// The letter's top in a clock whose upper mirror is at `top`.
long long LetterTop(const SceneState& st, long long top) { return top + Div2(st.ClockHeight) - 12; }

// The dials' top: beside the resting clock, or stacked below it.
long long DialsTop(const SceneState& st)
{
    const long long s = st.ClockHeight;
    return st.Stacked ? 2 * s + 140 : s + 110;
}

// The words and the size each is set in.
struct Words {
    const Captions& text;
    const CaptionSizes& sizes;
};

// Caption `which` with its top-left corner at (x, y), in its own size; the
// scene's size is set again after it.
void PutCaption(Canvas& c, const Words& words, Caption which, int x, int y)
{
    c.SetFontSize(words.sizes[which]);
    c.SetFigure(FigureOf(which));
    c.TextOut(x, y, TextOf(words.text, which));
    c.SetFigure(kNoFigure);
    c.SetFontSize(kSceneFontPoints);
}

// Caption `which` centred on `centre`, measured in its own size.
void CentreCaption(Canvas& c, const Words& words, Caption which, long long centre, int y)
{
    c.SetFontSize(words.sizes[which]);
    PutCaption(c, words, which, Centred(c, centre, TextOf(words.text, which)), y);
}

void CentreNumber(Canvas& c, long long centre, int y, std::string_view number)
{
    c.SetFigure(kNumber);
    c.TextOut(Centred(c, centre, number), y, number);
    c.SetFigure(kNoFigure);
}

void DrawCaptions(Canvas& c, const SceneState& st, const Words& words)
{
    const long long s = st.ClockHeight;
    const long long hw = st.CenterX;
    PutCaption(c, words, Caption::MovingClock, 50, 20);
    PutCaption(c, words, Caption::RestingClock, 50, Saturate(s + 70));
    // Over the dials: level with the resting clock's caption, or stacked
    // between the resting clock and the dials.
    const long long observed = st.Stacked ? DialsTop(st) - 30 : s + 70;
    CentreCaption(c, words, Caption::ObservedTime, hw, Saturate(observed));
}

// Each clock's letter, where the words have one: inside the clock, between
// its left rail and the pulse's column, halfway down.
void DrawLetters(Canvas& c, const SceneState& st, const Words& words)
{
    const long long s = st.ClockHeight;
    const auto letter = [&](Caption which, long long left, long long top) {
        if (!TextOf(words.text, which).empty())
            CentreCaption(c, words, which, left + LetterCentre(st), Saturate(LetterTop(st, top)));
    };
    letter(Caption::MovingLetter, MovingClockLeft(st), 50);
    letter(Caption::RestingLetter, 50, s + 100);
}

void DrawDials(Canvas& c, const SceneState& st, const Words& words)
{
    const long long d = st.DialSize;
    const long long hw = st.CenterX;
    const long long top = DialsTop(st);
    DrawDial(c, Saturate(hw - d - 40), Saturate(top), st.DialSize, st.RestDial);
    DrawDial(c, Saturate(hw + 40), Saturate(top), st.DialSize, st.MovingDial);

    const long long half = Div2(st.DialSize);
    // Below the hub: 80 pixels above the dial's bottom beside the resting
    // clock; two thirds down the smaller stacked dials, which keeps the
    // caption clear of the hub and inside the ticks.
    const long long captionY = st.Stacked ? top + 2 * d / 3 : top + d - 80;
    CentreCaption(c, words, Caption::AtRest, hw - half - 40, Saturate(captionY));
    CentreCaption(c, words, Caption::Moving, hw + half + 40, Saturate(captionY));
}

void DrawNumbers(Canvas& c, const SceneState& st, const Words& words, std::string_view separator)
{
    const long long s = st.ClockHeight;
    const long long d = st.DialSize;
    const long long hw = st.CenterX;
    const std::string factor = FormatNumber(st.Dilatation, 1, 3, words.text.point);
    if (!st.Stacked) {
        const long long bottom = DialsTop(st) + d; // of the dials
        CentreCaption(c, words, Caption::Dilatation, hw, Saturate(bottom - 40));
        CentreNumber(c, hw, Saturate(bottom - 15), factor);
    }

    // Right of the dials; or, with the dials below the resting clock, in
    // two columns right of that clock, halfway down it.
    const std::string difference = FormatDifference(st.TimeDifference, separator);
    if (st.Stacked) {
        const long long left = NumbersLeft(st);
        const long long span = 2 * hw - left;
        const long long middle = s + 100 + Div2(st.ClockHeight);
        CentreCaption(c, words, Caption::Dilatation, left + span / 4, Saturate(middle - 24));
        CentreNumber(c, left + span / 4, Saturate(middle + 1), factor);
        CentreCaption(c, words, Caption::TimeDifference, left + 3 * span / 4, Saturate(middle - 24));
        CentreNumber(c, left + 3 * span / 4, Saturate(middle + 1), difference);
        return;
    }
    const long long diffX = hw + s + 150;
    CentreCaption(c, words, Caption::TimeDifference, diffX, Round(1.5 * static_cast<double>(s) + 100));
    CentreNumber(c, diffX, Round(1.5 * static_cast<double>(s) + 125), difference);
}

} // namespace

Zigzag::Zigzag(const SceneState& st)
    : step_(st.TimeFactor > 0 ? st.Speed * st.LightSpan / st.TimeFactor : 0.0),
      start_(static_cast<int>(CentreOfClock(50, st))), bottom_(Saturate(static_cast<long long>(st.ClockHeight) + 30))
{
}

long long NumbersLeft(const SceneState& st) { return 50 + st.ClockWidth + 10; }

TextPlace MovingLetterPlace(canvas::Canvas& c, const SceneState& st, const Captions& captions, const CaptionSizes& sizes)
{
    const std::string_view text = TextOf(captions, Caption::MovingLetter);
    if (text.empty())
        return {};
    c.SetFontSize(sizes[Caption::MovingLetter]);
    const long long width = c.TextWidth(text);
    const long long left = MovingClockLeft(st) + LetterCentre(st) - Div2(Saturate(width));
    return {left, LetterTop(st, 50), left + width, sizes[Caption::MovingLetter]};
}

void ComposeFrame(Canvas& c, const SceneState& st, const canvas::Image& pulse, const Captions& captions,
                  std::string_view separator, const CaptionSizes& sizes, bool triangle)
{
    const long long s = st.ClockHeight;
    DrawLightClock(c, 50, Saturate(s + 100), st.ClockHeight, st.RestCrossings, st.RestFraction, pulse, st.ClockWidth);
    if (st.PathShown)
        DrawPath(c, st);
    DrawLightClock(c, MovingClockLeft(st), 50, st.ClockHeight, st.MovingCrossings, st.MovingFraction, pulse,
                   st.ClockWidth);
    DrawArrows(c, st);

    c.SetPenColor(canvas::clBlack);
    c.SetFontName(kSceneFontName);
    c.SetFontSize(kSceneFontPoints);
    c.SetBrushStyle(canvas::BrushStyle::Clear);
    const Words words{captions, sizes};
    DrawCaptions(c, st, words);
    DrawLetters(c, st, words);
    DrawDials(c, st, words);
    DrawNumbers(c, st, words, separator);
    if (triangle)
        DrawTriangle(c, st, captions, MovingLetterPlace(c, st, captions, sizes));
}

} // namespace scene
