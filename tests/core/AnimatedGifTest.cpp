// The scene's animation as a GIF: every frame of the file is the frame the
// window would show at its time, whole or cropped to the drawn part.
#include "ByteSink.h"
#include "FontService.h"
#include "GifDecode.h"
#include "AnimatedGif.h"
#include "FileFrames.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// How far a decoded frame is from the picture: the pixels that differ and
// the largest difference in a channel.
struct Difference {
    long long pixels = 0;
    int worst = 0;
};

Difference Compare(const canvas::Image& decoded, const canvas::Image& picture)
{
    Difference d;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const canvas::Color a = decoded.Pixel(x, y);
            const canvas::Color b = picture.Pixel(x, y);
            if (a == b)
                continue;
            ++d.pixels;
            d.worst = std::max({d.worst, std::abs(canvas::Red(a) - canvas::Red(b)),
                                std::abs(canvas::Green(a) - canvas::Green(b)), std::abs(canvas::Blue(a) - canvas::Blue(b))});
        }
    return d;
}

// A small box the scene is laid out smaller than (white below it), and the
// design box; each recorded whole and cropped to the drawn part. Each frame
// must be the window's frame at its time but for the palette: fewer than
// one pixel in 400 off. (A frame shrunk below scale 1 has more than 255
// anti-aliased colours far from the file's palette, so some of those may
// end up more than 48 off.)
TEST(AnimatedGif, EveryFrameIsTheScenesFrameWholeOrItsDrawnPart)
{
    canvas::FontService fonts;
    struct Case {
        int width, height;
        core::AnimatedGif::Area area;
    };
    const Case cases[] = {
        {360, 520, core::AnimatedGif::Area::Drawn},
        {360, 520, core::AnimatedGif::Area::Box},
        {1008, 615, core::AnimatedGif::Area::Drawn},
    };
    constexpr std::uint32_t kInterval = 40;
    constexpr std::uint64_t kFrames = 13;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height)
                                 + (c.area == core::AnimatedGif::Area::Drawn ? ", drawn part" : ", whole box");
        scene::FrameRequest request;
        request.speed = 0.8;
        request.deviceWidth = c.width;
        request.deviceHeight = c.height;
        request.separator = ",";
        core::AnimatedGif recorder(&fonts, request, 0, kInterval, kFrames, c.area);
        while (recorder.Counting())
            recorder.CountNext();
        imagefiles::MemorySink file;
        const auto gif = recorder.OpenWriter(file);
        while (!recorder.Done())
            ASSERT_TRUE(recorder.WriteNext(*gif)) << what;
        ASSERT_TRUE(gif->Finish()) << what;

        const testsupport::DecodedGif decoded = testsupport::DecodeGif(file.Bytes());
        ASSERT_EQ(decoded.frames.size(), kFrames) << what;
        core::FileFrames reference(&fonts, canvas::kWindowDpi, request);
        for (std::uint64_t i = 0; i < kFrames; ++i) {
            reference.Render(static_cast<std::uint32_t>(i * kInterval));
            const canvas::Image& picture = reference.Home().Picture();
            const canvas::Rect kept = c.area == core::AnimatedGif::Area::Drawn ? reference.Home().Drawn() : picture.Bounds();
            if (i == 0) {
                EXPECT_EQ(decoded.width, kept.Width()) << what;
                EXPECT_EQ(decoded.height, kept.Height()) << what;
                EXPECT_EQ(c.area == core::AnimatedGif::Area::Drawn && c.width == 360, kept.Height() < c.height) << what;
            }
            const Difference d = Compare(decoded.frames[i], picture.Copy(kept));
            EXPECT_LT(d.pixels, kept.Area() / 400)
                << what << ", frame " << i << ": " << d.pixels << " pixels differ, by up to " << d.worst;
        }
    }
}

} // namespace
