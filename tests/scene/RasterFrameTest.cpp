// Pixel probes on a whole frame drawn by the raster canvas with the real
// font and light pulse: the composition and the canvas agree on what ends up
// where.
#include "FontService.h"
#include "FrameHome.h"
#include "Image.h"
#include "LightPulse.h"
#include "SceneModel.h"

#include "ScopedLanguage.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

using canvas::Color;

struct RasterFrame : ::testing::Test {
    canvas::FontService fonts;
    canvas::Image image;

    void Compose(int ms, double v, std::string separator = ",")
    {
        scene::FrameRequest request;
        request.captions = core::text::PictureCaptions();
        request.separator = std::move(separator);
        request.tick = static_cast<std::uint32_t>(ms);
        request.speed = v;
        request.deviceWidth = 1008;
        request.deviceHeight = 615;
        scene::RenderFrame(image, &fonts, 96, request);
    }

    // The darkest pixel in a box, as its red level.
    int Darkest(int x, int y, int w, int h) const
    {
        int darkest = 255;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                darkest = std::min<int>(darkest, canvas::Red(image.Pixel(i, j)));
        return darkest;
    }
};

TEST_F(RasterFrame, DesignFrameAfterTwoAndAHalfSeconds)
{
    Compose(2500, 0.3);
    struct Probe {
        int x, y;
        Color color;
        const char* what;
    };
    const Probe probes[] = {
        {90, 342, canvas::clAqua, "resting clock's upper mirror"},
        {50, 342, canvas::clBlack, "its outline"},
        {225, 60, canvas::clAqua, "moving clock's upper mirror at x = 185"},
        {185, 60, canvas::clBlack, "its outline"},
        {232, 458, canvas::clGreen, "resting dial's rim"},
        {544, 458, canvas::clGreen, "moving dial's rim"},
        {348, 458, canvas::clLime, "resting dial's hub"},
        {90, 261, canvas::clBlue, "start of the path"},
        {147, 71, canvas::clBlue, "first turn of the path"},
        {240, 200, canvas::clGray, "moving clock's arrow"},
        {105, 450, canvas::clGray, "resting clock's arrow"},
        {600, 200, canvas::clWhite, "empty sky"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(image.Pixel(p.x, p.y), p.color) << p.what << " at (" << p.x << ", " << p.y << ")";

    // The moving pulse, copied opaque with its top-left corner at (217, 177).
    for (int j = 0; j < 15; ++j)
        for (int i = 0; i < 15; ++i)
            ASSERT_EQ(image.Pixel(217 + i, 177 + j), scene::LightPulse().Pixel(i, j)) << i << ", " << j;

    EXPECT_LT(Darkest(50, 20, 120, 20), 60) << "caption 'Bewegte Uhr'";
    EXPECT_LT(Darkest(320, 392, 60, 20), 60) << "resting reading";
    EXPECT_LT(Darkest(440, 559, 130, 20), 60) << "dilatation factor";
    EXPECT_LT(Darkest(840, 473, 90, 20), 60) << "time difference";
}

// The English picture at the design size, pinned pixel for pixel: FNV-1a
// over its 0xFFRRGGBB words. A change of the captions' words, places or
// numbers changes it.
TEST_F(RasterFrame, EnglishDesignFrameIsPinned)
{
    const ScopedLanguage english("en");
    Compose(2500, 0.3, ".");
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            hash ^= image.Pixel(x, y);
            hash *= 0x100000001b3u;
        }
    EXPECT_EQ(hash, 0xd53c375beb35e456u) << std::hex << hash;
}

} // namespace
