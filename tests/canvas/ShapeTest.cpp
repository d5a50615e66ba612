/*
 * Draws rectangles, ellipses, polygons and pictures into small images and checks the resulting
 * pixels. Art turns an image into rows of characters (# black, a aqua, b blue, l lime, + gray, .
 * white), which are compared with rows written out by hand, so pen and brush can be told apart.
 * Where sizes or shapes are too many for that, loops check a property instead: symmetry, a closed
 * outline, one run per row, or equality with the crop of a larger drawing. Drawing paints over
 * what the image already holds, so tests that reuse one image depend on the order of their calls.
 */
#include "Art.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <queue>
#include <random>
#include <vector>

namespace canvas {
namespace {

using test::Art;
using test::Rows;

// With these as corners a box is 2^32 - 1 wide, which does not fit in an int, so the tests that
// use them fail if clipping computes widths or sums in plain int.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// ------------------------------------------------------------------ rectangle

TEST(RectangleTest, ExcludesRightAndBottomEdgesAndFillsInside)
{
    // The box spans columns 1 to 5 and rows 1 to 4: corner (6,5) itself gets no pixel. The image
    // ends at row 4, so the bottom outline lies on its last row, while columns 0 and 6 stay white.
    Image image(7, 5);
    RasterCanvas c(image);
    c.SetBrushColor(clAqua);
    c.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Art(image), Rows({".......", ".#####.", ".#aaa#.", ".#aaa#.", ".#####."}));
}

TEST(RectangleTest, ClearBrushLeavesTheInsideAlone)
{
    // The lime ground makes a skipped fill visible: a white or aqua brush would replace the l
    // pixels inside the outline.
    Image image(6, 4, clLime);
    RasterCanvas c(image);
    c.SetBrushStyle(BrushStyle::Clear);
    c.Rectangle(0, 0, 5, 4);
    EXPECT_EQ(Art(image), Rows({"#####l", "#lll#l", "#lll#l", "#####l"}));
}

// A box one or two pixels across is all outline, because no pixel is left between opposite sides.
// The brush first shows at 3 × 3, as in the swapped case, where (4,3) and (1,0) become columns 1
// to 3 and rows 0 to 2.
TEST(RectangleTest, SmallSwappedAndEmptyBoxes)
{
    struct Case {
        int x1, y1, x2, y2;
        std::string art;
    };
    const Case cases[] = {
        {1, 1, 2, 2, Rows({"....", ".#..", "....", "...."})},
        {1, 1, 3, 3, Rows({"....", ".##.", ".##.", "...."})},
        {1, 1, 4, 2, Rows({"....", ".###", "....", "...."})},
        {4, 3, 1, 0, Rows({".###", ".#a#", ".###", "...."})}, // swapped corners are put in order
        {3, 1, 1, 4, Rows({"....", ".##.", ".##.", ".##."})},
        {1, 1, 1, 3, Rows({"....", "....", "....", "...."})}, // zero width
        {0, 2, 4, 2, Rows({"....", "....", "....", "...."})}, // zero height
    };
    for (const Case& k : cases) {
        Image image(4, 4);
        RasterCanvas c(image);
        c.SetBrushColor(clAqua);
        c.Rectangle(k.x1, k.y1, k.x2, k.y2);
        EXPECT_EQ(Art(image), k.art) << k.x1 << "," << k.y1 << "," << k.x2 << "," << k.y2;
    }
}

TEST(RectangleTest, HugeBoxesAreClipped)
{
    Image image(4, 3);
    RasterCanvas c(image);
    c.SetBrushColor(clAqua);
    // All four sides lie outside the image, so only the brush may show.
    c.Rectangle(kMin, kMin, kMax, kMax);
    EXPECT_EQ(Art(image), Rows({"aaaa", "aaaa", "aaaa"}));
    // Drawn over the aqua of the first call. The top side is row 1 and the right side column 2,
    // one short of the corner's 3; row 0 and column 3 keep the old aqua because they are outside
    // this box.
    c.Rectangle(kMin, 1, 3, kMax);
    EXPECT_EQ(Art(image), Rows({"aaaa", "###a", "aa#a"}));
}

// -------------------------------------------------------------------- ellipse

Image DrawEllipse(int w, int h, int boxW, int boxH, BrushStyle style = BrushStyle::Solid)
{
    // The box starts at (1,1), so an image of boxW + 2 by boxH + 2 leaves a margin of one pixel on
    // every side. Callers use the margin to see pixels that stray out of the box, and the flood
    // fill needs its white corner to start from.
    Image image(w, h);
    RasterCanvas c(image);
    c.SetBrushColor(clAqua);
    c.SetBrushStyle(style);
    c.Ellipse(1, 1, 1 + boxW, 1 + boxH);
    return image;
}

TEST(EllipseTest, SmallBoxes)
{
    // Boxes of 1 × 1 and 2 × 2 are filled by the outline alone, and 3 × 3 is the smallest square
    // with an inside pixel. The right and bottom of the box are excluded as for rectangles: a
    // width of 5 from column 1 ends at column 5.
    EXPECT_EQ(Art(DrawEllipse(3, 3, 1, 1)), Rows({"...", ".#.", "..."}));
    EXPECT_EQ(Art(DrawEllipse(4, 4, 2, 2)), Rows({"....", ".##.", ".##.", "...."}));
    EXPECT_EQ(Art(DrawEllipse(5, 5, 3, 3)), Rows({".....", ".###.", ".#a#.", ".###.", "....."}));
    EXPECT_EQ(Art(DrawEllipse(7, 6, 5, 4)),
              Rows({".......", "..###..", ".#aaa#.", ".#aaa#.", "..###..", "......."}));
    EXPECT_EQ(Art(DrawEllipse(6, 7, 4, 5)),
              Rows({"......", "..##..", ".#aa#.", ".#aa#.", ".#aa#.", "..##..", "......"}));
}

TEST(EllipseTest, CircleOfElevenAndThinBoxesTouchEverySide)
{
    EXPECT_EQ(Art(DrawEllipse(13, 13, 11, 11)), Rows({
                                                    ".............",
                                                    "....#####....",
                                                    "...#aaaaa#...",
                                                    "..#aaaaaaa#..",
                                                    ".#aaaaaaaaa#.",
                                                    ".#aaaaaaaaa#.",
                                                    ".#aaaaaaaaa#.",
                                                    ".#aaaaaaaaa#.",
                                                    ".#aaaaaaaaa#.",
                                                    "..#aaaaaaa#..",
                                                    "...#aaaaa#...",
                                                    "....#####....",
                                                    ".............",
                                                }));
    // In a flat box the outline runs sideways for several pixels per row, so the middle row here
    // starts with two black pixels before the fill. With only two rows or two columns, as in the
    // next two boxes, the outline covers the whole box and rounds no corner.
    EXPECT_EQ(Art(DrawEllipse(14, 5, 12, 3)),
              Rows({"..............", "...########...", ".##aaaaaaaa##.", "...########...", ".............."}));
    EXPECT_EQ(Art(DrawEllipse(22, 4, 20, 2)), Rows({"......................", ".####################.",
                                                    ".####################.", "......................"}));
    EXPECT_EQ(Art(DrawEllipse(4, 8, 2, 6)),
              Rows({"....", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "...."}));
}

TEST(EllipseTest, ClearBrushOutlinesOnly)
{
    EXPECT_EQ(Art(DrawEllipse(7, 6, 5, 4, BrushStyle::Clear)),
              Rows({".......", "..###..", ".#...#.", ".#...#.", "..###..", "......."}));
}

TEST(EllipseTest, SwappedCornersAndEmptyBoxes)
{
    // Each canvas is a temporary that is gone after its one call; the drawing stays in the image.
    Image ordered(8, 7);
    RasterCanvas(ordered).Ellipse(1, 1, 7, 5);
    Image swapped(8, 7);
    RasterCanvas(swapped).Ellipse(7, 5, 1, 1);
    EXPECT_EQ(Art(swapped), Art(ordered));

    Image empty(5, 5);
    RasterCanvas c(empty);
    // Zero width here and zero height in the next call: neither may leave even a pen pixel, so the
    // image must equal an untouched one.
    c.Ellipse(1, 1, 1, 4);
    c.Ellipse(0, 3, 5, 3);
    EXPECT_EQ(Art(empty), Art(Image(5, 5)));
}

// The pixels reachable from the image corner through white pixels, moving
// between edge neighbours.
std::vector<bool> OutsideRegion(const Image& image)
{
    // A breadth-first flood fill; the result is indexed by y * w + x. The corner is taken as white
    // without a check, so the image must not be empty and its corner must be unpainted.
    const int w = image.Width();
    std::vector<bool> seen(static_cast<std::size_t>(w * image.Height()), false);
    std::queue<Point> todo;
    todo.push({0, 0});
    seen[0] = true;
    while (!todo.empty()) {
        const Point p = todo.front();
        todo.pop();
        // Only the four edge neighbours are tried, so an outline that steps diagonally still
        // counts as closed. In the 5 × 4 ellipse, (1,1) outside and (2,2) inside touch only at a
        // corner, and the fill cannot slip between the black pixels (2,1) and (1,2).
        for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
            const Point q{p.x + d.x, p.y + d.y};
            // Contains has to come first: it keeps Pixel and the index into seen from being used
            // with coordinates outside the image.
            if (!image.Contains(q.x, q.y) || image.Pixel(q.x, q.y) != clWhite || seen[q.y * w + q.x])
                continue;
            // Marked when queued, not when taken out, so a pixel reached from two sides enters the
            // queue once.
            seen[q.y * w + q.x] = true;
            todo.push(q);
        }
    }
    return seen;
}

// For every box up to 40 × 40: mirror symmetric both ways, inside its box,
// touching all four sides, and the outline closed (the fill of the same
// ellipse cannot be reached from outside without crossing the outline).
TEST(EllipseTest, EveryBoxIsSymmetricClosedAndTouchesItsSides)
{
    for (int bh = 1; bh <= 40; ++bh) {
        for (int bw = 1; bw <= 40; ++bw) {
            SCOPED_TRACE(testing::Message() << bw << " x " << bh);
            // The same ellipse twice: in the clear one the inside stays white and the flood fill
            // could enter it through a gap, while the filled one tells which pixels are inside.
            const Image outline = DrawEllipse(bw + 2, bh + 2, bw, bh, BrushStyle::Clear);
            const Image filled = DrawEllipse(bw + 2, bh + 2, bw, bh);
            bool top = false, bottom = false, left = false, right = false;
            for (int y = 0; y < bh + 2; ++y) {
                for (int x = 0; x < bw + 2; ++x) {
                    const Color p = filled.Pixel(x, y);
                    // The image is bw + 2 wide, so column x mirrors to bw + 1 - x: for bw = 4,
                    // column 1 pairs with 4 and the margin column 0 with 5. Rows mirror the same
                    // way with bh.
                    ASSERT_EQ(p, filled.Pixel(bw + 1 - x, y));
                    ASSERT_EQ(p, filled.Pixel(x, bh + 1 - y));
                    if (p == clWhite)
                        continue;
                    // Comes after the white pixels are skipped, so it rejects any painted pixel in
                    // the margin.
                    ASSERT_TRUE(x >= 1 && x <= bw && y >= 1 && y <= bh);
                    top |= y == 1;
                    bottom |= y == bh;
                    left |= x == 1;
                    right |= x == bw;
                }
            }
            EXPECT_TRUE(top && bottom && left && right);
            const std::vector<bool> outside = OutsideRegion(outline);
            for (int y = 0; y < bh + 2; ++y) {
                for (int x = 0; x < bw + 2; ++x) {
                    // An aqua pixel that the fill reached in the clear drawing means a hole in the
                    // outline. Boxes that are all outline, such as 2 × 6, have no aqua pixel and
                    // pass this part without testing anything.
                    const bool reached = filled.Pixel(x, y) == clAqua && outside[y * (bw + 2) + x];
                    ASSERT_FALSE(reached) << "gap reaches " << x << "," << y;
                }
            }
        }
    }
}

TEST(EllipseTest, CircleIsSymmetricUnderTransposition)
{
    // The box starts at the same offset on both axes, so swapping x and y maps it onto itself. An
    // algorithm that treats rows and columns differently could pass the mirror checks above and
    // still fail here.
    for (int d = 1; d <= 60; ++d) {
        const Image image = DrawEllipse(d + 2, d + 2, d, d);
        for (int y = 0; y < d + 2; ++y)
            for (int x = 0; x < d + 2; ++x)
                ASSERT_EQ(image.Pixel(x, y), image.Pixel(y, x)) << d;
    }
}

// ------------------------------------------------------------------- polygon

TEST(PolygonTest, PentagramLeavesItsCentreUnfilled)
{
    Image image(21, 20);
    RasterCanvas c(image);
    c.SetBrushColor(clAqua);
    // The points are joined in this order and back to the first, so the edges cross. Row 8 meets
    // four edges; the fill runs from the first to the second and from the third to the fourth,
    // which leaves columns 8 to 12 in the centre white.
    const Point star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    c.Polygon(star);
    EXPECT_EQ(Art(image), Rows({
                              "..........#..........",
                              "..........#..........",
                              ".........#a#.........",
                              ".........#a#.........",
                              ".........#a#.........",
                              "........#aaa#........",
                              "........#aaa#........",
                              "#####################",
                              ".##aaaa#.....#aaaaa#.",
                              "...#aaa#.....#aaa##..",
                              "....#aa#.....#aa#....",
                              ".....###.....#a#.....",
                              "......##.....##......",
                              "......#a#...#a#......",
                              "......#aa###aa#......",
                              ".....#aaa###aaa#.....",
                              ".....#aa#...#aa#.....",
                              ".....#a#.....###.....",
                              "....###........##....",
                              "....#...........#....",
                          }));
}

TEST(PolygonTest, FillMeetsTheOutlineWithoutGaps)
{
    // An arrow head as the scene draws it: pen and brush in one colour.
    Image image(11, 16);
    RasterCanvas c(image);
    c.SetPenColor(clGray);
    c.SetBrushColor(clGray);
    const Point head[] = {{9, 0}, {5, 14}, {1, 0}};
    c.Polygon(head);
    EXPECT_EQ(Art(image), Rows({
                              ".+++++++++.",
                              ".+++++++++.",
                              "..+++++++..",
                              "..+++++++..",
                              "..+++++++..",
                              "..+++++++..",
                              "...+++++...",
                              "...+++++...",
                              "...+++++...",
                              "....+++....",
                              "....+++....",
                              "....+++....",
                              "....+++....",
                              ".....+.....",
                              ".....+.....",
                              "...........",
                          }));

    // Any triangle drawn that way covers one unbroken run per row.
    std::mt19937 rng(99);
    // Both ends are inclusive, so points lie in 0 to 30 and no triangle is clipped by the 31 × 31
    // image. The fixed seed repeats the same triangles on each run.
    std::uniform_int_distribution<int> coord(0, 30);
    for (int k = 0; k < 2000; ++k) {
        Image img(31, 31);
        RasterCanvas tc(img);
        tc.SetPenColor(clGray);
        tc.SetBrushColor(clGray);
        const Point tri[] = {{coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}};
        tc.Polygon(tri);
        for (int y = 0; y < 31; ++y) {
            // A run starts at a gray pixel whose left neighbour is not gray; testing x == 0 first
            // avoids reading column -1. A white gap between fill and outline would start a second
            // run. Rows the triangle does not touch count zero, hence at most one rather than
            // exactly one.
            int runs = 0;
            for (int x = 0; x < 31; ++x)
                runs += img.Pixel(x, y) == clGray && (x == 0 || img.Pixel(x - 1, y) != clGray);
            ASSERT_LE(runs, 1) << "row " << y << " of (" << tri[0].x << "," << tri[0].y << ") (" << tri[1].x << ","
                               << tri[1].y << ") (" << tri[2].x << "," << tri[2].y << ")";
        }
    }
}

TEST(PolygonTest, AxisAlignedFillIsTheHalfOpenBoxAndTheOutlineCloses)
{
    Image image(7, 6);
    RasterCanvas c(image);
    c.SetPenColor(clAqua);
    c.SetBrushColor(clBlack);
    // The outline passes through the vertices themselves, so column 5 and row 4 are painted, where
    // Rectangle with the same corners would stop at column 4 and row 3.
    const Point box[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    c.Polygon(box);
    EXPECT_EQ(Art(image), Rows({".......", ".aaaaa.", ".a###a.", ".a###a.", ".aaaaa.", "......."}));

    c.SetPenColor(clBlue);
    // With a clear brush the black inside from the first polygon must survive, while the blue pen
    // replaces the aqua outline exactly.
    c.SetBrushStyle(BrushStyle::Clear);
    c.MoveTo(6, 5);
    const Point box2[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    c.Polygon(box2);
    EXPECT_EQ(Art(image), Rows({".......", ".bbbbb.", ".b###b.", ".b###b.", ".bbbbb.", "......."}));
    EXPECT_EQ(c.PenPos(), (Point{6, 5})); // the position is not used or moved
}

TEST(PolygonTest, DegeneratePolygons)
{
    Image image(5, 3);
    RasterCanvas c(image);
    c.SetBrushColor(clAqua);
    c.Polygon({});
    const Point one[] = {{2, 1}};
    c.Polygon(one); // a closed edge of length zero draws nothing
    EXPECT_EQ(Art(image), Rows({".....", ".....", "....."}));
    const Point two[] = {{0, 1}, {4, 1}};
    // An edge leaves out its end point: the way out paints columns 0 to 3 and the closing edge
    // back paints 4 to 1, so together they cover the row.
    c.Polygon(two); // there and back again: both ends drawn
    EXPECT_EQ(Art(image), Rows({".....", "#####", "....."}));
}

TEST(PolygonTest, HugeCoordinatesAreClipped)
{
    Image image(4, 3);
    RasterCanvas c(image);
    c.SetBrushColor(clAqua);
    const Point huge[] = {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}};
    c.Polygon(huge);
    EXPECT_EQ(Art(image), Rows({"aaaa", "aaaa", "aaaa"}));
    // A sliver whose edges cross the image far from their vertices.
    Image sliver(4, 3);
    RasterCanvas s(sliver);
    s.SetBrushColor(clAqua);
    s.SetPenColor(clBlue);
    // The two long edges lie on rows 1 and 2. Both rows are outline, so no aqua is left to see,
    // and rounding along an edge of 2^32 - 1 pixels must not shift either row.
    const Point thin[] = {{kMin, 1}, {kMax, 1}, {kMax, 2}, {kMin, 2}};
    s.Polygon(thin);
    EXPECT_EQ(Art(sliver), Rows({"....", "bbbb", "bbbb"}));
}

// ---------------------------------------------------------------------- draw

TEST(DrawTest, CopiesOpaqueAndClipsOnEverySide)
{
    Image picture(3, 2); // "#b." over "..a"
    picture.SetPixel(0, 0, clBlack);
    // Written straight into the pixel array, in which index 1 is column 1 of row 0, to get an
    // alpha byte of zero.
    picture.Bits()[1] = 0x000000FFu; // blue with a clear alpha byte still lands opaque
    picture.SetPixel(2, 1, clAqua);

    // Position of the picture's top left corner and the expected 5 × 4 image.
    struct Case {
        int x, y;
        std::string art;
    };
    // White source pixels are copied like any other, so they replace lime. At (-1,-1) only the
    // picture's lower row from column 1 on is visible, giving .a in the corner. At (-3,0) and
    // (5,0) the picture ends or starts exactly at the border and nothing shows. At kMax, adding
    // the width of 3 no longer fits in an int.
    const Case cases[] = {
        {1, 1, Rows({"lllll", "l#b.l", "l..al", "lllll"})},
        {-1, -1, Rows({".alll", "lllll", "lllll", "lllll"})},
        {3, 3, Rows({"lllll", "lllll", "lllll", "lll#b"})},
        {4, 2, Rows({"lllll", "lllll", "llll#", "llll."})},
        {-3, 0, Rows({"lllll", "lllll", "lllll", "lllll"})},
        {5, 0, Rows({"lllll", "lllll", "lllll", "lllll"})},
        {kMin, kMax, Rows({"lllll", "lllll", "lllll", "lllll"})},
        {kMax, kMin, Rows({"lllll", "lllll", "lllll", "lllll"})},
    };
    for (const Case& k : cases) {
        Image image(5, 4, clLime);
        RasterCanvas c(image);
        c.Draw(k.x, k.y, picture);
        SCOPED_TRACE(testing::Message() << "at " << k.x << "," << k.y);
        EXPECT_EQ(Art(image), k.art);
        // Art alone would not prove the alpha, so the top byte of each pixel is checked, covering
        // both the copied pixels and the ground.
        for (int i = 0; i < image.Width() * image.Height(); ++i)
            ASSERT_EQ(image.Bits()[i] >> 24, 0xFFu);
    }
    // A default-constructed image has no pixels; drawing it must change nothing.
    Image empty;
    Image image(2, 2);
    RasterCanvas c(image);
    c.Draw(0, 0, empty);
    EXPECT_EQ(Art(image), Rows({"..", ".."}));
}

TEST(DrawTest, DrawingAnImageOntoItself)
{
    Image image(4, 2);
    image.SetPixel(0, 0, clBlack);
    image.SetPixel(1, 0, clAqua);
    RasterCanvas c(image);
    // Source and target overlap by three columns. The result must come from the pixels as they
    // were before the call: copying left to right in place would read the black just written to
    // column 1 and smear it across the row.
    c.Draw(1, 0, image);
    EXPECT_EQ(Art(image), Rows({"##a.", "...."}));
}

// -------------------------------------------------------------- clipping

// Every primitive drawn on a small image equals the same primitive drawn on a
// large one, cropped: clipping changes no visible pixel.
TEST(ClippingTest, SmallImageShowsExactlyItsPartOfTheUnclippedDrawing)
{
    std::mt19937 rng(2024);
    // Corners may come out swapped or equal, so those boxes are compared too.
    std::uniform_int_distribution<int> coord(-40, 60);
    std::uniform_int_distribution<int> kind(0, 3);
    // Moves coordinates from -40..60 to 10..110, well within the 160 × 160 image, so the reference
    // drawing is never clipped. Pixel (50,50) there corresponds to (0,0) of the small image.
    constexpr int kOff = 50;
    for (int k = 0; k < 3000; ++k) {
        Image big(160, 160);
        Image small(19, 13);
        RasterCanvas cb(big);
        RasterCanvas cs(small);
        const int shape = kind(rng);
        const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
        std::vector<Point> pts;
        for (int i = 0; i < 5; ++i)
            pts.push_back({coord(rng), coord(rng)});
        for (RasterCanvas* c : {&cb, &cs}) {
            // Only the large canvas is shifted; both draw the same shape relative to their crop.
            const int o = c == &cb ? kOff : 0;
            c->SetBrushColor(clAqua);
            if (shape == 0)
                c->Rectangle(x1 + o, y1 + o, x2 + o, y2 + o);
            else if (shape == 1)
                c->Ellipse(x1 + o, y1 + o, x2 + o, y2 + o);
            else {
                std::vector<Point> moved = pts;
                for (Point& p : moved)
                    p = {p.x + o, p.y + o};
                // Shape 2 takes the first three points as a triangle, shape 3 all five, whose
                // edges may cross. The span only views moved, which outlives the call.
                c->Polygon(std::span<const Point>(moved).first(shape == 2 ? 3 : 5));
            }
        }
        ASSERT_EQ(Art(small), Art(test::Crop(big, kOff, kOff, 19, 13)))
            << "shape " << shape << " " << x1 << "," << y1 << "," << x2 << "," << y2;
    }
}

TEST(ClippingTest, HugeEllipseShowsItsVisibleRows)
{
    // A circle of diameter 2^31 - 1 whose left edge is just inside the image:
    // the image shows the leftmost column of its outline, rows near the centre.
    Image image(5, 5);
    RasterCanvas c(image);
    c.SetBrushColor(clAqua);
    // half is 1073741823, so the box runs from row 2 - half to row 2 + half and its middle is row
    // 2, the centre of the image. Two rows from the middle the curve has moved by far less than a
    // pixel, so the left outline stays in column 1 on all five rows.
    const int half = kMax / 2;
    c.Ellipse(1, 2 - half, kMax, 2 + half + 1);
    EXPECT_EQ(Art(image), Rows({".#aaa", ".#aaa", ".#aaa", ".#aaa", ".#aaa"}));
    // Deep inside a box spanning the whole int range.
    c.Ellipse(kMin, kMin, kMax, kMax);
    // The black column of the first ellipse must be painted over, which shows that the inside is
    // really filled and not just left alone.
    EXPECT_EQ(Art(image), Rows({"aaaaa", "aaaaa", "aaaaa", "aaaaa", "aaaaa"}));
    // The top of the same circle: a flat run of outline, inside below it.
    c.Ellipse(kMin, 0, kMax, kMax);
    // The middle of the box is column -1, so columns 0 to 4 lie on the flattest part of the top
    // edge and the outline stays in row 0.
    EXPECT_EQ(Art(image), Rows({"#####", "aaaaa", "aaaaa", "aaaaa", "aaaaa"}));
}

} // namespace
} // namespace canvas
