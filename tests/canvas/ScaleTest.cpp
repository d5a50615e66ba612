#include "Art.h"
#include "FontService.h"
#include "RandomOps.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

namespace canvas {
namespace {

using test::Art;
using test::Op;
using test::OpMaker;
using test::Rows;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// One operation drawn at scale k into a w × h device image.
struct Case {
    const char* what;
    double k;
    int w, h;
    void (*draw)(RasterCanvas&);
    std::string art;
};

TEST(ScaleTest, PrimitivesAtHigherDensity)
{
    const Case cases[] = {
        {"a line and its reverse cover their layout pixels' device pixels", 2.0, 10, 4,
         [](RasterCanvas& c) {
             c.MoveTo(1, 0);
             c.LineTo(4, 0);
             c.SetPenColor(clBlue);
             c.MoveTo(4, 1);
             c.LineTo(1, 1);
         },
         Rows({"..######..", "..######..", "....bbbbbb", "....bbbbbb"})},
        {"a diagonal is two pixels across its minor axis", 2.0, 8, 8,
         [](RasterCanvas& c) {
             c.MoveTo(0, 0);
             c.LineTo(3, 3);
         },
         Rows({"#.......", "##......", ".##.....", "..##....", "...##...", "....##..", ".....#..", "........"})},
        {"a steep line upward and left", 2.0, 8, 8,
         [](RasterCanvas& c) {
             c.MoveTo(3, 0);
             c.LineTo(1, 3);
         },
         Rows({"......##", ".....##.", ".....##.", "....##..", "...##...", "...##...", "........", "........"})},
        {"a rectangle's outline is two pixels thick", 2.0, 10, 8,
         [](RasterCanvas& c) {
             c.SetBrushColor(clAqua);
             c.Rectangle(1, 0, 5, 4);
         },
         Rows({"..########", "..########", "..##aaaa##", "..##aaaa##", "..##aaaa##", "..##aaaa##", "..########",
               "..########"})},
        {"an ellipse is drawn in its device box, not enlarged", 2.0, 12, 10,
         [](RasterCanvas& c) {
             c.SetBrushColor(clAqua);
             c.Ellipse(0, 0, 6, 5);
         },
         Rows({"...######...", "..########..", ".###aaaa###.", "##aaaaaaaa##", "##aaaaaaaa##", "##aaaaaaaa##",
               "##aaaaaaaa##", ".###aaaa###.", "..########..", "...######..."})},
        {"a polygon fills the device pixel centres inside its scaled outline", 2.0, 12, 10,
         [](RasterCanvas& c) {
             c.SetBrushColor(clAqua);
             const Point points[] = {{1, 1}, {5, 1}, {1, 4}};
             c.Polygon(points);
         },
         Rows({"............", "............", "..########.#", "..##########", "..##aaaa###.", "..##aaa###..",
               "..##aa##....", "..#####.....", "..####......", "..##........"})},
        {"at 1.5 layout pixels map to the device pixels whose centres they hold", 1.5, 10, 8,
         [](RasterCanvas& c) {
             c.SetBrushColor(clAqua);
             c.Rectangle(1, 0, 5, 4);
         },
         Rows({".######...", ".######...", ".##aa##...", ".##aa##...", ".######...", ".######...", "..........",
               ".........."})},
    };
    for (const Case& k : cases) {
        Image image(k.w, k.h);
        RasterCanvas c(image, nullptr, 96, k.k);
        k.draw(c);
        EXPECT_EQ(Art(image), k.art) << k.what;
    }
}

TEST(ScaleTest, PicturesAreResampledSmoothlyNotEnlarged)
{
    Image picture(2, 1);
    picture.SetPixel(0, 0, clBlack);
    Image image(6, 3);
    RasterCanvas c(image, nullptr, 96, 2.0);
    c.Draw(1, 0, picture);
    // Device pixel centres fall at -1/4, 1/4, 3/4 and 5/4 of the source pixels.
    const std::uint8_t expected[] = {255, 255, 0, 64, 191, 255};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(image.Pixel(x, y), Rgb(expected[x], expected[x], expected[x])) << "(" << x << "," << y << ")";
    EXPECT_EQ(image.Pixel(3, 2), clWhite);
}

TEST(ScaleTest, ScaleIsKeptSaneAndThePenIsItsRoundedValue)
{
    const struct {
        double asked, used;
        int pen;
    } cases[] = {
        {1.0, 1.0, 1},
        {1.25, 1.25, 1},
        {1.5, 1.5, 2},
        {2.5, 2.5, 3},
        {3.75, 3.75, 4},
        {0.5, 0.5, 1},
        {0.25, 0.25, 1},
        {1.0 / 64, 1.0 / 64, 1},
        {0.001, 1.0 / 64, 1},
        {-2.0, 1.0 / 64, 1},
        {std::nan(""), 1.0, 1},
        {1e300, 64.0, 64},
        {std::numeric_limits<double>::infinity(), 64.0, 64},
    };
    for (const auto& k : cases) {
        Image image(1, 1);
        const RasterCanvas c(image, nullptr, 96, k.asked);
        EXPECT_EQ(c.Scale(), k.used) << k.asked;
        EXPECT_EQ(c.PenWidth(), k.pen) << k.asked;
    }
}

// Coordinates at the ends of the int range, at the largest scale: the
// visible part is still the exact one.
TEST(ScaleTest, ExtremeCoordinatesAtEveryScale)
{
    for (double k : {1.0 / 64, 0.3, 1.25, 1.5, 2.0, 3.0, 64.0}) {
        Image image(7, 6);
        RasterCanvas c(image, nullptr, 96, k);
        c.SetBrushColor(clAqua);
        c.Rectangle(kMin, kMin, kMax, kMax);
        EXPECT_EQ(Art(image), Rows({"aaaaaaa", "aaaaaaa", "aaaaaaa", "aaaaaaa", "aaaaaaa", "aaaaaaa"})) << k;
        c.Ellipse(kMin, kMin, kMax, kMax); // only its inside shows
        EXPECT_EQ(image.Pixel(3, 3), clAqua) << k;
        c.MoveTo(kMin, 0);
        c.LineTo(kMax, 0);
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(image.Pixel(x, 0), clBlack) << k << " at " << x;
        const Point far[] = {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}};
        c.SetBrushColor(clLime);
        c.Polygon(far);
        EXPECT_EQ(Art(image), Rows({"lllllll", "lllllll", "lllllll", "lllllll", "lllllll", "lllllll"})) << k;
        c.Draw(kMax, kMax, image);
        c.Draw(kMin, kMin, Image(3, 3, clBlue));
        c.TextOut(kMax, kMin, "Uhr");
    }
}

TEST(ScaleTest, TextIsRasterisedLargerButKeepsItsLayoutWidth)
{
    FontService fonts;
    Image one(300, 40);
    RasterCanvas c1(one, &fonts, 96, 1.0);
    Image two(600, 80);
    RasterCanvas c2(two, &fonts, 96, 2.0);
    for (RasterCanvas* c : {&c1, &c2}) {
        c->SetFontName("Verdana");
        c->SetFontSize(14);
        c->SetBrushColor(clAqua);
    }
    EXPECT_EQ(c1.FontEmPixels(), 19);
    EXPECT_EQ(c2.FontEmPixels(), 19);
    EXPECT_EQ(c2.DeviceEmPixels(), 38);
    EXPECT_EQ(c2.TextWidth("Beobachtete Zeit"), c1.TextWidth("Beobachtete Zeit"));
    c1.TextOut(3, 2, "Beobachtete Zeit");
    c2.TextOut(3, 2, "Beobachtete Zeit");
    EXPECT_EQ(c2.PenPos(), c1.PenPos());

    // The ink: twice as tall and twice as wide within a pixel or two, each
    // glyph where its layout position maps to.
    struct Extent {
        int top = -1, bottom = -1, left = -1, right = -1;
    };
    const auto inkOf = [](const Image& image) {
        Extent e;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                if (Red(image.Pixel(x, y)) < 100) {
                    e.top = e.top < 0 ? y : e.top;
                    e.bottom = y;
                    e.left = e.left < 0 ? x : std::min(e.left, x);
                    e.right = std::max(e.right, x);
                }
            }
        }
        return e;
    };
    const Extent ink1 = inkOf(one);
    const Extent ink2 = inkOf(two);
    ASSERT_GE(ink1.top, 0);
    EXPECT_NEAR(ink2.bottom - ink2.top + 1, 2 * (ink1.bottom - ink1.top + 1), 2);
    EXPECT_NEAR(ink2.top, 2 * ink1.top, 2);
    EXPECT_NEAR(ink2.left, 2 * ink1.left, 2);
    EXPECT_NEAR(ink2.right + 1, 2 * (ink1.right + 1), 2);
    // The background covers exactly the scaled layout box.
    const int width = c1.TextWidth("Beobachtete Zeit");
    EXPECT_EQ(two.Pixel(6, 4), clAqua);
    EXPECT_EQ(two.Pixel(5, 4), clWhite);
    EXPECT_NE(two.Pixel(2 * (3 + width) - 1, 4), clWhite);
    EXPECT_EQ(two.Pixel(2 * (3 + width), 4), clWhite);
}

// A device-sized mask of pixels.
struct Mask {
    int w = 0;
    int h = 0;
    std::vector<char> bits;
    Mask(int width, int height) : w(width), h(height), bits(static_cast<std::size_t>(width * height)) {}
    char& At(int x, int y) { return bits[static_cast<std::size_t>(y * w + x)]; }
    char At(int x, int y) const { return bits[static_cast<std::size_t>(y * w + x)]; }
};

Mask Ink(const Image& image)
{
    Mask ink(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            ink.At(x, y) = image.Pixel(x, y) != clWhite;
    return ink;
}

// Every pixel within Chebyshev distance r of a set pixel.
Mask Grown(const Mask& m, int r)
{
    Mask out(m.w, m.h);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.At(x, y))
                for (int j = std::max(0, y - r); j <= std::min(m.h - 1, y + r); ++j)
                    for (int i = std::max(0, x - r); i <= std::min(m.w - 1, x + r); ++i)
                        out.At(i, j) = 1;
    return out;
}

std::string Describe(const Op& op, double k)
{
    std::ostringstream out;
    out << "kind " << static_cast<int>(op.kind) << " at k = " << k << ", points";
    for (Point p : op.points)
        out << " (" << p.x << "," << p.y << ")";
    out << (op.clearBrush ? ", clear brush" : ", solid brush");
    return out.str();
}

// A shape drawn at k covers what it covers at k = 1, scaled by k: every set
// device pixel lies near the scaled k = 1 pixels and every scaled k = 1 pixel
// has a set device pixel next to it or in it. Boxes and pictures map exactly
// (the pen may be one pixel wider than a layout pixel); lines, ellipses and
// polygons are rasterised afresh at the device size, so their pixels may move
// by the rounding at k = 1, up to the pen width. Below 1 several layout
// pixels share a device pixel and thin details may vanish, so only the first
// half holds there: nothing is drawn outside the shrunk shape.
TEST(ScaleTest, ShapesCoverTheirScaledAreaAtEveryScale)
{
    constexpr int kLayout = 19;
    OpMaker maker(2718);
    for (double k : {0.3, 0.5, 0.75, 1.25, 1.5, 2.0, 3.0}) {
        for (int i = 0; i < 1500; ++i) {
            const Op op = maker.Next(3, 15);
            Image layout(kLayout, kLayout);
            RasterCanvas one(layout, nullptr, 96, 1.0);
            Apply(one, op);

            Image probe;
            const RasterCanvas mapping(probe, nullptr, 96, k);
            const auto size = static_cast<int>(mapping.ToDevice(kLayout));
            Image device(size, size);
            RasterCanvas scaled(device, nullptr, 96, k);
            Apply(scaled, op);

            Mask expected(size, size);
            Mask near(size, size); // pixels of the scaled cells, for the missing check
            const Mask small = Ink(layout);
            for (int y = 0; y < kLayout; ++y)
                for (int x = 0; x < kLayout; ++x)
                    if (small.At(x, y)) {
                        for (auto j = mapping.ToDevice(y); j < mapping.ToDevice(y + 1); ++j)
                            for (auto i2 = mapping.ToDevice(x); i2 < mapping.ToDevice(x + 1); ++i2)
                                expected.At(static_cast<int>(i2), static_cast<int>(j)) = 1;
                        // Shrunk, a layout pixel may hold no device pixel's
                        // centre; then the one holding its own centre stands for it.
                        if (k < 1)
                            expected.At(static_cast<int>((x + 0.5) * k), static_cast<int>((y + 0.5) * k)) = 1;
                    }
            const bool exact = op.kind == Op::Kind::Rectangle || op.kind == Op::Kind::Picture;
            const Mask drawn = Ink(device);
            const Mask allowed = Grown(expected, exact ? 1 : scaled.PenWidth());
            const Mask reached = Grown(drawn, exact ? 0 : 1);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    ASSERT_TRUE(!drawn.At(x, y) || allowed.At(x, y))
                        << "stray device pixel (" << x << "," << y << "), " << Describe(op, k);
                }
            }
            if (k < 1)
                continue;
            for (int y = 0; y < kLayout; ++y) {
                for (int x = 0; x < kLayout; ++x) {
                    if (!small.At(x, y))
                        continue;
                    bool hit = false;
                    for (auto j = mapping.ToDevice(y); j < mapping.ToDevice(y + 1); ++j)
                        for (auto i2 = mapping.ToDevice(x); i2 < mapping.ToDevice(x + 1); ++i2)
                            hit = hit || reached.At(static_cast<int>(i2), static_cast<int>(j));
                    ASSERT_TRUE(hit) << "layout pixel (" << x << "," << y << ") lost, " << Describe(op, k);
                }
            }
        }
    }
}

} // namespace
} // namespace canvas
