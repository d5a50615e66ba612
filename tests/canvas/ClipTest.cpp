#include "FontService.h"
#include "RandomOps.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace canvas {
namespace {

using test::Op;
using test::OpMaker;

constexpr double kScales[] = {1.0, 1.25, 1.5, 2.0, 3.0};

FontService& Fonts()
{
    static FontService fonts;
    return fonts;
}

std::string Describe(const Op& op, double scale)
{
    std::ostringstream out;
    out << "kind " << static_cast<int>(op.kind) << " at scale " << scale << ", points";
    for (Point p : op.points)
        out << " (" << p.x << "," << p.y << ")";
    out << (op.clearBrush ? ", clear brush" : ", solid brush") << ", text \"" << op.text << "\" " << op.fontSize
        << " pt";
    return out.str();
}

// A background of every colour, so that a wrong blend or a stray write shows.
Image Noise(int w, int h, std::mt19937& rng)
{
    Image image(w, h);
    for (int i = 0; i < w * h; ++i)
        image.Bits()[i] = Image::Opaque(static_cast<Color>(rng() & 0xFFFFFFu));
    return image;
}

TEST(ClipTest, ClippedDrawingIsTheUnclippedDrawingInsideTheClipAndNothingElse)
{
    OpMaker maker(4711);
    for (double scale : kScales) {
        for (int i = 0; i < 1500; ++i) {
            const int w = maker.Between(0, 40);
            const int h = maker.Between(0, 30);
            const Image background = Noise(w, h, maker.Rng());
            const Op op = maker.Next(-8, 30, true, i % 5 == 0);
            // Clips partly outside the image, empty and inside out ones included.
            const int left = maker.Between(-5, 45);
            const int top = maker.Between(-5, 35);
            const int right = maker.Between(-5, 45);
            const int bottom = maker.Between(-5, 35);

            Image whole = background;
            RasterCanvas unclipped(whole, &Fonts(), 96, scale);
            Apply(unclipped, op);
            Image part = background;
            RasterCanvas clipped(part, &Fonts(), 96, scale);
            clipped.SetClip(left, top, right, bottom);
            Apply(clipped, op);

            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool inside = x >= left && x < right && y >= top && y < bottom;
                    const Color expected = inside ? whole.Pixel(x, y) : background.Pixel(x, y);
                    ASSERT_EQ(part.Pixel(x, y), expected)
                        << "pixel (" << x << "," << y << ") of " << w << "x" << h << ", clip [" << left << ","
                        << right << ")x[" << top << "," << bottom << "), " << Describe(op, scale);
                }
            }
        }
    }
}

TEST(ClipTest, ResetClipDrawsOnTheWholeImageAgain)
{
    Image image(6, 4);
    RasterCanvas c(image);
    c.SetBrushColor(clAqua);
    c.SetClip(2, 1, 4, 3);
    c.ResetClip();
    c.Rectangle(0, 0, 6, 4);
    EXPECT_EQ(image.Pixel(0, 0), clBlack);
    EXPECT_EQ(image.Pixel(1, 1), clAqua);
    EXPECT_EQ(image.Pixel(5, 3), clBlack);
}

// No operation sets a pixel outside the cover of the layout box its points
// lie in (pictures: of their top-left and far corners). Nothing draws white
// here, so every write shows.
TEST(ClipTest, NoOperationWritesOutsideTheCoverOfItsPoints)
{
    OpMaker maker(815);
    for (double scale : kScales) {
        for (int i = 0; i < 1000; ++i) {
            const Op op = maker.Next(-4, 16);
            int x1 = op.points[0].x, y1 = op.points[0].y, x2 = x1, y2 = y1;
            for (Point p : op.points) {
                x1 = std::min(x1, p.x), y1 = std::min(y1, p.y);
                x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
            }
            Image image(56, 56);
            RasterCanvas c(image, nullptr, 96, scale);
            const Rect cover = c.CoverOf(x1, y1, x2, y2);
            Apply(c, op);
            int strayX = -1, strayY = -1;
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x)
                    if (!cover.Contains(x, y) && image.Pixel(x, y) != clWhite && strayX < 0)
                        strayX = x, strayY = y;
            ASSERT_EQ(strayX, -1) << "pixel (" << strayX << "," << strayY << ") outside the cover [" << cover.left
                                  << "," << cover.right << ")x[" << cover.top << "," << cover.bottom << "), "
                                  << Describe(op, scale);
        }
    }
}

// No text sets a pixel outside its TextCover, at any scale: drawn small, a
// glyph takes a pixel or two however little of its layout box is left, and
// at fractional scales each glyph sits at its own rounded position.
TEST(ClipTest, NoTextWritesOutsideItsTextCover)
{
    const double scales[] = {1.0 / 64, 0.03, 0.0333, 0.05, 0.3, 0.8, 1.0, 1.25, 1.25 * 1.5, 3.0, 7.5};
    const char* texts[] = {"Zeit: 12,5 s", "0", "v = 0.3 c", "\u00c4g|", "\u066b\u00b5"};
    for (double scale : scales)
        for (const char* text : texts)
            for (int fontSize : {6, 14})
                for (bool background : {false, true}) {
                    Image image(40, 24);
                    RasterCanvas c(image, &Fonts(), 96, scale);
                    c.SetFontSize(fontSize);
                    if (background)
                        c.SetBrushColor(clAqua);
                    else
                        c.SetBrushStyle(BrushStyle::Clear);
                    // Placed so the text's first glyphs lie within the picture.
                    const int x = static_cast<int>(4 / c.Scale()), y = static_cast<int>(2 / c.Scale());
                    const Rect cover = c.TextCover(x, y, text, background);
                    c.TextOut(x, y, text);
                    int strayX = -1, strayY = -1;
                    for (int py = 0; py < image.Height(); ++py)
                        for (int px = 0; px < image.Width(); ++px) {
                            if (image.Pixel(px, py) != clWhite && !cover.Contains(px, py) && strayX < 0)
                                strayX = px, strayY = py;
                        }
                    EXPECT_EQ(strayX, -1) << "pixel (" << strayX << "," << strayY << ") outside the cover ["
                                          << cover.left << "," << cover.right << ")x[" << cover.top << ","
                                          << cover.bottom << ") of \"" << text << "\", " << fontSize
                                          << " pt at scale " << scale << (background ? ", on its background" : "");
                }
}

// Glyphs that cannot reach the picture are not rendered; those that can
// still are: a large text running off a small picture sets the same pixels
// there as in a picture large enough for all of it.
TEST(ClipTest, LargeTextOffThePictureDrawsWhatReachesIt)
{
    for (double scale : {7.5, 20.0, 64.0})
        for (int shift : {0, 37, 151}) {
            Image large(1200, 900), small(400, 300);
            RasterCanvas whole(large, &Fonts(), 96, scale);
            RasterCanvas part(small, &Fonts(), 96, scale);
            for (RasterCanvas* c : {&whole, &part}) {
                c->SetFontSize(14);
                c->SetBrushStyle(BrushStyle::Clear);
                // The baseline a few layout pixels down: the glyphs cross the small picture.
                c->TextOut(-shift, -12, "Zeit: 12,5 s");
            }
            int differing = 0, inked = 0;
            for (int y = 0; y < small.Height(); ++y)
                for (int x = 0; x < small.Width(); ++x) {
                    differing += small.Pixel(x, y) != large.Pixel(x, y);
                    inked += small.Pixel(x, y) != clWhite;
                }
            EXPECT_EQ(differing, 0) << "text shifted by " << shift << " at scale " << scale;
            if (shift < 100) {
                EXPECT_GT(inked, 0) << "no glyph crosses the picture with the text shifted by " << shift
                                    << " at scale " << scale;
            }
        }
}

// A copy of part of an image takes only pixels inside it, however far the
// rectangle reaches out.
TEST(ImageCopy, TakesThePartWithinTheImage)
{
    Image image(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            image.SetPixel(x, y, Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7));
    struct Case {
        Rect asked;
        Rect kept;
    };
    const Case cases[] = {
        {{1, 1, 3, 4}, {1, 1, 3, 4}},
        {{-2, -3, 2, 2}, {0, 0, 2, 2}},
        {{3, 2, 1 << 30, 1 << 30}, {3, 2, 5, 4}},
        {{5, 0, 9, 4}, {0, 0, 0, 0}},
        {{2, 2, 2, 3}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Image copy = image.Copy(c.asked);
        ASSERT_EQ(copy.Width(), c.kept.Width()) << c.asked.left << "," << c.asked.top;
        ASSERT_EQ(copy.Height(), c.kept.Height()) << c.asked.left << "," << c.asked.top;
        for (int y = 0; y < copy.Height(); ++y)
            for (int x = 0; x < copy.Width(); ++x)
                EXPECT_EQ(copy.Pixel(x, y),
                          image.Pixel(x + static_cast<int>(c.kept.left), y + static_cast<int>(c.kept.top)));
    }
}

} // namespace
} // namespace canvas
