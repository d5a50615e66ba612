/*
 * Checks the pen and brush state of a RasterCanvas by the pixels it leaves in a small Image. The
 * canvas draws into the image it was built on, so a test sets colours or styles, draws, and then
 * reads the image itself. Whole pictures are compared as rows of characters, fills by a single
 * pixel.
 */
#include "Art.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

namespace canvas {
namespace {

using test::Art;
using test::Rows;

TEST(StateTest, NewCanvasHasBlackPenAndSolidWhiteBrush)
{
    Image image(5, 4, clLime);
    RasterCanvas c(image);
    EXPECT_EQ(c.PenColor(), clBlack);
    EXPECT_EQ(c.BrushColor(), clWhite);
    EXPECT_EQ(c.GetBrushStyle(), BrushStyle::Solid);
    c.Rectangle(0, 0, 5, 4);
    EXPECT_EQ(Art(image), Rows({"#####", "#...#", "#...#", "#####"}));
}

TEST(StateTest, BrushRulesDecideWhatIsFilled)
{
    Image image(4, 3, clLime);
    RasterCanvas c(image);
    // Four corners of a 4 by 3 box: the outline takes the border, which leaves (1, 1) inside.
    const Point tri[] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    const auto inside = [&] {
        // Each call starts from lime, so a lime result means that nothing was filled.
        image.Fill(clLime);
        c.Polygon(tri);
        return image.Pixel(1, 1);
    };

    c.SetBrushColor(clAqua);
    EXPECT_EQ(inside(), clAqua);
    c.SetBrushStyle(BrushStyle::Clear); // stops filling and forgets the colour
    EXPECT_EQ(c.BrushColor(), clWhite);
    EXPECT_EQ(inside(), clLime);
    c.SetBrushStyle(BrushStyle::Solid);
    EXPECT_EQ(inside(), clWhite);
    c.SetBrushStyle(BrushStyle::Clear);
    c.SetBrushColor(clBlue); // a colour makes a clear brush solid
    EXPECT_EQ(c.GetBrushStyle(), BrushStyle::Solid);
    EXPECT_EQ(inside(), clBlue);
}

TEST(StateTest, PenColourOutlinesEveryShape)
{
    Image image(12, 4);
    RasterCanvas c(image);
    c.SetPenColor(clGreen);
    c.SetBrushStyle(BrushStyle::Clear);
    c.Rectangle(0, 0, 3, 3);
    c.Ellipse(4, 0, 7, 3);
    const Point tri[] = {{8, 0}, {10, 0}, {8, 2}};
    c.Polygon(tri);
    c.MoveTo(0, 3);
    c.LineTo(12, 3);
    EXPECT_EQ(Art(image), Rows({"ggg.ggg.ggg.", "g.g.g.g.gg..", "ggg.ggg.g...", "gggggggggggg"}));
}

} // namespace
} // namespace canvas
