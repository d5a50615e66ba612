/*
 * Pins down the exact output of three drawing functions, for a light clock, an arrow and a dial,
 * by running them against a recording canvas instead of a screen. The canvas keeps an ordered list
 * of operations, and each entry carries its text form together with the pen, brush and font in
 * force when it was drawn. Tests compare the texts, which fixes both coordinates and drawing
 * order, then look at single entries by index for colours, and finally at the pen or brush state
 * the function leaves behind. Further tests use extreme integers, NaN and infinity, where
 * coordinates must pin to the int range rather than wrap.
 */
#include "Figures.h"

#include "Image.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using canvas::BrushStyle;
using canvas::RecordingCanvas;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The argument is evaluated as int before it widens to long long, so callers here only subtract
// from kMax and add to kMin.
std::string Str(long long v) { return std::to_string(v); }

// ---------------------------------------------------------------- light clock

TEST(LightClockTest, RestingClockAtDesignSize)
{
    RecordingCanvas c;
    const canvas::Image pulse(15, 15);
    // With n = 0 and f = 0 the pulse rests at the bottom: x = 50 + 32 = 82 and top = 332 + 232 -
    // 36 = 528. Being 15 pixels high it ends at 543, one pixel short of the lower mirror's edge at
    // 544.
    scene::DrawLightClock(c, 50, 332, 232, 0, 0.0, pulse);

    const std::vector<std::string> expected{
        "Draw(82,528)",
        "Rectangle(50,332,130,352)",
        "Rectangle(50,544,130,564)",
        "MoveTo(60,352)",
        "LineTo(60,544)",
        "MoveTo(120,352)",
        "LineTo(120,544)",
    };
    // A fatal check, because the lines after it index into the list.
    ASSERT_EQ(c.Texts(), expected);
    // Compares addresses, so the picture has to be a named object here and not a temporary as in
    // the other tests.
    EXPECT_EQ(c.Ops()[0].picture, &pulse);
    for (const auto& op : c.Ops())
        EXPECT_EQ(op.pen, canvas::clBlack) << op.Text();
    // The pulse goes down first, the aqua mirrors over it.
    EXPECT_EQ(c.Ops()[1].brush, canvas::clAqua);
    EXPECT_EQ(c.Ops()[1].brushStyle, BrushStyle::Solid);
    EXPECT_EQ(c.BrushColor(), canvas::clAqua);
    EXPECT_EQ(c.GetBrushStyle(), BrushStyle::Solid);
}

// The caller's Clear brush must not carry over into the mirrors, which would then lose their fill.
TEST(LightClockTest, ClearBrushComesBackSolidAqua)
{
    RecordingCanvas c;
    c.SetBrushStyle(BrushStyle::Clear);
    scene::DrawLightClock(c, 0, 0, 100, 1, 0.5, canvas::Image(15, 15));
    EXPECT_EQ(c.Ops()[1].brushStyle, BrushStyle::Solid);
    EXPECT_EQ(c.BrushColor(), canvas::clAqua);
    EXPECT_EQ(c.GetBrushStyle(), BrushStyle::Solid);
}

TEST(LightClockTest, PulseHeightByDirectionAndRounding)
{
    // Odd n moves the pulse down from the upper mirror, top = Y + 21 + f * (s - 52); even n, zero
    // included, moves it up from the lower one, top = Y + s - 36 - f * (s - 52). Exact halves go
    // to the even integer, so 160.5 gives 160 but 161.5 gives 162.
    struct Case {
        int Y, s, n;
        double f;
        int top;
    };
    // s = 53 moves the pulse by f pixels, so halves are exact.
    const Case cases[] = {
        {50, 232, 1, 0.5, 161},   // downward: 0.5 * 180 + 71
        {50, 232, 1, 0.0, 71},    // one pixel below the upper mirror
        {50, 232, 1, 1.0, 251},   // ends 4 pixels inside the lower mirror
        {50, 232, 2, 0.25, 201},  // upward: 246 - 45
        {50, 232, 3, 0.25, 116},  // odd again
        {50, 232, -1, 0.25, 116}, // negative odd counts as odd
        {139, 53, 1, 0.5, 160},   // 160.5 -> even neighbour
        {140, 53, 1, 0.5, 162},   // 161.5 -> even neighbour
        {144, 53, 0, 0.5, 160},   // upward: 161 - 0.5
        {145, 53, 2, 0.5, 162},   // upward: 162 - 0.5
    };
    for (const Case& k : cases) {
        RecordingCanvas c;
        scene::DrawLightClock(c, 50, k.Y, k.s, k.n, k.f, canvas::Image(15, 15));
        EXPECT_EQ(c.Ops()[0].Text(), "Draw(82," + Str(k.top) + ")") << "Y=" << k.Y << " s=" << k.s << " n=" << k.n << " f=" << k.f;
    }
}

TEST(LightClockTest, ExtremeArgumentsSaturate)
{
    RecordingCanvas c;
    // The left rail at X + 10 lands exactly on INT_MAX, while the right one at X + 70 is pinned
    // there, so both rails share one x. The infinite f sends the pulse's top to INT_MAX too.
    scene::DrawLightClock(c, kMax - 10, kMin + 5, kMax, 1, kInf, canvas::Image(15, 15));
    // Y + s = 4 fits, X + 32 and X + 80 pin to INT_MAX.
    const std::vector<std::string> expected{
        "Draw(" + Str(kMax) + "," + Str(kMax) + ")",
        "Rectangle(" + Str(kMax - 10) + "," + Str(kMin + 5) + "," + Str(kMax) + "," + Str(kMin + 25) + ")",
        "Rectangle(" + Str(kMax - 10) + ",-16," + Str(kMax) + ",4)",
        "MoveTo(" + Str(kMax) + "," + Str(kMin + 25) + ")",
        "LineTo(" + Str(kMax) + ",-16)",
        "MoveTo(" + Str(kMax) + "," + Str(kMin + 25) + ")",
        "LineTo(" + Str(kMax) + ",-16)",
    };
    EXPECT_EQ(c.Texts(), expected);

    // Only the number of operations is checked: whatever f is, the figure is still drawn in full.
    for (double f : {kNaN, -kInf, 1e308, -1e308}) {
        RecordingCanvas d;
        scene::DrawLightClock(d, kMin, kMin, kMin, kMin, f, canvas::Image(15, 15));
        EXPECT_EQ(d.Ops().size(), 7u);
    }
    RecordingCanvas e;
    // A NaN position turns into 0, not into the resting top of 0 + 232 - 36 = 196.
    scene::DrawLightClock(e, 0, 0, 232, 0, kNaN, canvas::Image(15, 15));
    EXPECT_EQ(e.Ops()[0].Text(), "Draw(32,0)");
}

// ---------------------------------------------------------------------- arrow

TEST(ArrowTest, HeadPointsInEveryDirection)
{
    // The head reaches 14 pixels back from the tip and 4 to either side, whatever the line's
    // length. Its first corner lies on the left hand of someone travelling along the arrow, so the
    // corner order turns with the direction. On a diagonal the offsets are (14 + 4) * 0.707 = 12.7
    // and (14 - 4) * 0.707 = 7.07, and both lose their fraction: from the tip (100,100) that gives
    // (93,88) and (88,93).
    struct Case {
        int x1, y1, x2, y2;
        const char* head;
    };
    const Case cases[] = {
        {105, 352, 105, 544, "Polygon(109,530 105,544 101,530)"}, // down
        {105, 544, 105, 352, "Polygon(101,366 105,352 109,366)"}, // up
        {0, 0, 100, 0, "Polygon(86,-4 100,0 86,4)"},              // right
        {100, 0, 0, 0, "Polygon(14,4 0,0 14,-4)"},                // left
        {0, 0, 100, 100, "Polygon(93,88 100,100 88,93)"},         // down-right
        {100, 100, 0, 0, "Polygon(7,12 0,0 12,7)"},               // up-left
        {0, 100, 100, 0, "Polygon(88,7 100,0 93,12)"},            // up-right
        {100, 0, 0, 100, "Polygon(12,93 0,100 7,88)"},            // down-left
        {0, 0, 1, 0, "Polygon(-13,-4 1,0 -13,4)"},                // shorter than its head
    };
    for (const Case& k : cases) {
        RecordingCanvas c;
        c.SetPenColor(canvas::clGray);
        scene::DrawArrow(c, k.x1, k.y1, k.x2, k.y2);
        const std::vector<std::string> expected{
            "MoveTo(" + Str(k.x1) + "," + Str(k.y1) + ")",
            "LineTo(" + Str(k.x2) + "," + Str(k.y2) + ")",
            k.head,
        };
        EXPECT_EQ(c.Texts(), expected) << k.head;
    }
}

// The fill takes the pen's colour, not the caller's aqua. Afterwards the brush is white and Clear,
// so a caller that needs its old brush has to set it again; the pen is unchanged.
TEST(ArrowTest, HeadIsFilledInPenColourAndBrushEndsClear)
{
    RecordingCanvas c;
    c.SetPenColor(canvas::clGray);
    c.SetBrushColor(canvas::clAqua);
    scene::DrawArrow(c, 105, 352, 105, 544);
    ASSERT_EQ(c.Ops().size(), 3u);
    const auto& head = c.Ops()[2];
    EXPECT_EQ(head.pen, canvas::clGray);
    EXPECT_EQ(head.brush, canvas::clGray);
    EXPECT_EQ(head.brushStyle, BrushStyle::Solid);
    EXPECT_EQ(c.GetBrushStyle(), BrushStyle::Clear);
    EXPECT_EQ(c.BrushColor(), canvas::clWhite);
    EXPECT_EQ(c.PenColor(), canvas::clGray);
}

// Without a length there is no direction to turn the head to, so it is left out, and the brush
// changes that go with it do not happen either.
TEST(ArrowTest, ZeroLengthDrawsOnlyTheLineAndKeepsTheBrush)
{
    RecordingCanvas c;
    c.SetBrushColor(canvas::clBlue);
    scene::DrawArrow(c, 7, -3, 7, -3);
    EXPECT_EQ(c.Texts(), (std::vector<std::string>{"MoveTo(7,-3)", "LineTo(7,-3)"}));
    EXPECT_EQ(c.BrushColor(), canvas::clBlue);
    EXPECT_EQ(c.GetBrushStyle(), BrushStyle::Solid);
}

TEST(ArrowTest, ExtremeCoordinatesSaturate)
{
    RecordingCanvas c;
    scene::DrawArrow(c, kMax, 0, kMax - 3, 0); // leftward: corners at tip + 14
    EXPECT_EQ(c.Ops().back().Text(), "Polygon(" + Str(kMax) + ",4 " + Str(kMax - 3) + ",0 " + Str(kMax) + ",-4)");

    RecordingCanvas d;
    // The distance on each axis is 2^32 - 1, which does not fit in an int, yet the head must still
    // come out as on a short diagonal, with offsets 7 and 12.
    scene::DrawArrow(d, kMin, kMin, kMax, kMax); // the full diagonal
    EXPECT_EQ(d.Ops().back().Text(),
        "Polygon(" + Str(kMax - 7) + "," + Str(kMax - 12) + " " + Str(kMax) + "," + Str(kMax) + " " + Str(kMax - 12) + "," + Str(kMax - 7) + ")");

    RecordingCanvas e;
    scene::DrawArrow(e, 0, kMax, 0, kMin); // upward: corners below the tip
    EXPECT_EQ(e.Ops().back().Text(), "Polygon(-4," + Str(kMin + 14) + " 0," + Str(kMin) + " 4," + Str(kMin + 14) + ")");
}

// ----------------------------------------------------------------------- dial

// The design-size dial: box (232, 342)-(465, 575), centre (348, 458), R = 116.
struct Dial {
    // The 8 matches the 8 pixels a character from which the expected text positions are worked
    // out.
    RecordingCanvas canvas{8};

    // Sets a Clear brush and font size 14 before drawing, since the tests expect to find both
    // again on the recorded reading.
    explicit Dial(double x, int X = 232, int Y = 342, int s = 232)
    {
        canvas.SetBrushStyle(BrushStyle::Clear);
        canvas.SetFontSize(14);
        scene::DrawDial(canvas, X, Y, s, x);
    }

    // Uses the checked at(), so a missing operation throws instead of reading past the end.
    std::string At(std::size_t i) const { return canvas.Ops().at(i).Text(); }
    // Ops 1..72 are the ticks, two per tick.
    std::string Tick(int i) const { return At(2 * i - 1) + " " + At(2 * i); }
    // Operations 73 to 76 follow the ticks: move to the centre, line to the rim, hub, reading.
    std::string Hand() const { return At(73) + " " + At(74); }
    std::string Reading() const { return At(76); }
};

TEST(DialTest, DesignSizeStructureAndState)
{
    const Dial d(0);
    const auto& ops = d.canvas.Ops();
    ASSERT_EQ(ops.size(), 77u);
    EXPECT_EQ(d.At(0), "Ellipse(232,342,465,575)");
    EXPECT_EQ(ops[0].brushStyle, BrushStyle::Clear);
    for (int i = 0; i <= 72; ++i)
        EXPECT_EQ(ops[i].pen, canvas::clGreen) << d.At(i);

    // Tick i stands at i * 10 degrees, clockwise from 3 o'clock, and runs inward from R to R - 20.
    // Tick 1 starts at 348 + 116 * cos 10° = 462.2 and 458 + 116 * sin 10° = 478.1, hence
    // (462,478).
    EXPECT_EQ(d.Tick(1), "MoveTo(462,478) LineTo(443,475)");
    EXPECT_EQ(d.Tick(9), "MoveTo(348,574) LineTo(348,554)");
    EXPECT_EQ(d.Tick(18), "MoveTo(232,458) LineTo(252,458)");
    EXPECT_EQ(d.Tick(27), "MoveTo(348,342) LineTo(348,362)");
    EXPECT_EQ(d.Tick(36), "MoveTo(464,458) LineTo(444,458)");

    EXPECT_EQ(d.Hand(), "MoveTo(348,458) LineTo(348,342)");
    EXPECT_EQ(ops[74].pen, canvas::clBlack);

    EXPECT_EQ(d.At(75), "Ellipse(343,453,354,464)");
    EXPECT_EQ(ops[75].pen, canvas::clBlack);
    EXPECT_EQ(ops[75].brush, canvas::clLime);
    EXPECT_EQ(ops[75].brushStyle, BrushStyle::Solid);

    EXPECT_EQ(d.Reading(), "TextOut(344,392,0)");
    EXPECT_EQ(ops[76].brushStyle, BrushStyle::Clear);
    EXPECT_EQ(ops[76].fontSize, 14);

    EXPECT_EQ(d.canvas.PenColor(), canvas::clBlack);
    EXPECT_EQ(d.canvas.GetBrushStyle(), BrushStyle::Clear);
}

TEST(DialTest, HandAndReading)
{
    // One unit of x turns the hand by 10 degrees, clockwise from 12 o'clock, and the reading shows
    // those degrees. For x = 12.5 that is 125 degrees: the hand ends at 348 + 95.0 = 443 and 458 +
    // 66.5 = 525, and three characters, 24 pixels wide, start at 348 - 12 = 336. The reading's
    // halves round away from zero, unlike the halves of coordinates.
    struct Case {
        double x;
        const char* hand;
        const char* reading; // centred on x = 348 with 8 pixels a character
    };
    const Case cases[] = {
        {0, "LineTo(348,342)", "TextOut(344,392,0)"},
        {9, "LineTo(464,458)", "TextOut(340,392,90)"},
        {12.5, "LineTo(443,525)", "TextOut(336,392,125)"},
        {18, "LineTo(348,574)", "TextOut(336,392,180)"},
        {4, "LineTo(423,369)", "TextOut(340,392,40)"},
        {40, "LineTo(423,369)", "TextOut(336,392,400)"}, // past one revolution: same hand, reading keeps growing
        {-9, "LineTo(232,458)", "TextOut(336,392,-90)"},
        {0.25, "LineTo(353,342)", "TextOut(344,392,3)"}, // reading rounds 2.5 away from zero
        {-0.25, "LineTo(343,342)", "TextOut(340,392,-3)"},
    };
    for (const Case& k : cases) {
        const Dial d(k.x);
        EXPECT_EQ(d.At(73), "MoveTo(348,458)") << k.x;
        EXPECT_EQ(d.At(74), k.hand) << k.x;
        EXPECT_EQ(d.Reading(), k.reading) << k.x;
    }
}

TEST(DialTest, OddDiameterKeepsTheHalfPixelInTheRadius)
{
    // s = 233: centre (126, 136) on whole pixels, R = 116.5, so the ends at
    // 3, 6, 9 and 12 o'clock fall on exact halves and go to the even neighbour.
    const Dial d(0, 10, 20, 233);
    EXPECT_EQ(d.At(0), "Ellipse(10,20,244,254)");
    // 126 + 116.5 = 242.5 goes to 242; on the opposite side 126 - 116.5 = 9.5 goes to 10.
    EXPECT_EQ(d.Tick(36), "MoveTo(242,136) LineTo(222,136)");
    EXPECT_EQ(d.Tick(9), "MoveTo(126,252) LineTo(126,232)");
    EXPECT_EQ(d.Tick(18), "MoveTo(10,136) LineTo(30,136)");
    EXPECT_EQ(d.Tick(27), "MoveTo(126,20) LineTo(126,40)");
    EXPECT_EQ(d.Hand(), "MoveTo(126,136) LineTo(126,20)");
    EXPECT_EQ(d.At(75), "Ellipse(121,131,132,142)");
    EXPECT_EQ(d.Reading(), "TextOut(122,70,0)");
}

TEST(DialTest, ExtremeArgumentsStaySafe)
{
    for (double x : {kNaN, kInf, -kInf, 1e300, -1e300}) {
        // The box already starts at INT_MAX, so its far corner collapses onto the near one, and
        // the odd hand values must not change the number of operations.
        const Dial d(x, kMax, kMax, kMax);
        ASSERT_EQ(d.canvas.Ops().size(), 77u);
        EXPECT_EQ(d.At(0), "Ellipse(" + Str(kMax) + "," + Str(kMax) + "," + Str(kMax) + "," + Str(kMax) + ")");
        EXPECT_EQ(d.canvas.PenColor(), canvas::clBlack);
        EXPECT_EQ(d.canvas.GetBrushStyle(), BrushStyle::Clear);
    }
    const Dial negative(0, kMin, kMin, kMin); // centre pinned at INT_MIN
    // The hub spans centre - 5 to centre + 6; the lower bound is pinned at INT_MIN while the upper
    // one still fits.
    EXPECT_EQ(negative.At(75), "Ellipse(" + Str(kMin) + "," + Str(kMin) + "," + Str(kMin + 6) + "," + Str(kMin + 6) + ")");
}

} // namespace
