#include "ExportOptions.h"
#include "FrameHome.h"
#include "GifFile.h"
#include "OutputFile.h"
#include "Palette.h"

#include <gif_lib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using canvas::Color;
using canvas::Image;
using testing::ElementsAre;

// `colours` distinct colours, colour i on i + 1 pixels, so their frequencies differ.
Image ManyColours(int colours)
{
    int width = 0;
    for (int i = 0; i < colours; ++i)
        width += i + 1;
    Image image(width, 1);
    int x = 0;
    for (int i = 0; i < colours; ++i)
        for (int n = 0; n <= i; ++n)
            image.SetPixel(x++, 0, canvas::Rgb(static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256 * 100), 3));
    return image;
}

Color Decoded(const exporter::IndexedFrame& frame, std::size_t pixel)
{
    return frame.palette.at(frame.indices.at(pixel));
}

TEST(Palette, UpTo256ColoursStayExact)
{
    for (int colours : {1, 2, 255, 256}) {
        const Image image = ManyColours(colours);
        const exporter::IndexedFrame frame = exporter::IndexFrame(image);
        EXPECT_TRUE(frame.exact) << colours;
        EXPECT_EQ(frame.palette.size(), static_cast<std::size_t>(colours));
        for (int x = 0; x < image.Width(); ++x)
            ASSERT_EQ(Decoded(frame, static_cast<std::size_t>(x)), image.Pixel(x, 0)) << colours << " colours, x " << x;
    }
}

TEST(Palette, MoreThan256KeepTheMostFrequentAndMapTheRestToTheNearest)
{
    const Image image = ManyColours(300);
    const exporter::IndexedFrame frame = exporter::IndexFrame(image);
    EXPECT_FALSE(frame.exact);
    ASSERT_EQ(frame.palette.size(), 256u);
    // Colours 44 … 299 are the more frequent ones; colour 0 (0, 0, 3) sits
    // on pixel 0 and takes its nearest kept colour, 44 (44, 0, 3), not 256
    // (0, 100, 3).
    EXPECT_EQ(Decoded(frame, 0), canvas::Rgb(44, 0, 3));
    const Color last = image.Pixel(image.Width() - 1, 0);
    EXPECT_EQ(Decoded(frame, static_cast<std::size_t>(image.Width() - 1)), last);

    const exporter::IndexedFrame again = exporter::IndexFrame(image);
    EXPECT_EQ(again.palette, frame.palette);
    EXPECT_EQ(again.indices, frame.indices);
}

class TempFolder : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/export-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
};

using GifRoundTrip = TempFolder;

TEST_F(GifRoundTrip, FramesWithAtMost256ColoursComeBackExactly)
{
    Image first(40, 30);
    Image second(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // 256 colours each, the most a GIF palette holds.
            first.SetPixel(x, y, canvas::Rgb(static_cast<std::uint8_t>(x % 16 * 16), static_cast<std::uint8_t>(y % 16 * 16), 200));
            second.SetPixel(x, y, canvas::Rgb(9, static_cast<std::uint8_t>((x + y) % 64 * 4), static_cast<std::uint8_t>(x / 10 * 60)));
        }
    {
        exporter::OutputFile file(Path("a.gif"));
        exporter::GifFile gif(file.Descriptor(), 40, 30);
        ASSERT_TRUE(gif.AddFrame(first, 25));
        ASSERT_TRUE(gif.AddFrame(second, 25));
        ASSERT_TRUE(gif.AddFrame(first, 25));
        ASSERT_TRUE(gif.Finish());
        ASSERT_TRUE(file.Commit(false));
    }

    int error = 0;
    GifFileType* gif = DGifOpenFileName(Path("a.gif").c_str(), &error);
    ASSERT_NE(gif, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    ASSERT_EQ(gif->ImageCount, 3);
    EXPECT_EQ(gif->SWidth, 40);
    EXPECT_EQ(gif->SHeight, 30);
    std::vector<int> delays;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& saved = gif->SavedImages[i];
        const Image& expected = i == 1 ? second : first;
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        delays.push_back(control.DelayTime);
        ASSERT_NE(saved.ImageDesc.ColorMap, nullptr);
        for (int p = 0; p < 40 * 30; ++p) {
            const GifColorType c = saved.ImageDesc.ColorMap->Colors[saved.RasterBits[p]];
            ASSERT_EQ(canvas::Rgb(c.Red, c.Green, c.Blue), expected.Pixel(p % 40, p / 40)) << "frame " << i << " pixel " << p;
        }
    }
    // 25 ms each: 3, 2, 3 hundredths, so three frames last 80 ms, as 75 rounds.
    EXPECT_THAT(delays, ElementsAre(3, 2, 3));
    DGifCloseFile(gif, &error);
}

using OutputFileTest = TempFolder;

TEST_F(OutputFileTest, NothingAppearsUntilCommitAndAnUncommittedFileVanishes)
{
    {
        exporter::OutputFile file(Path("new.png"));
        ASSERT_NE(file.Stream(), nullptr);
        std::fputs("half", file.Stream());
        EXPECT_THAT(Names(), testing::Not(testing::Contains("new.png")));
    }
    EXPECT_THAT(Names(), testing::IsEmpty());
}

TEST_F(OutputFileTest, CommitKeepsAnExistingFileUnlessToldToReplaceIt)
{
    std::ofstream(Path("old.png")) << "old";
    {
        exporter::OutputFile file(Path("old.png"));
        std::fputs("new", file.Stream());
        errno = 0;
        EXPECT_FALSE(file.Commit(false));
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_EQ(Contents(Path("old.png")), "old");
    EXPECT_THAT(Names(), ElementsAre("old.png"));
    {
        exporter::OutputFile file(Path("old.png"));
        std::fputs("new", file.Stream());
        EXPECT_TRUE(file.Commit(true));
    }
    EXPECT_EQ(Contents(Path("old.png")), "new");
    EXPECT_THAT(Names(), ElementsAre("old.png"));
}

struct GoodLine {
    std::vector<std::string> args;
    exporter::Format format;
    int deviceWidth;
    int deviceHeight;
    std::uint64_t frames;
};

TEST(ExportOptions, GoodCommandLines)
{
    using exporter::Format;
    const GoodLine cases[] = {
        {{"a.png"}, Format::Png, 1008, 615, 1},
        {{"A.PNG", "--time=2500"}, Format::Png, 1008, 615, 1},
        {{"a.gif"}, Format::Gif, 1008, 615, 1},
        {{"--to", "1000", "a.gif"}, Format::Gif, 1008, 615, 51},
        {{"--from=10", "--to=1000", "-i", "20", "a.gif"}, Format::Gif, 1008, 615, 50},
        {{"--to=1000", "--interval=7", "a.png"}, Format::PngSeries, 1008, 615, 143},
        {{"--to=4294967295", "--from=4294967295", "a.png"}, Format::PngSeries, 1008, 615, 1},
        {{"--scale=2", "a.png"}, Format::Png, 2016, 1230, 1},
        {{"--scale=1.1", "a.png"}, Format::Png, 1109, 677, 1},
        {{"--scale=1.2", "-W", "1000", "-H615", "a.png"}, Format::Png, 1200, 738, 1},
        {{"--scale=8", "-W2048", "-H", "2048", "a.png"}, Format::Png, 16384, 16384, 1},
        {{"--", "-a.png"}, Format::Png, 1008, 615, 1},
    };
    for (const GoodLine& line : cases) {
        const exporter::ParseResult result = exporter::ParseArguments(line.args);
        const std::string shown = testing::PrintToString(line.args);
        ASSERT_FALSE(result.error) << shown << ": message " << static_cast<int>(result.error->message);
        EXPECT_EQ(result.options.format, line.format) << shown;
        EXPECT_EQ(result.options.deviceWidth, line.deviceWidth) << shown;
        EXPECT_EQ(result.options.deviceHeight, line.deviceHeight) << shown;
        EXPECT_EQ(result.options.FrameCount(), line.frames) << shown;
    }
}

TEST(ExportOptions, TheLayoutAtTheDeviceSizeIsTheLogicalSize)
{
    // The scene divides the device size by the scale again; rounding up
    // keeps the logical size the user asked for.
    for (double scale : {1.0, 1.1, 1.25, 1.3, 1.5, 1.75, 2.0, 2.4, 3.0, 7.9, 8.0})
        for (int logical : {1, 2, 3, 99, 615, 1007, 1008, 2048})
            EXPECT_EQ(scene::LayoutSize(exporter::DeviceSide(logical, scale), scale), logical)
                << logical << " at " << scale;
}

} // namespace
