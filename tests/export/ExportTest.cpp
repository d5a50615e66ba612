/*
 * Checks what the exporter does with its command line and how it puts a finished file in place.
 * The OutputFile tests work in a temporary folder of their own and look at the names and contents
 * on disk before and after a commit. The ExportOptions tests pass argument lists to ParseArguments
 * and compare either the options or the error's message code. An error carries a code and its
 * arguments, and exporter::Text turns them into a sentence in the current language.
 */
#include "ExportOptions.h"
#include "FrameHome.h"
#include "Messages.h"
#include "OutputFile.h"
#include "ScopedLanguage.h"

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

using testing::ElementsAre;

// Gives each test a fresh folder, so a listing shows nothing but what that test made. TearDown
// also runs after a failed ASSERT in the test body and removes whatever is left.
class TempFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X's.
        char pattern[] = "/tmp/export-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // Lists temporary files too, so a leftover one is noticed. Directory order is unspecified;
    // sorting lets ElementsAre compare by position.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A file that cannot be opened reads as empty text, so a test that cares whether the file
    // exists has to look at Names() as well.
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
};

using OutputFileTest = TempFolder;

// The inner block ends the OutputFile's life before the last check, since its destructor has to
// clear up. While it is open only the final name is ruled out; a temporary file under another name
// is allowed.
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
    // The unnamed stream is closed at the end of this statement, so "old" is on disk before the
    // OutputFile is made.
    std::ofstream(Path("old.png")) << "old";
    {
        exporter::OutputFile file(Path("old.png"));
        std::fputs("new", file.Stream());
        // Cleared so that an EEXIST left by an earlier call cannot pass for Commit's own.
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
    // Frames are counted with both ends: 0 to 1000 every 40 ms is 25 + 1 = 26, and 10 to 1000
    // every 20 ms is 49 + 1 = 50, the last at 990. A --to makes a PNG a series even when it equals
    // --from. Device sides round up: 615 * 1.1 = 676.5 gives 677. After "--" a leading dash
    // belongs to the file name.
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
        // The text after << is evaluated only on failure, when there is an error to dereference.
        // ASSERT also keeps the checks below from reading options that were refused.
        ASSERT_FALSE(result.error) << shown << ": message " << static_cast<int>(result.error->message);
        EXPECT_EQ(result.options.format, line.format) << shown;
        EXPECT_EQ(result.options.deviceWidth, line.deviceWidth) << shown;
        EXPECT_EQ(result.options.deviceHeight, line.deviceHeight) << shown;
        EXPECT_EQ(result.options.FrameCount(), line.frames) << shown;
    }
}

// --frame chooses whose picture; anything but its two words is refused.
TEST(ExportOptions, TheFrameIsRestingUnlessToldMoving)
{
    // Case does not matter, and the last of several --frame options wins.
    const struct {
        std::vector<std::string> args;
        bool moving;
    } good[] = {
        {{"a.png"}, false},
        {{"--frame=resting", "a.png"}, false},
        {{"--frame=moving", "a.png"}, true},
        {{"--frame", "Moving", "a.gif"}, true},
        {{"--frame=moving", "--frame=resting", "a.png"}, false},
    };
    for (const auto& line : good) {
        const exporter::ParseResult result = exporter::ParseArguments(line.args);
        ASSERT_FALSE(result.error) << testing::PrintToString(line.args);
        EXPECT_EQ(result.options.movingFrame, line.moving) << testing::PrintToString(line.args);
    }
    for (const std::string bad : {"--frame=", "--frame=move", "--frame=upper", "--frame=moving "}) {
        const exporter::ParseResult result = exporter::ParseArguments({bad, "a.png"});
        ASSERT_TRUE(result.error) << bad;
        EXPECT_EQ(result.error->message, exporter::Message::BadFrame) << bad;
    }
    // With nothing after it, --frame lacks a value; "--frame=" above has an empty one and is a bad
    // frame instead.
    const exporter::ParseResult missing = exporter::ParseArguments({"a.png", "--frame"});
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->message, exporter::Message::MissingValue);
}

TEST(ExportOptions, TimesAreMillisecondsUnlessTheyNameTheirUnit)
{
    struct Line {
        std::vector<std::string> args;
        std::uint32_t from, to, interval;
    };
    // --time sets both from and to. Point and comma both work, units ignore case, and 4294967.295s
    // is exactly the largest 32-bit count of milliseconds. "2.000" passes because its fraction is
    // zero.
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
    // 4294967.296s is one millisecond past the range, and 0.0005s is half a millisecond. The
    // twenty-digit number exceeds 64 bits as well and must still be reported as out of range.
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

TEST(ExportOptions, SlowTakesTheWindowsRates)
{
    for (const int k : {1, 2, 5, 10}) {
        const exporter::ParseResult result = exporter::ParseArguments({"--slow=" + std::to_string(k), "a.gif"});
        ASSERT_FALSE(result.error) << k;
        EXPECT_EQ(result.options.slow, k);
    }
    EXPECT_EQ(exporter::ParseArguments({"a.gif"}).options.slow, 1);
    EXPECT_EQ(exporter::ParseArguments({"--slow", "5", "a.gif"}).options.slow, 5);
    // The rate has to be written just as in the list: "+2" and "2.0" are refused although they
    // equal 2. Each bad value gets the same message, which quotes it unchanged.
    for (const std::string bad : {"0", "3", "-1", "+2", "2.0", "20", "ten", "", "99999999999999999999"}) {
        const exporter::ParseResult result = exporter::ParseArguments({"--slow=" + bad, "a.gif"});
        ASSERT_TRUE(result.error) << bad;
        EXPECT_EQ(result.error->message, exporter::Message::BadSlow) << bad;
        EXPECT_EQ(exporter::Text(result.error->message, result.error->args),
                  "--slow nimmt 1, 2, 5 oder 10 (die Zeitlupe 1:K): »" + bad + "«");
    }
}

TEST(Messages, GermanWritesTheProgramsNumbersWithACommaAndTheUsersAsGiven)
{
    const exporter::ParseResult result = exporter::ParseArguments({"--speed=0.95", "a.png"});
    ASSERT_TRUE(result.error);
    EXPECT_EQ(exporter::Text(result.error->message, result.error->args), "--speed muss zwischen 0 und 0,9 liegen: 0.95");
    // Switched after parsing: the same error now reads in English, so its text must be built when
    // asked for, not when the error is found.
    const ScopedLanguage english("en");
    EXPECT_EQ(exporter::Text(result.error->message, result.error->args), "--speed must lie between 0 and 0.9: 0.95");
}

// For example 615 at 1.1 becomes 677 device pixels; 677 / 1.1 = 615.45, and LayoutSize must give
// 615 again.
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
