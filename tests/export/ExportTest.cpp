/*
 * Tests the export path from command line to finished file: argument parsing and its messages,
 * reduction to a palette, GIF writing, and output files that appear only on commit. The GIF tests
 * write through OutputFile and GifFile, then read the result back with giflib and rebuild each
 * frame as a viewer would, so they compare visible pixels and not bytes. Tests that touch the disk
 * share a fixture that gives each of them a fresh folder.
 */
#include "ExportOptions.h"
#include "FrameHome.h"
#include "GifFile.h"
#include "Messages.h"
#include "OutputFile.h"
#include "Palette.h"
#include "ScopedLanguage.h"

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
    // One row holds 1 + 2 + … + n pixels, 45150 for 300 colours. The runs lie in order, so pixel 0
    // is the rarest colour and the last pixel the most frequent.
    int width = 0;
    for (int i = 0; i < colours; ++i)
        width += i + 1;
    Image image(width, 1);
    int x = 0;
    // Red repeats after 256 colours, so green moves from 0 to 100 there to keep them distinct:
    // colour 255 is (255, 0, 3), colour 256 is (0, 100, 3).
    for (int i = 0; i < colours; ++i)
        for (int n = 0; n <= i; ++n)
            image.SetPixel(x++, 0, canvas::Rgb(static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256 * 100), 3));
    return image;
}

// Both lookups use at(), so an index outside the palette throws and fails the test where [] would
// read past the end.
Color Decoded(const exporter::IndexedFrame& frame, std::size_t pixel)
{
    return frame.palette.at(frame.indices.at(pixel));
}

TEST(Palette, UpTo256ColoursStayExact)
{
    // 256 is the last count that fits a palette of byte indices; 255 and 256 test both sides of a
    // limit that is off by one.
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
    // The last pixel has colour 299, (43, 100, 3), the most frequent of all with 300 pixels, so it
    // must survive the reduction unchanged.
    const Color last = image.Pixel(image.Width() - 1, 0);
    EXPECT_EQ(Decoded(frame, static_cast<std::size_t>(image.Width() - 1)), last);

    // Indexing the same image again must give the same palette in the same order, so that equal
    // input gives equal output.
    const exporter::IndexedFrame again = exporter::IndexFrame(image);
    EXPECT_EQ(again.palette, frame.palette);
    EXPECT_EQ(again.indices, frame.indices);
}

// Gives each test its own empty folder. GoogleTest builds a new fixture object per test, so
// nothing carries over from one test to the next.
class TempFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // This must be a writable array, as mkdtemp replaces the X characters in place; folder_
        // then takes the name it made.
        char pattern[] = "/tmp/export-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // Sorted, because directory_iterator yields entries in no particular order and the tests
    // compare whole lists. Leftover temporary files would show up here too.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A file that cannot be opened reads as an empty string, so compare with text that is not
    // empty.
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
};

// A GIF as a viewer shows it: each frame drawn over the one before at its
// offset, transparent pixels left alone.
struct DecodedGif {
    int width = 0;
    int height = 0;
    // The whole picture after each frame, not just the part that the frame stores.
    std::vector<Image> frames;
    // In hundredths of a second, the unit of the GIF format.
    std::vector<int> delays;
    // Where each frame's stored pixels lie; right and bottom are exclusive.
    std::vector<canvas::Rect> boxes;
    // True where a frame carries a local colour table, false where it uses the file's global one.
    std::vector<bool> ownPalette;
};

DecodedGif Decode(const std::string& path)
{
    DecodedGif decoded;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    // EXPECT_NE lets the function run on, and ASSERT_NE cannot be used where a value is returned,
    // so this return keeps the null handle from being used.
    if (gif == nullptr)
        return decoded;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    // Lives across the loop: each frame is drawn over what earlier ones left, which is right only
    // because the disposal mode is checked to be DISPOSE_DO_NOT.
    Image shown(gif->SWidth, gif->SHeight);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& saved = gif->SavedImages[i];
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT) << "frame " << i;
        decoded.delays.push_back(control.DelayTime);
        const GifImageDesc& desc = saved.ImageDesc;
        decoded.boxes.push_back({desc.Left, desc.Top, desc.Left + desc.Width, desc.Top + desc.Height});
        decoded.ownPalette.push_back(desc.ColorMap != nullptr);
        // A local colour table takes precedence over the global one.
        const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
        // Pixels are stored row by row within the box. In a box 21 wide at (20, 10), p = 22 is
        // column 1 of row 1, so it lands on (21, 11).
        for (int p = 0; p < desc.Width * desc.Height; ++p) {
            const int index = saved.RasterBits[p];
            // giflib reports -1 when a frame has no transparent colour, which no byte index
            // equals, so every pixel is then drawn.
            if (index == control.TransparentColor)
                continue;
            const GifColorType c = map->Colors[index];
            shown.SetPixel(desc.Left + p % desc.Width, desc.Top + p / desc.Width, canvas::Rgb(c.Red, c.Green, c.Blue));
        }
        decoded.frames.push_back(shown);
    }
    // Closing frees the saved frames and colour tables, so it comes after everything needed has
    // been copied out.
    DGifCloseFile(gif, &error);
    return decoded;
}

// Each unequal pair adds 1. The loops follow a's size, so b must be at least as large.
int CountDifferences(const Image& a, const Image& b)
{
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            count += a.Pixel(x, y) != b.Pixel(x, y);
    return count;
}

class GifRoundTrip : public TempFolder {
protected:
    // Writes the frames (each with the damage given, or whole) and decodes the file.
    DecodedGif RoundTrip(const std::vector<Image>& frames, const std::vector<std::vector<canvas::Rect>>& damage = {},
                         std::vector<Color> palette = {})
    {
        {
            // The inner scope destroys both writers before the file is read. gif is declared
            // second and so goes first, while the descriptor it was given still belongs to a
            // living file.
            exporter::OutputFile file(Path("a.gif"));
            exporter::GifFile gif(file.Descriptor(), frames.front().Width(), frames.front().Height(), std::move(palette));
            // An empty damage list selects the overload without damage; otherwise damage needs one
            // entry per frame.
            for (std::size_t i = 0; i < frames.size(); ++i)
                EXPECT_TRUE(damage.empty() ? gif.AddFrame(frames[i], 25) : gif.AddFrame(frames[i], 25, damage[i]));
            // Finish comes before Commit, so that the file is complete when it gets its final
            // name. Commit(true) lets a test call RoundTrip twice on the same name.
            EXPECT_TRUE(gif.Finish());
            EXPECT_TRUE(file.Commit(true));
        }
        return Decode(Path("a.gif"));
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
            second.SetPixel(x, y, canvas::Rgb(9, static_cast<std::uint8_t>((x + y) % 60 * 4), static_cast<std::uint8_t>(x / 10 * 20)));
        }
    // Covers a full change, a change back to colours the global palette already has, and a repeat.
    // The frames end at 2.5, 5, 7.5 and 10 hundredths, rounded to 3, 5, 8 and 10; the differences
    // are the expected delays.
    const DecodedGif gif = RoundTrip({first, second, first, first});
    ASSERT_EQ(gif.frames.size(), 4u);
    EXPECT_EQ(gif.width, 40);
    EXPECT_EQ(gif.height, 30);
    for (std::size_t i = 0; i < gif.frames.size(); ++i)
        EXPECT_EQ(CountDifferences(gif.frames[i], i == 1 ? second : first), 0) << "frame " << i;
    // The second frame's colours are all new: it brings a palette of its
    // own. The last frame repeats the one before and stores no pixel.
    EXPECT_THAT(gif.ownPalette, ElementsAre(false, true, false, false));
    EXPECT_EQ(gif.boxes.back(), (canvas::Rect{0, 0, 1, 1}));
    // 25 ms each: 3, 2, 3, 2 hundredths, so the frames last 100 ms together.
    EXPECT_THAT(gif.delays, ElementsAre(3, 2, 3, 2));
}

TEST_F(GifRoundTrip, LaterFramesStoreOnlyTheRectangleAroundWhatChanged)
{
    const Image white(64, 48, canvas::clWhite);
    Image dot = white;
    Image moved = white;
    // Each mark is one pixel wide and three high: at column 20, rows 10 to 12 in dot, and at
    // column 40, rows 30 to 32 in moved.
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
    // The third box spans both marks, from (20, 10) to the exclusive corner (41, 33), as a GIF
    // frame stores a single rectangle.
    EXPECT_THAT(gif.boxes, ElementsAre(canvas::Rect{0, 0, 64, 48}, canvas::Rect{20, 10, 21, 13},
                                       canvas::Rect{20, 10, 41, 33}, canvas::Rect{0, 0, 1, 1}));
}

TEST_F(GifRoundTrip, AColourFarFromTheGivenPaletteStaysExactRareNearOnesTakeTheNearest)
{
    Image grey(32, 8, canvas::Rgb(200, 200, 200));
    Image marked = grey;
    marked.SetPixel(3, 3, canvas::Rgb(210, 200, 190)); // near the grey
    marked.SetPixel(5, 5, canvas::Rgb(255, 0, 0));     // far from it
    const DecodedGif gif = RoundTrip({grey, marked}, {}, {canvas::Rgb(200, 200, 200), canvas::Rgb(0, 0, 0)});
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.frames[1].Pixel(5, 5), canvas::Rgb(255, 0, 0));
    EXPECT_EQ(gif.frames[1].Pixel(3, 3), canvas::Rgb(200, 200, 200));
    // The one difference is the near colour at (3, 3): it takes the grey even though this frame
    // gets a palette of its own for the red.
    EXPECT_EQ(CountDifferences(gif.frames[1], marked), 1);
    EXPECT_THAT(gif.ownPalette, ElementsAre(false, true));

    // Without the red pixel, the near colour alone must not cause a local palette.
    Image nearOnly = grey;
    nearOnly.SetPixel(3, 3, canvas::Rgb(210, 200, 190));
    const DecodedGif near = RoundTrip({grey, nearOnly}, {}, {canvas::Rgb(200, 200, 200), canvas::Rgb(0, 0, 0)});
    ASSERT_EQ(near.frames.size(), 2u);
    EXPECT_EQ(CountDifferences(near.frames[1], grey), 0) << "the near colour is drawn in the grey";
    EXPECT_THAT(near.ownPalette, ElementsAre(false, false));
}

using OutputFileTest = TempFolder;

TEST_F(OutputFileTest, NothingAppearsUntilCommitAndAnUncommittedFileVanishes)
{
    {
        exporter::OutputFile file(Path("new.png"));
        ASSERT_NE(file.Stream(), nullptr);
        std::fputs("half", file.Stream());
        // Only the final name is ruled out here, since a temporary entry may exist while the file
        // is open. After the scope the folder must be empty.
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
        // Cleared first, so that an EEXIST left by an earlier call cannot satisfy the check below.
        errno = 0;
        EXPECT_FALSE(file.Commit(false));
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_EQ(Contents(Path("old.png")), "old");
    // The refused file must leave no temporary entry behind either.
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
    // 64 bits wide because the first frame counts too: a full 32-bit range in steps of 1 ms has
    // 2^32 frames.
    std::uint64_t frames;
};

TEST(ExportOptions, GoodCommandLines)
{
    using exporter::Format;
    // Frames number (to - from) / interval, rounded down, plus one: (1000 - 10) / 20 gives 49, so
    // 50 frames. Giving --to makes a PNG export a series even when it holds one frame. Device
    // sides round up: 615 * 1.1 = 676.5 becomes 677.
    const GoodLine cases[] = {
        {{"a.png"}, Format::Png, 1008, 615, 1},
        {{"A.PNG", "--time=2500"}, Format::Png, 1008, 615, 1},
        {{"a.gif"}, Format::Gif, 1008, 615, 1},
        // A GIF's frames are 40 ms apart unless asked otherwise; PNG
        // pictures keep the window's 20 ms.
        {{"--to", "1000", "a.gif"}, Format::Gif, 1008, 615, 26},
        {{"--to", "1000", "a.png"}, Format::PngSeries, 1008, 615, 51},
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
        // Stops before the options of a failed parse are compared. The streamed text is evaluated
        // only on failure, so error is not dereferenced when it is empty.
        ASSERT_FALSE(result.error) << shown << ": message " << static_cast<int>(result.error->message);
        EXPECT_EQ(result.options.format, line.format) << shown;
        EXPECT_EQ(result.options.deviceWidth, line.deviceWidth) << shown;
        EXPECT_EQ(result.options.deviceHeight, line.deviceHeight) << shown;
        EXPECT_EQ(result.options.FrameCount(), line.frames) << shown;
    }
}

TEST(ExportOptions, TimesAreMillisecondsUnlessTheyNameTheirUnit)
{
    struct Line {
        std::vector<std::string> args;
        std::uint32_t from, to, interval;
    };
    // --time sets both ends of the range. A fraction is accepted when it comes to whole
    // milliseconds, so 2.000 passes, and 4294967.295 s is exactly the largest 32-bit value.
    const Line cases[] = {
        {{"--to=5", "a.gif"}, 0, 5, 40},
        {{"--to=5s", "a.gif"}, 0, 5000, 40},
        {{"--to=5000ms", "a.gif"}, 0, 5000, 40},
        {{"--to", "2,5s", "--from=0.5S", "-i", "0.02s", "a.gif"}, 500, 2500, 20},
        {{"--time=1.001s", "a.png"}, 1001, 1001, 20},
        {{"--time=7 ms", "a.png"}, 7, 7, 20},
        {{"--time=4294967.295s", "a.png"}, 4294967295u, 4294967295u, 20},
        {{"--time=2.000", "a.png"}, 2, 2, 20},
        {{"--time=-0", "a.png"}, 0, 0, 20},
    };
    for (const Line& line : cases) {
        const exporter::ParseResult result = exporter::ParseArguments(line.args);
        const std::string shown = testing::PrintToString(line.args);
        ASSERT_FALSE(result.error) << shown << ": message " << static_cast<int>(result.error->message);
        EXPECT_EQ(result.options.from, line.from) << shown;
        EXPECT_EQ(result.options.to, line.to) << shown;
        EXPECT_EQ(result.options.interval, line.interval) << shown;
    }

    using exporter::Message;
    // These sit just past the limits: 0.0005 s is half a millisecond, and 4294967.296 s is one
    // millisecond more than 32 bits hold.
    const std::pair<std::vector<std::string>, Message> errors[] = {
        {{"--time=2.5", "a.png"}, Message::WholeMilliseconds},
        {{"--time=0.0005s", "a.png"}, Message::WholeMilliseconds},
        {{"--interval=1.5ms", "--to=9", "a.png"}, Message::WholeMilliseconds},
        {{"--time=4294967.296s", "a.png"}, Message::OutOfRange},
        {{"--time=99999999999999999999ms", "a.png"}, Message::OutOfRange},
        {{"--time=-1s", "a.png"}, Message::Negative},
        {{"--time=s", "a.png"}, Message::NotANumber},
        {{"--time=5min", "a.png"}, Message::NotANumber},
        {{"--time=5 s s", "a.png"}, Message::NotANumber},
    };
    for (const auto& [args, message] : errors) {
        const exporter::ParseResult result = exporter::ParseArguments(args);
        const std::string shown = testing::PrintToString(args);
        ASSERT_TRUE(result.error) << shown;
        EXPECT_EQ(result.error->message, message) << shown;
    }
}

TEST(Messages, GermanWritesTheProgramsNumbersWithACommaAndTheUsersAsGiven)
{
    const exporter::ParseResult result = exporter::ParseArguments({"--speed=0.95", "a.png"});
    ASSERT_TRUE(result.error);
    EXPECT_EQ(exporter::Text(result.error->message, result.error->args), "--speed muss zwischen 0 und 0,9 liegen: 0.95");
    // The same parse result is worded again in English, so the language is chosen when Text runs,
    // not during parsing. The user's 0.95 keeps its point in both.
    const ScopedLanguage english("en");
    EXPECT_EQ(exporter::Text(result.error->message, result.error->args), "--speed must lie between 0 and 0.9: 0.95");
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
