/*
 * Checks image output by sending small synthetic pictures through the palette indexer and the GIF
 * and PNG writers, then comparing what comes back. Writers push bytes into a ByteSink, which is
 * memory, a temporary file or a sink that runs full, and the stored bytes are decoded again with
 * DecodeGif or libpng. A writer takes its frames through AddFrame and is closed by Finish before
 * the bytes are read; both calls report failure by returning false. The pictures come from
 * formulas, so the expected colours, boxes and delays can be worked out by hand.
 */
#include "ByteSink.h"
#include "GifDecode.h"
#include "GifFile.h"
#include "ImageMatch.h"
#include "ImageWriter.h"
#include "Palette.h"
#include "PngFile.h"

#include <gif_lib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using canvas::Color;
using canvas::Image;
using testsupport::DecodedGif;
using testing::ElementsAre;

// `colours` distinct colours, colour i on i + 1 pixels, so their frequencies differ.
Image ManyColours(int colours)
{
    // The width is 1 + 2 + … + colours, so 300 colours need a row of 45,150 pixels.
    int width = 0;
    for (int i = 0; i < colours; ++i)
        width += i + 1;
    Image image(width, 1);
    int x = 0;
    // Red repeats after 256 colours, so green steps up by 100 to keep them distinct: colour 43 is
    // (43, 0, 3) and colour 299 is (43, 100, 3).
    for (int i = 0; i < colours; ++i)
        for (int n = 0; n <= i; ++n)
            image.SetPixel(x++, 0, canvas::Rgb(static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256 * 100), 3));
    return image;
}

// Looks a pixel up by way of its index. The checked at() turns a missing index or one beyond the
// palette into a test failure. Callers pass one-row pictures, so the pixel number is simply x.
Color Decoded(const imagefiles::IndexedFrame& frame, std::size_t pixel)
{
    return frame.palette.at(frame.indices.at(pixel));
}

TEST(Palette, UpTo256ColoursStayExact)
{
    // 256 is the last count that must stay exact; 255 and 256 probe that edge, 1 and 2 the
    // smallest palettes.
    for (int colours : {1, 2, 255, 256}) {
        const Image image = ManyColours(colours);
        const imagefiles::IndexedFrame frame = imagefiles::IndexFrame(image);
        EXPECT_TRUE(frame.exact) << colours;
        EXPECT_EQ(frame.palette.size(), static_cast<std::size_t>(colours));
        // ASSERT leaves at the first wrong pixel, since 256 colours make 32,896 pixels that could
        // each report a failure.
        for (int x = 0; x < image.Width(); ++x)
            ASSERT_EQ(Decoded(frame, static_cast<std::size_t>(x)), image.Pixel(x, 0)) << colours << " colours, x " << x;
    }
}

TEST(Palette, MoreThan256KeepTheMostFrequentAndMapTheRestToTheNearest)
{
    // 300 colours are 44 too many, so colours 0 to 43, on 1 to 44 pixels each, lose their palette
    // entries.
    const Image image = ManyColours(300);
    const imagefiles::IndexedFrame frame = imagefiles::IndexFrame(image);
    EXPECT_FALSE(frame.exact);
    ASSERT_EQ(frame.palette.size(), 256u);
    // Colours 44 … 299 are the more frequent ones; colour 0 (0, 0, 3) sits
    // on pixel 0 and takes its nearest kept colour, 44 (44, 0, 3), not 256
    // (0, 100, 3).
    EXPECT_EQ(Decoded(frame, 0), canvas::Rgb(44, 0, 3));
    // The last pixel has colour 299, the most frequent with 300 pixels, so it must survive
    // unchanged.
    const Color last = image.Pixel(image.Width() - 1, 0);
    EXPECT_EQ(Decoded(frame, static_cast<std::size_t>(image.Width() - 1)), last);

    // Indexing the same picture again must give the same palette in the same order, not just the
    // same decoded colours.
    const imagefiles::IndexedFrame again = imagefiles::IndexFrame(image);
    EXPECT_EQ(again.palette, frame.palette);
    EXPECT_EQ(again.indices, frame.indices);
}

// Walks the bounds of a, so b must be at least as large. Returning the count lets a test demand
// exactly one differing pixel.
int CountDifferences(const Image& a, const Image& b)
{
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            count += a.Pixel(x, y) != b.Pixel(x, y);
    return count;
}

class GifRoundTrip : public testing::Test {
protected:
    // Writes the frames (each with the damage given, or whole) and decodes the file.
    DecodedGif RoundTrip(const std::vector<Image>& frames, const std::vector<std::vector<canvas::Rect>>& damage = {},
                         std::vector<Color> palette = {})
    {
        // The sink is declared outside the block so that it outlives the writer, which is gone
        // before the bytes are decoded.
        imagefiles::MemorySink file;
        {
            // The first frame sets the size of the file, so frames must not be empty.
            imagefiles::GifFile gif(file, frames.front().Width(), frames.front().Height(), std::move(palette));
            // An empty outer damage list selects the call without damage for the whole run;
            // otherwise it needs one entry per frame, and an entry may itself be empty when
            // nothing changed. EXPECT is used because ASSERT cannot return from a function with a
            // result.
            for (std::size_t i = 0; i < frames.size(); ++i)
                EXPECT_TRUE(damage.empty() ? gif.AddFrame(frames[i], 25) : gif.AddFrame(frames[i], 25, damage[i]));
            EXPECT_TRUE(gif.Finish());
        }
        return testsupport::DecodeGif(file.Bytes());
    }
};

TEST_F(GifRoundTrip, FramesWithAtMost255ColoursComeBackExactlyAndTakeTheirTime)
{
    Image first(40, 30);
    Image second(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // 240 colours each, the second frame sharing none with the first.
            first.SetPixel(x, y, canvas::Rgb(static_cast<std::uint8_t>(x % 16 * 16), static_cast<std::uint8_t>(y % 15 * 16), 200));
            // Red is 9 here but a multiple of 16 in the first frame, so no colour can be shared.
            second.SetPixel(x, y, canvas::Rgb(9, static_cast<std::uint8_t>((x + y) % 60 * 4), static_cast<std::uint8_t>(x / 10 * 20)));
        }
    // The third frame returns to the first one's colours and so needs no palette of its own. With
    // 25 ms a frame, the ends fall at 2.5, 5, 7.5 and 10 hundredths; rounded to 3, 5, 8 and 10,
    // they give the delays expected below.
    const DecodedGif gif = RoundTrip({first, second, first, first});
    ASSERT_EQ(gif.frames.size(), 4u);
    EXPECT_EQ(gif.width, 40);
    EXPECT_EQ(gif.height, 30);
    for (std::size_t i = 0; i < gif.frames.size(); ++i)
        EXPECT_EQ(CountDifferences(gif.frames[i], i == 1 ? second : first), 0) << "frame " << i;
    // The second frame's colours are all new: it brings a palette of its
    // own. The last frame repeats the one before and stores no pixel.
    EXPECT_THAT(gif.ownPalette, ElementsAre(false, true, false, false));
    // An unchanged frame still needs a box to carry its delay, and gets a single pixel at the top
    // left.
    EXPECT_EQ(gif.boxes.back(), (canvas::Rect{0, 0, 1, 1}));
    // 25 ms each: 3, 2, 3, 2 hundredths, so the frames last 100 ms together.
    EXPECT_THAT(gif.delays, ElementsAre(3, 2, 3, 2));
}

TEST_F(GifRoundTrip, LaterFramesStoreOnlyTheRectangleAroundWhatChanged)
{
    const Image white(64, 48, canvas::clWhite);
    Image dot = white;
    Image moved = white;
    // A bar one pixel wide and three high: at x 20, rows 10 to 12 in one picture, and at x 40,
    // rows 30 to 32 in the other.
    for (int y = 10; y < 13; ++y) {
        dot.SetPixel(20, y, canvas::Rgb(0, 0, 255));
        moved.SetPixel(40, y + 20, canvas::Rgb(0, 0, 255));
    }
    // The damage is generous (as a frame home's may be); the stored box
    // is tight around the pixels that differ.
    const std::vector<std::vector<canvas::Rect>> damage{
        {{0, 0, 64, 48}}, {{10, 5, 30, 20}}, {{10, 5, 30, 20}, {35, 25, 50, 40}}, {}};
    const DecodedGif gif = RoundTrip({white, dot, moved, moved}, damage);
    ASSERT_EQ(gif.frames.size(), 4u);
    EXPECT_EQ(CountDifferences(gif.frames[1], dot), 0);
    EXPECT_EQ(CountDifferences(gif.frames[2], moved), 0);
    EXPECT_EQ(CountDifferences(gif.frames[3], moved), 0);
    // Right and bottom are exclusive. The third box must span both the bar's old place, which
    // turns white again, and its new one: x 20 to 40 and y 10 to 32 give {20, 10, 41, 33}.
    EXPECT_THAT(gif.boxes, ElementsAre(canvas::Rect{0, 0, 64, 48}, canvas::Rect{20, 10, 21, 13},
                                       canvas::Rect{20, 10, 41, 33}, canvas::Rect{0, 0, 1, 1}));
}

TEST_F(GifRoundTrip, AColourFarFromTheGivenPaletteStaysExactRareNearOnesTakeTheNearest)
{
    Image grey(32, 8, canvas::Rgb(200, 200, 200));
    Image marked = grey;
    marked.SetPixel(3, 3, canvas::Rgb(210, 200, 190)); // near the grey
    marked.SetPixel(5, 5, canvas::Rgb(255, 0, 0));     // far from it
    // The near colour is 10 off the grey in two channels, while red is at least 200 off both given
    // colours in some channel.
    const DecodedGif gif = RoundTrip({grey, marked}, {}, {canvas::Rgb(200, 200, 200), canvas::Rgb(0, 0, 0)});
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[1].Pixel(5, 5), canvas::Rgb(255, 0, 0));
    EXPECT_EQ(gif.frames[1].Pixel(3, 3), canvas::Rgb(200, 200, 200));
    EXPECT_EQ(CountDifferences(gif.frames[1], marked), 1);
    EXPECT_THAT(gif.ownPalette, ElementsAre(false, true));

    // Without the red pixel, the same near colour alone must not cause a palette of its own.
    Image nearOnly = grey;
    nearOnly.SetPixel(3, 3, canvas::Rgb(210, 200, 190));
    const DecodedGif near = RoundTrip({grey, nearOnly}, {}, {canvas::Rgb(200, 200, 200), canvas::Rgb(0, 0, 0)});
    ASSERT_EQ(near.frames.size(), 2u);
    EXPECT_EQ(CountDifferences(near.frames[1], grey), 0) << "the near colour is drawn in the grey";
    EXPECT_THAT(near.ownPalette, ElementsAre(false, false));
}


// A picture with every kind of pixel the scene draws: white, flat colours
// and anti-aliased greys.
Image Picture(int width, int height)
{
    // The coloured pixels shift from row to row (x 0, 7, 14 in row 0, then 5, 12, 19), and red
    // follows x while blue follows y, so swapped axes or channels show up.
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x + 2 * y) % 7 == 0)
                image.SetPixel(x, y,
                               canvas::Rgb(static_cast<std::uint8_t>(x * 5), 128, static_cast<std::uint8_t>(y * 9)));
    return image;
}

// The PNG read back with libpng, as 0xRRGGBB pixels.
std::optional<Image> ReadPng(const std::vector<std::uint8_t>& bytes)
{
    // libpng's simplified API needs the struct zeroed and its version set before reading begins.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return std::nullopt;
    // Must follow the header read, which fills in the file's own format, and precede
    // PNG_IMAGE_SIZE, which depends on it.
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means tightly packed rows, which the offset below relies on.
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr))
        return std::nullopt;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            // Three bytes a pixel: in a picture 37 wide, pixel (2, 1) starts at (37 + 2) * 3 =
            // 117.
            const png_byte* p = &rgb[(static_cast<std::size_t>(y) * png.width + static_cast<std::size_t>(x)) * 3];
            image.SetPixel(x, y, canvas::Rgb(p[0], p[1], p[2]));
        }
    return image;
}

TEST(PngFile, APictureComesBackPixelForPixel)
{
    const Image picture = Picture(37, 23);
    imagefiles::MemorySink file;
    ASSERT_TRUE(imagefiles::WriteImage(imagefiles::Format::Png, file, picture));
    const std::optional<Image> read = ReadPng(file.Bytes());
    ASSERT_TRUE(read.has_value()) << "libpng cannot read the " << file.Bytes().size() << " bytes";
    EXPECT_TRUE(testsupport::SameImage(*read, picture));
}

// A PNG holds one picture: a second frame, a frame of another size, an
// empty one or none at all make no file.
TEST(PngFile, OnlyOneFrameOfItsSizeMakesAFile)
{
    const Image picture = Picture(8, 6);
    struct Case {
        const char* what;
        std::vector<Image> frames;
        int width, height;
    };
    // The 6 x 8 case has as many pixels as the 8 x 6 picture, so comparing pixel counts alone
    // would not catch it.
    const Case cases[] = {
        {"no frame", {}, 8, 6},
        {"two frames", {picture, picture}, 8, 6},
        {"another size", {picture}, 6, 8},
        {"an empty picture", {Image()}, 0, 0},
    };
    for (const Case& c : cases) {
        imagefiles::MemorySink file;
        imagefiles::PngFile png(file, c.width, c.height);
        bool added = true;
        for (const Image& frame : c.frames)
            added = png.AddFrame(frame) && added;
        // Either step may refuse: Finish runs only when every frame was accepted, and with no
        // frame the refusal must come from Finish.
        EXPECT_FALSE(added && png.Finish()) << c.what;
    }
}

// A sink that takes only so many bytes, as a full disk does.
class FullSink final : public imagefiles::ByteSink {
public:
    explicit FullSink(std::size_t room) : room_(room) {}
    bool Write(std::span<const std::uint8_t> bytes) override
    {
        // A write that does not fit is refused whole and leaves the room as it was. A smaller one
        // may still succeed later, so the writer must remember the failure.
        if (bytes.size() > room_)
            return false;
        room_ -= bytes.size();
        return true;
    }

private:
    std::size_t room_;
};

// Files are written to a file or to memory alike, byte for byte; a sink
// that fails anywhere in the file makes the writer fail.
TEST(ImageWriter, FileAndMemoryGetTheSameBytesAndAFailingSinkFailsTheFile)
{
    const Image first = Picture(40, 30);
    Image second = first;
    second.SetPixel(3, 4, canvas::Rgb(255, 0, 0));
    // Covers exactly the one pixel set above, as right and bottom are exclusive.
    const canvas::Rect changed{3, 4, 4, 5};
    for (const imagefiles::Format format : {imagefiles::Format::Png, imagefiles::Format::Gif}) {
        const bool gif = format == imagefiles::Format::Gif;
        // Each call makes a new writer, so nothing carries over between sinks. Finish runs even
        // after a failed frame, and either failure makes the result false.
        const auto write = [&](imagefiles::ByteSink& sink) {
            const auto writer = imagefiles::MakeWriter(format, sink, {40, 30, {}});
            bool ok = writer->AddFrame(first, 40);
            if (gif)
                ok = writer->AddFrame(second, 40, std::span(&changed, 1)) && ok;
            return writer->Finish() && ok;
        };
        imagefiles::MemorySink memory;
        ASSERT_TRUE(write(memory));
        std::FILE* stream = std::tmpfile();
        ASSERT_NE(stream, nullptr);
        imagefiles::FileSink fileSink(stream);
        EXPECT_TRUE(write(fileSink));
        // One byte more than expected, so that a file that is too long is noticed as well.
        std::vector<std::uint8_t> onDisk(memory.Bytes().size() + 1);
        // A stream must be repositioned between writing and reading; this also flushes what was
        // written.
        std::rewind(stream);
        onDisk.resize(std::fread(onDisk.data(), 1, onDisk.size(), stream));
        std::fclose(stream);
        EXPECT_EQ(onDisk, memory.Bytes()) << (gif ? "GIF" : "PNG");

        const std::size_t size = memory.Bytes().size();
        // Failure at the first write, within the opening bytes, midway and at the very last byte;
        // the last catches a writer that ignores the result of its final write.
        for (const std::size_t room : {std::size_t{0}, std::size_t{10}, size / 2, size - 1}) {
            FullSink full(room);
            EXPECT_FALSE(write(full)) << (gif ? "GIF" : "PNG") << " with room for " << room << " of " << size
                                      << " bytes";
        }
    }
}

TEST(ImageWriter, TheFormatComesFromTheNamesEnding)
{
    using imagefiles::Format;
    // Case does not matter and the last ending decides, but a bare ending, a missing dot or a
    // trailing space gives no format.
    const std::pair<const char*, std::optional<Format>> cases[] = {
        {"uhren.png", Format::Png}, {"UHREN.PNG", Format::Png},   {"a.gif", Format::Gif},
        {"a.png.Gif", Format::Gif}, {".png", std::nullopt},        {"uhren.jpg", std::nullopt},
        {"png", std::nullopt},      {"uhren.png ", std::nullopt},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(imagefiles::FormatOfName(name), format) << name;
}

} // namespace
