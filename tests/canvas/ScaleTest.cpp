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
// by the rounding at k = 1, up to the pen width.
TEST(ScaleTest, ShapesCoverTheirScaledAreaAtEveryScale)
{
    constexpr int kLayout = 19;
    OpMaker maker(2718);
    for (double k : {1.25, 1.5, 2.0, 3.0}) {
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
                    if (small.At(x, y))
                        for (auto j = mapping.ToDevice(y); j < mapping.ToDevice(y + 1); ++j)
                            for (auto i2 = mapping.ToDevice(x); i2 < mapping.ToDevice(x + 1); ++i2)
                                expected.At(static_cast<int>(i2), static_cast<int>(j)) = 1;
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
