/*
 * Checks which pixels a line sets, from hand-drawn pictures up to lines spanning the whole int
 * range. DrawLine puts one line on a fresh image, and the result is compared as text, against the
 * exact line's equation, against a crop of a larger drawing, or as a set of pixels.
 * ReferencePixels works out that set independently, in 128-bit integers.
 */
#include "Art.h"
#include "RasterCanvas.h"
#include "WideInt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <utility>

namespace canvas {
namespace {

using test::Art;
using test::Rows;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Leaves the pen at its default; the tests count on black lines on a white image.
Image DrawLine(int w, int h, Point from, Point to)
{
    Image image(w, h);
    RasterCanvas c(image);
    c.MoveTo(from.x, from.y);
    c.LineTo(to.x, to.y);
    return image;
}

struct LineCase {
    Point to;
    std::string art;
};

// Lines from (4, 2) into every octant of a 9 × 5 image. The end point is never
// drawn; a tie (the exact line half-way between two pixels) goes toward the
// end point, so one step up over four columns splits two and two.
TEST(LineTest, EveryOctantLeavesOutTheEndPoint)
{
    // The ends (5, 4) and (6, 4) give the same picture: the first passes half-way between two
    // columns at its second pixel and goes toward the end point. In the last case start and end
    // coincide, so nothing is drawn.
    const LineCase cases[] = {
        {{8, 3}, Rows({".........", ".........", "....##...", "......##.", "........."})},
        {{0, 1}, Rows({".........", ".##......", "...##....", ".........", "........."})},
        {{8, 1}, Rows({".........", "......##.", "....##...", ".........", "........."})},
        {{0, 3}, Rows({".........", ".........", "...##....", ".##......", "........."})},
        {{5, 4}, Rows({".........", ".........", "....#....", ".....#...", "........."})},
        {{3, 0}, Rows({".........", "...#.....", "....#....", ".........", "........."})},
        {{3, 4}, Rows({".........", ".........", "....#....", "...#.....", "........."})},
        {{5, 0}, Rows({".........", ".....#...", "....#....", ".........", "........."})},
        {{6, 4}, Rows({".........", ".........", "....#....", ".....#...", "........."})},
        {{4, 0}, Rows({".........", "....#....", "....#....", ".........", "........."})},
        {{1, 2}, Rows({".........", ".........", "..###....", ".........", "........."})},
        {{4, 2}, Rows({".........", ".........", ".........", ".........", "........."})},
    };
    for (const LineCase& lc : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << lc.to.x << ", " << lc.to.y << ")");
        EXPECT_EQ(Art(DrawLine(9, 5, {4, 2}, lc.to)), lc.art);
    }
}

TEST(LineTest, LineToMovesThePositionAndJoinsWithoutGaps)
{
    Image image(6, 4);
    RasterCanvas c(image);
    c.MoveTo(0, 0);
    c.LineTo(5, 0);
    EXPECT_EQ(c.PenPos(), (Point{5, 0}));
    // Each segment starts by drawing the corner its predecessor left out. The last one ends on (0,
    // 0), which the first has already set.
    c.LineTo(5, 3);
    c.LineTo(0, 3);
    c.LineTo(0, 0);
    EXPECT_EQ(Art(image), Rows({"######", "#....#", "#....#", "######"}));
}

// For every end point around the start: n = max(|dx|, |dy|) pixels, one per
// major step, each within half a pixel of the exact line, the start drawn and
// the end point not.
TEST(LineTest, PixelsFollowTheExactLineInAllDirections)
{
    const Point from{8, 8};
    for (int ty = 0; ty <= 16; ++ty) {
        for (int tx = 0; tx <= 16; ++tx) {
            const Image image = DrawLine(17, 17, from, {tx, ty});
            const int dx = tx - from.x;
            const int dy = ty - from.y;
            const int n = std::max(std::abs(dx), std::abs(dy));
            int count = 0;
            for (int y = 0; y < 17; ++y) {
                for (int x = 0; x < 17; ++x) {
                    if (image.Pixel(x, y) != clBlack)
                        continue;
                    ++count;
                    // Distance from the exact line along the minor axis, times n.
                    const bool xMajor = std::abs(dx) >= std::abs(dy);
                    // i counts steps along the major axis. Both positions are multiplied by 2n to
                    // stay in integers, so half a pixel becomes n. Toward (12, 9), n is 4; at i =
                    // 2 the exact value is 68, and rows 8 and 9 give 64 and 72. Both are within 4,
                    // so this check accepts a tie either way.
                    const int i = xMajor ? std::abs(x - from.x) : std::abs(y - from.y);
                    const int minorExact2n = xMajor ? 2 * (from.y * n) + 2 * i * dy : 2 * (from.x * n) + 2 * i * dx;
                    const int minor2n = 2 * n * (xMajor ? y : x);
                    EXPECT_LE(std::abs(minor2n - minorExact2n), n) << "pixel " << x << "," << y;
                }
            }
            SCOPED_TRACE(testing::Message() << "to (" << tx << ", " << ty << ")");
            EXPECT_EQ(count, n);
            // With the end on the start, n is 0 and even the start stays white.
            EXPECT_EQ(image.Pixel(from.x, from.y), n > 0 ? clBlack : clWhite);
            EXPECT_EQ(image.Pixel(tx, ty), clWhite);
        }
    }
}

// Drawing on a small image must give exactly the small image's part of the
// same line drawn unclipped on a large one.
TEST(LineTest, ClippingKeepsExactlyTheUnclippedPixels)
{
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> coord(-60, 80);
    for (int k = 0; k < 3000; ++k) {
        const Point from{coord(rng), coord(rng)};
        const Point to{coord(rng), coord(rng)};
        // Shifting both ends by 70 puts coordinates of -60 to 80 at 10 to 150, well inside the
        // large image, and leaves the line's slope and ties as they were. The small image's origin
        // is then at (70, 70).
        const Image big = DrawLine(200, 200, {from.x + 70, from.y + 70}, {to.x + 70, to.y + 70});
        const Image small = DrawLine(23, 17, from, to);
        ASSERT_EQ(Art(small), Art(test::Crop(big, 70, 70, 23, 17)))
            << "(" << from.x << "," << from.y << ") -> (" << to.x << "," << to.y << ")";
    }
}

// Reference for lines of any length: step i of n lies at minor offset
// floor((2·i·|dminor| + n) / (2·n)); evaluated directly for every visible
// major coordinate.
std::set<std::pair<int, int>> ReferencePixels(Point from, Point to, int w, int h)
{
    using detail::Int128;
    std::set<std::pair<int, int>> pixels;
    // The difference of two ints can need 33 bits, and 2·i·dm below can pass 64.
    const Int128 dx = Int128{to.x} - from.x;
    const Int128 dy = Int128{to.y} - from.y;
    const Int128 adx = dx < 0 ? -dx : dx;
    const Int128 ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const Int128 n = xMajor ? adx : ady;
    const Int128 dm = xMajor ? ady : adx;
    const Int128 major0 = xMajor ? from.x : from.y;
    const Int128 minor0 = xMajor ? from.y : from.x;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    for (int m = 0; m < (xMajor ? w : h); ++m) {
        // i is the step that reaches this column or row. The range check leaves out the end point,
        // and as it rejects everything when n is 0, the division below never meets a zero divisor.
        const Int128 i = (m - major0) * majorSign;
        if (i < 0 || i >= n)
            continue;
        // The quotient is never negative, so integer division rounds it down; the sign is applied
        // afterwards, which sends ties toward the end point in both directions. From (4, 2) to (8,
        // 3), steps 0 to 3 give 4/8, 6/8, 8/8 and 10/8, hence offsets 0, 0, 1, 1.
        const Int128 minor = minor0 + minorSign * ((2 * i * dm + n) / (2 * n));
        if (minor < 0 || minor >= (xMajor ? h : w))
            continue;
        const int mi = static_cast<int>(minor);
        pixels.insert(xMajor ? std::pair{m, mi} : std::pair{mi, m});
    }
    return pixels;
}

std::set<std::pair<int, int>> BlackPixels(const Image& image)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.Pixel(x, y) == clBlack)
                pixels.insert({x, y});
    return pixels;
}

TEST(LineTest, HugeCoordinatesDrawTheVisiblePartOfTheExactLine)
{
    struct Case {
        Point from;
        Point to;
    };
    // The first line reaches its half-way tie exactly at x = 0, so all its visible pixels lie in
    // row 4. The last one lies wholly beyond the image, and both sets must be empty.
    std::vector<Case> cases{
        {{-1000000000, 3}, {1000000000, 4}},
        {{1000000000, 7}, {-1000000000, 0}},
        {{kMin, kMin}, {kMax, kMax}},
        {{kMax, kMax}, {kMin, kMin}},
        {{kMin, kMax}, {kMax, kMin}},
        {{kMin, 5}, {kMax, 5}},
        {{3, kMin}, {3, kMax}},
        {{kMin, kMin + 1}, {kMax, kMax - 7}},
        {{-7, kMax}, {20, kMin}},
        {{kMax, 0}, {kMax - 1, 0}},
    };
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> any(kMin, kMax);
    std::uniform_int_distribution<int> near(-3000, 3000);
    for (int k = 0; k < 400; ++k) {
        const Point huge{any(rng), any(rng)};
        // Dividing by 100 brings this end to within 30 of the origin, so that many of the lines
        // cross the image.
        const Point close{near(rng) / 100, near(rng) / 100};
        cases.push_back(k % 2 == 0 ? Case{huge, close} : Case{close, huge});
        // Dividing first keeps the product within ±1000000000; 3000 times 1000000 would overflow
        // an int.
        cases.push_back({{near(rng) / 3 * 1000000, near(rng)}, {near(rng) / 3 * 1000000, near(rng) / 100}});
    }
    for (const Case& c : cases) {
        const Image image = DrawLine(21, 13, c.from, c.to);
        ASSERT_EQ(BlackPixels(image), ReferencePixels(c.from, c.to, 21, 13))
            << "(" << c.from.x << "," << c.from.y << ") -> (" << c.to.x << "," << c.to.y << ")";
    }
}

TEST(LineTest, FullRangeDiagonalCrossesTheImage)
{
    // The two differences are equal, so the line runs exactly through the pixels with x = y,
    // although each difference is too large for an int.
    EXPECT_EQ(Art(DrawLine(4, 3, {kMin, kMin}, {kMax, kMax})), Rows({"#...", ".#..", "..#."}));
    EXPECT_EQ(Art(DrawLine(4, 3, {kMin, 1}, {kMax, 1})), Rows({"....", "####", "...."}));
}

} // namespace
} // namespace canvas
