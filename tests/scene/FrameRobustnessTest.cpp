// Frames under conditions the program meets only after long runs or on a
// broken system: days of scene time in odd window sizes, and no usable font.
#include "FontService.h"
#include "Frame.h"
#include "Image.h"
#include "LightPulse.h"
#include "RasterCanvas.h"
#include "ImageMatch.h"
#include "PathModel.h"
#include "RecordingCanvas.h"
#include "SceneModel.h"

#include "Texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using canvas::Image;
using canvas::RasterCanvas;
using canvas::RecordingCanvas;
using Kind = RecordingCanvas::Kind;
using testsupport::Segment;

scene::SceneState StateAt(std::uint32_t ms, double v, int w, int h)
{
    return scene::EvaluateScene(7, 7 + ms, v, w, h);
}

Image Rasterize(const std::vector<Segment>& lines, int w, int h)
{
    Image image(w, h);
    RasterCanvas c(image);
    for (const auto& [from, to] : lines) {
        c.MoveTo(from.x, from.y);
        c.LineTo(to.x, to.y);
    }
    return image;
}

// The crossings, and with them the legs of the moving pulse's path, grow
// with the scene time. Where the drift never restarts it (a window too low
// for a positive light span) or a frame comes long after the last restart,
// the path runs off the picture; the frame must still issue only as many
// operations as the picture can show, and set exactly the pixels of every leg.
TEST(FrameWorkTest, PathCostIsBoundedByThePictureAfterDays)
{
    const struct {
        std::uint32_t ms;
        double v;
        int w, h;
        const char* what;
    } cases[] = {
        {2'000'000'000, 0.9, 400, 200, "negative span: runs off to the left"},
        {2'000'000'000, 0.9, 40, 200, "starts right of a narrow picture and runs left through it"},
        {2'000'000'000, 0.3, 60, 615, "starts right of a narrow picture and runs further right"},
        {2'000'000'000, 0.0006, 1008, 615, "tiny step: long runs in each column, then off to the right"},
        {123'456'789, 0.001, 300, 254, "zero span: every leg in one column"},
        {19'000, 0.3, 1008, 615, "a normal frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const scene::SceneState st = StateAt(c.ms, c.v, c.w, c.h);
        RecordingCanvas rec;
        scene::ComposeFrame(rec, st, scene::LightPulse(), core::text::PictureCaptions(), ",");
        EXPECT_LT(rec.Ops().size(), 2000u + 4u * static_cast<unsigned>(c.w));
        EXPECT_TRUE(testsupport::SameImage(Rasterize(testsupport::DrawnPath(rec), c.w, c.h),
                                             Rasterize(testsupport::EveryLeg(st), c.w, c.h)));
    }
}

// Composes the same frame with the given fonts, and on a recording canvas
// whose texts measure 0 wide as they do without a font.
struct NoTextFrame {
    explicit NoTextFrame(canvas::FontService* fonts) : image(1008, 615), recorded(0)
    {
        const scene::SceneState st = StateAt(2500, 0.3, 1008, 615);
        RasterCanvas raster(image, fonts, 96);
        scene::ComposeFrame(raster, st, scene::LightPulse(), core::text::PictureCaptions(), ",");
        scene::ComposeFrame(recorded, st, scene::LightPulse(), core::text::PictureCaptions(), ",");
    }
    Image image;
    RecordingCanvas recorded;
};

// Draws every recorded operation but the texts onto a fresh image.
Image ShapesOnly(const RecordingCanvas& rec)
{
    Image image(1008, 615);
    RasterCanvas c(image);
    for (const auto& op : rec.Ops()) {
        c.SetPenColor(op.pen);
        c.SetBrushColor(op.brush);
        c.SetBrushStyle(op.brushStyle);
        const auto& a = op.args;
        switch (op.kind) {
        case Kind::MoveTo: c.MoveTo(a[0], a[1]); break;
        case Kind::LineTo: c.LineTo(a[0], a[1]); break;
        case Kind::Rectangle: c.Rectangle(a[0], a[1], a[2], a[3]); break;
        case Kind::Ellipse: c.Ellipse(a[0], a[1], a[2], a[3]); break;
        case Kind::Polygon: c.Polygon(op.points); break;
        case Kind::Draw: c.Draw(a[0], a[1], *op.picture); break;
        case Kind::TextOut: break;
        }
    }
    return image;
}

int CountColour(const Image& image, canvas::Color colour)
{
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            n += image.Pixel(x, y) == colour;
    return n;
}

// With no font installed, or one that cannot be read, the texts are left
// out and every figure is still drawn in full.
TEST(FrameWithoutFontTest, EveryShapeIsDrawnAndNoText)
{
    const std::string garbage = testing::TempDir() + "frame-garbage.ttf";
    {
        std::FILE* file = std::fopen(garbage.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a font at all", file);
        std::fclose(file);
    }
    canvas::FontService missing("/nonexistent.ttf");
    canvas::FontService unreadable(garbage);
    const NoTextFrame reference(nullptr);
    const Image shapes = ShapesOnly(reference.recorded);
    EXPECT_GT(CountColour(shapes, canvas::clAqua), 1000); // mirrors
    EXPECT_GT(CountColour(shapes, canvas::clBlue), 100);  // the path
    EXPECT_GT(CountColour(shapes, canvas::clGray), 100);  // the arrows
    EXPECT_TRUE(testsupport::SameImage(reference.image, shapes));
    for (canvas::FontService* fonts : {&missing, &unreadable}) {
        const NoTextFrame frame(fonts);
        EXPECT_TRUE(testsupport::SameImage(frame.image, shapes));
    }
}

} // namespace
