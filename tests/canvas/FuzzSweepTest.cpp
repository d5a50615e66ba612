/*
 * Runs long random sequences of drawing calls and state changes on tiny canvases and checks that
 * the pixels stay opaque. Coordinates supplies numbers and text from one seeded generator, and
 * RandomOperation spends them on a single step. Pen position, colours and font size carry over
 * between steps, and the generator runs on from one image size to the next, so a failure is
 * reproduced only by running from the start.
 */
#include "FontService.h"
#include "RasterCanvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

namespace canvas {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Coordinates from every range that matters: near the image, moderately far,
// and at or next to the ends of the int range.
class Coordinates {
public:
    explicit Coordinates(unsigned seed) : rng_(seed) {}

    int Next()
    {
        switch (Pick(6)) {
        case 0: return Between(-5, 25);
        case 1: return Between(-1000, 1000);
        case 2: return Between(-1000000000, 1000000000);
        // The offset points inward from either end, so the sum cannot overflow.
        case 3: return Pick(2) == 0 ? kMin + Between(0, 3) : kMax - Between(0, 3);
        case 4: return Between(kMin, kMax);
        default: return Between(-2, 2);
        }
    }
    // Braces fix the order of evaluation: x is drawn before y, which keeps the sequence the same
    // everywhere.
    Point NextPoint() { return {Next(), Next()}; }
    // n must be at least 1, or the range would be inside out.
    int Pick(int n) { return Between(0, n - 1); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::string Text()
    {
        // Some pieces are broken UTF-8: a lone \xFF, a sequence cut short and a stray continuation
        // byte. Joined, they may also complete each other, as "\xE2\x88" followed by "\x80" does.
        static const char* const kPieces[] = {"Uhr", " ", "ü", "∞", "\xFF", "\xE2\x88", "g", "W", "\x80", ""};
        std::string text;
        for (int i = Pick(6); i > 0; --i)
            text += kPieces[Pick(10)];
        return text;
    }

private:
    std::mt19937 rng_;
};

void RandomOperation(RasterCanvas& c, Coordinates& r, const std::vector<Image>& pictures)
{
    // Both points are drawn whatever the operation, even where one or none is used.
    const auto p1 = r.NextPoint();
    const auto p2 = r.NextPoint();
    switch (r.Pick(9)) {
    case 0: c.MoveTo(p1.x, p1.y); break;
    case 1: c.LineTo(p1.x, p1.y); break;
    case 2: c.Rectangle(p1.x, p1.y, p2.x, p2.y); break;
    case 3: c.Ellipse(p1.x, p1.y, p2.x, p2.y); break;
    case 4: {
        // Zero to seven points, so empty and degenerate polygons occur.
        std::vector<Point> points(static_cast<std::size_t>(r.Pick(8)));
        for (Point& p : points)
            p = r.NextPoint();
        c.Polygon(points);
        break;
    }
    case 5: c.Draw(p1.x, p1.y, pictures[static_cast<std::size_t>(r.Pick(static_cast<int>(pictures.size())))]); break;
    case 6: c.TextOut(p1.x, p1.y, r.Text()); break;
    // One time in three the size comes from the whole int range; otherwise it is small, with zero
    // and negatives included.
    case 7: c.SetFontSize(r.Pick(3) == 0 ? r.Next() : r.Between(-2, 30)); break;
    default:
        if (r.Pick(2) == 0)
            c.SetBrushStyle(r.Pick(2) == 0 ? BrushStyle::Clear : BrushStyle::Solid);
        else
            c.SetBrushColor(static_cast<Color>(r.Between(0, 0xFFFFFF)));
        c.SetPenColor(static_cast<Color>(r.Between(0, 0xFFFFFF)));
        break;
    }
}

// Random operations with coordinates anywhere in the int range, on small and
// empty images. Run under AddressSanitizer and UndefinedBehaviorSanitizer this
// finds any out-of-bounds pixel, overflow or unbounded loop.
TEST(FuzzSweepTest, RandomOperationsOnSmallImagesStayInBounds)
{
    FontService fonts;
    const std::vector<Image> pictures{Image(), Image(1, 1, clBlue), Image(3, 2, clAqua), Image(15, 15, clGray)};
    const struct {
        int w, h;
    } sizes[] = {{0, 0}, {1, 1}, {3, 2}, {17, 9}, {0, 5}, {5, 0}};
    Coordinates r(20240917);
    for (const auto& size : sizes) {
        Image image(size.w, size.h);
        RasterCanvas c(image, &fonts, 96);
        for (int i = 0; i < 4000; ++i)
            RandomOperation(c, r, pictures);
        // The top byte of a pixel is its opacity, which no operation may alter.
        for (int i = 0; i < image.Width() * image.Height(); ++i)
            ASSERT_EQ(image.Bits()[i] >> 24, 0xFFu);
    }
}

} // namespace
} // namespace canvas
