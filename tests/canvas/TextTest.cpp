/*
 * Checks text output at two levels: the RasterCanvas that places and blends glyphs and moves the
 * pen, and the FontService that finds a font file and measures text. Drawing tests write into a
 * SceneText, then read back pixels, widths and pen position, often against the metrics for an em
 * of 19, which is what its 14 pt at 96 dpi comes to. They share the service from Fonts(), so what
 * it has cached carries over from test to test; cases that need a failing or special font lookup
 * build their own service. An installed font that answers to "Verdana" is required.
 */
#include "Art.h"
#include "FontProvider.h"
#include "FontService.h"
#include "RasterCanvas.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace canvas {
namespace {

using test::Art;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// One font service for the whole program, as the application keeps it.
FontService& Fonts()
{
    // Built on first use, so a test can replace the fontconfig environment for its own service
    // without touching this one once it has loaded.
    static FontService fonts;
    return fonts;
}

// A canvas in the scene's text font: "Verdana" 14 pt at 96 dpi.
struct SceneText {
    explicit SceneText(int w = 400, int h = 40, FontService* fonts = &Fonts()) : image(w, h), canvas(image, fonts, 96)
    {
        canvas.SetFontName("Verdana");
        canvas.SetFontSize(14);
    }
    // Must stay declared before the canvas: members are constructed in this order, and the canvas
    // is given a reference to the image.
    Image image;
    RasterCanvas canvas;
};

// The unweighted mean of the channels, rounded down. That is enough to tell dark ink from a light
// ground.
int Luma(Color c) { return (Red(c) + Green(c) + Blue(c)) / 3; }

// Rows [first, last] that hold ink darker than mid-grey, or nullopt.
std::optional<std::pair<int, int>> InkRows(const Image& image)
{
    std::optional<std::pair<int, int>> rows;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (Luma(image.Pixel(x, y)) < 128) {
                // The first dark row sets both ends and later ones move just the last, so blank
                // rows between two inked ones still count as inside the range.
                rows = rows ? std::pair{rows->first, y} : std::pair{y, y};
                break;
            }
        }
    }
    return rows;
}

TEST(FontTest, EmHeightIsPointsTimesDpiOver72RoundedToNearest)
{
    // 14 pt at 96 dpi is 18.67 and gives 19; 14 pt at 120 dpi is 23.33 and gives 23; an exact half
    // goes up. Zero or negative points or dpi give 0, and a product too large for int stops at
    // kMax instead of wrapping.
    const struct {
        int points, dpi, em;
    } cases[] = {
        {14, 96, 19}, {8, 96, 11}, {9, 100, 13} /* 12.5 */, {14, 120, 23}, {1, 1, 0},
        {0, 96, 0},   {-3, 96, 0}, {14, 0, 0},  {14, -96, 0},                {kMax, kMax, kMax},
    };
    for (const auto& c : cases) {
        Image image(1, 1);
        RasterCanvas canvas(image, nullptr, c.dpi);
        canvas.SetFontSize(c.points);
        EXPECT_EQ(canvas.FontEmPixels(), c.em) << c.points << " pt at " << c.dpi << " dpi";
    }
}

TEST(FontTest, VerdanaResolvesToAnInstalledFont)
{
    EXPECT_FALSE(Fonts().ResolvedFile("Verdana").empty());
    SceneText t;
    EXPECT_GT(t.canvas.TextWidth("Bewegte Uhr"), 50);
    // The bounds below are loose because the file that answers to the name, and so its exact
    // metrics, differs between machines.
    const FontMetrics m = Fonts().Metrics("Verdana", 19);
    EXPECT_GE(m.ascent, 14);
    EXPECT_GE(m.descent, 3);
    EXPECT_LE(m.ascent + m.descent, 30);
}

TEST(FontTest, WidthIsTheSumOfTheAdvancesTextOutUses)
{
    for (const std::string text : {"Bewegte Uhr", "Beobachtete Zeit ∞ kürzer", "1,048"}) {
        SceneText whole;
        SceneText pieces;
        // With a solid brush, the background of a later piece could paint over the part of the
        // previous glyph that reaches into its box, and the images would differ.
        whole.canvas.SetBrushStyle(BrushStyle::Clear);
        pieces.canvas.SetBrushStyle(BrushStyle::Clear);
        whole.canvas.TextOut(5, 8, text);
        int sum = 0;
        pieces.canvas.MoveTo(5, 8);
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t start = pos;
            // Moves pos past one whole code point, so substr never cuts a multi-byte character
            // such as the three-byte infinity sign.
            NextCodePoint(text, pos);
            const std::string one = text.substr(start, pos - start);
            // Starts where the previous piece left the pen. Equal pictures therefore also mean
            // that no spacing depends on neighbouring glyphs.
            pieces.canvas.TextOut(pieces.canvas.PenPos().x, 8, one);
            sum += pieces.canvas.TextWidth(one);
        }
        EXPECT_EQ(whole.canvas.TextWidth(text), sum) << text;
        EXPECT_EQ(whole.canvas.PenPos(), (Point{5 + sum, 8})) << text;
        EXPECT_EQ(Art(whole.image), Art(pieces.image)) << text; // glyph for glyph at the same places
    }
}

TEST(FontTest, BackgroundIsFilledOnlyWhileTheBrushIsSolid)
{
    const std::string text = "Zeit gjpqy ÄÖÜ";
    SceneText solid;
    solid.canvas.SetBrushColor(clAqua);
    solid.canvas.TextOut(10, 6, text);
    const int width = solid.canvas.TextWidth(text);
    const FontMetrics m = Fonts().Metrics("Verdana", 19);
    for (int y = 0; y < solid.image.Height(); ++y) {
        for (int x = 0; x < solid.image.Width(); ++x) {
            const bool inBox = x >= 10 && x < 10 + width && y >= 6 && y < 6 + m.ascent + m.descent;
            // Compares both ways: a white pixel inside the box is a gap in the fill, a coloured
            // one outside is a stray write. Ink blended over aqua does not turn white, so glyphs
            // need no exception.
            ASSERT_EQ(solid.image.Pixel(x, y) == clWhite, !inBox) << x << "," << y;
        }
    }

    SceneText clear;
    clear.canvas.SetBrushColor(clAqua);
    clear.canvas.SetBrushStyle(BrushStyle::Clear);
    clear.canvas.TextOut(10, 6, text);
    EXPECT_EQ(Art(clear.image).find('a'), std::string::npos);
    // The ink, descenders and umlaut dots included, lies within the line box.
    const auto rows = InkRows(clear.image);
    ASSERT_TRUE(rows);
    EXPECT_GE(rows->first, 6);
    EXPECT_LT(rows->second, 6 + m.ascent + m.descent);
}

TEST(FontTest, BaselineIsAscentBelowTheTopAndGlyphsAreAntiAliased)
{
    const FontMetrics m = Fonts().Metrics("Verdana", 19);
    SceneText capital;
    capital.canvas.TextOut(3, 4, "HEH");
    const auto rows = InkRows(capital.image);
    ASSERT_TRUE(rows);
    // The top is row 4, so the baseline lies at 4 + ascent and the last row above it is one less;
    // an ascent of 19 would give row 22.
    EXPECT_EQ(rows->second, 4 + m.ascent - 1); // flat bottoms rest on the baseline

    SceneText descender;
    descender.canvas.TextOut(3, 4, "gjpqy");
    EXPECT_GT(InkRows(descender.image)->second, 4 + m.ascent - 1);

    SceneText round;
    round.canvas.TextOut(3, 4, "Bewegte Uhr ∞");
    int greys = 0;
    int blacks = 0;
    for (int y = 0; y < round.image.Height(); ++y) {
        for (int x = 0; x < round.image.Width(); ++x) {
            const Color p = round.image.Pixel(x, y);
            // Subpixel rendering would give the channels different coverage and tint the edges.
            ASSERT_TRUE(Red(p) == Green(p) && Green(p) == Blue(p)); // black blended over white
            greys += p != clWhite && p != clBlack;
            blacks += p == clBlack;
        }
    }
    EXPECT_GT(greys, 20);
    EXPECT_GT(blacks, 20);
}

TEST(FontTest, InvalidUtf8IsMeasuredAsReplacementCharacters)
{
    SceneText t;
    // The string ends after two bytes of a three-byte sequence, and those count as two replacement
    // characters, not one.
    EXPECT_EQ(t.canvas.TextWidth("a\xE2\x88"), t.canvas.TextWidth("a\uFFFD\uFFFD"));
    EXPECT_GT(t.canvas.TextWidth("\xFF"), 0);
}

void ExpectNoText(FontService* fonts)
{
    SceneText t(20, 10, fonts);
    t.canvas.SetBrushColor(clAqua);
    EXPECT_EQ(t.canvas.TextWidth("Bewegte Uhr"), 0);
    t.canvas.TextOut(2, 3, "Bewegte Uhr");
    EXPECT_EQ(t.canvas.PenPos(), (Point{2, 3}));
    // The brush is solid aqua, yet the image must stay blank: text of zero width has no background
    // box either.
    EXPECT_EQ(Art(t.image), Art(Image(20, 10)));
    t.canvas.Rectangle(0, 0, 3, 3); // everything else still draws
    EXPECT_EQ(t.image.Pixel(0, 0), clBlack);
    EXPECT_EQ(t.image.Pixel(1, 1), clAqua);
}

TEST(FontTest, WithoutAFontTextDrawsNothingAndMeasuresZero)
{
    {
        SCOPED_TRACE("no font service");
        ExpectNoText(nullptr);
    }
    {
        SCOPED_TRACE("missing file");
        FontService missing("/nonexistent/font.ttf");
        EXPECT_EQ(missing.Metrics("Verdana", 19), FontMetrics{});
        ExpectNoText(&missing);
    }
    {
        SCOPED_TRACE("not a font");
        const std::string path = testing::TempDir() + "garbage.ttf";
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the service opens it.
        std::ofstream(path) << "this is not a font file\x01\x02\x03";
        FontService garbage(path);
        ExpectNoText(&garbage);
    }
    {
        SCOPED_TRACE("fontconfig knows no fonts");
        const std::string config = testing::TempDir() + "no-fonts.conf";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        const char* old = std::getenv("FONTCONFIG_FILE");
        // Copied to a string because setenv may invalidate the pointer that getenv returned.
        const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
        // The variable has to stay set until ResolvedFile has made the service load its
        // configuration, and is then put back so that later lookups see the user's fonts.
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        FontService none;
        EXPECT_EQ(none.ResolvedFile("Verdana"), ""); // loads its configuration now
        saved ? setenv("FONTCONFIG_FILE", saved->c_str(), 1) : unsetenv("FONTCONFIG_FILE");
        ExpectNoText(&none);
    }
    {
        SCOPED_TRACE("no size");
        SceneText t;
        t.canvas.SetFontSize(0);
        EXPECT_EQ(t.canvas.TextWidth("Uhr"), 0);
    }
}

TEST(FontTest, AMissingFontIsReportedOnce)
{
    FontService missing("/nonexistent/font.ttf");
    int reports = 0;
    missing.OnMissingFont([&] { ++reports; });
    EXPECT_EQ(missing.FaceName("Verdana"), "");
    EXPECT_EQ(missing.TextWidth("Verdana", 19, "Uhr"), 0);
    // Two failed calls, one report. The counter is shared with the service below, which must leave
    // it at 1.
    EXPECT_EQ(reports, 1);

    // A service that finds its font does not report and names the face.
    FontService found(Fonts().ResolvedFile("Verdana"));
    found.OnMissingFont([&] { ++reports; });
    EXPECT_NE(found.FaceName("Verdana"), "");
    EXPECT_EQ(found.TextWidth("Verdana", 19, "Uhr"), Fonts().TextWidth("Verdana", 19, "Uhr"));
    EXPECT_EQ(reports, 1);
    EXPECT_NE(found.FaceName("Verdana"), "");
}

TEST(FontTest, FontFileGivenDirectlyIsUsedForEveryFamily)
{
    const std::string file = Fonts().ResolvedFile("Verdana");
    FontService direct(file);
    EXPECT_EQ(direct.ResolvedFile("Anything"), file);
    EXPECT_EQ(direct.TextWidth("Anything", 19, "Bewegte Uhr"), Fonts().TextWidth("Verdana", 19, "Bewegte Uhr"));
}

// The web edition's seam: whatever a provider answers is the face the
// service draws with, and a provider that knows no font leaves text empty.
TEST(FontTest, TheProviderDecidesWhichFileAFamilyUses)
{
    struct OneFamily : FontProvider {
        std::string file;
        std::vector<std::string> asked;
        FontLocation Find(const std::string& family) override
        {
            asked.push_back(family);
            return family == "Verdana" ? FontLocation{file, 0} : FontLocation{};
        }
    };
    auto provider = std::make_unique<OneFamily>();
    provider->file = Fonts().ResolvedFile("Verdana");
    // Taken before the move. Moving the unique_ptr leaves the object where it is, so the reference
    // holds as long as the service keeps its provider.
    OneFamily& seen = *provider;
    FontService fonts(std::move(provider));

    EXPECT_EQ(fonts.TextWidth("Verdana", 19, "Zeit: 2,5 s"), Fonts().TextWidth("Verdana", 19, "Zeit: 2,5 s"));
    EXPECT_EQ(fonts.TextWidth("Courier", 19, "Zeit: 2,5 s"), 0);
    EXPECT_EQ(fonts.ResolvedFile("Courier"), "");
    // One entry for the Verdana measurement, then one for each of the two Courier calls: a failed
    // lookup is put to the provider again.
    EXPECT_EQ(seen.asked, (std::vector<std::string>{"Verdana", "Courier", "Courier"}));
    {
        SCOPED_TRACE("no provider");
        FontService none(std::unique_ptr<FontProvider>{});
        ExpectNoText(&none);
    }
}

// Rendering many large glyphs, and many sizes, overflows the cache's limits;
// what was measured before must measure the same after the cache has started
// afresh, also when that happens in the middle of a text.
TEST(FontTest, GlyphCacheStaysConsistentWhenItIsFlushed)
{
    SceneText t(64, 64);
    const int before = t.canvas.TextWidth("Bewegte Uhr ∞");
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 24; ++c)
        many += EncodeCodePoint(c);
    many += "ABCDEFGHIJ";
    // At 96 dpi this asks for an em of 1067 pixels, so a few dozen glyphs take a lot of memory.
    t.canvas.SetFontSize(800);
    const int bigWidth = t.canvas.TextWidth(many);
    t.canvas.TextOut(-20, -30, many);
    // Measured once before drawing and once after, so a flush in between must not change an
    // advance.
    EXPECT_EQ(t.canvas.TextWidth(many), bigWidth);
    for (int size = 1; size <= 100; ++size) {
        t.canvas.SetFontSize(size);
        t.canvas.TextOut(0, 0, "Uhr");
    }
    t.canvas.SetFontSize(14);
    EXPECT_EQ(t.canvas.TextWidth("Bewegte Uhr ∞"), before);
}

TEST(FontTest, HugeSizesAndPositionsAreSafe)
{
    SceneText t(30, 20);
    t.canvas.TextOut(kMax - 3, 2, "Uhr");
    // The pen stops at kMax: the text starts 3 pixels short of it and is wider than that, so a
    // plain addition would overflow.
    EXPECT_EQ(t.canvas.PenPos(), (Point{kMax, 2}));
    t.canvas.TextOut(kMin, kMin, "Uhr");
    t.canvas.TextOut(kMin, kMax, "Uhr");
    t.canvas.SetFontSize(kMax); // drawn at the largest em height the service renders
    EXPECT_GT(t.canvas.TextWidth("W"), 500);
    // Shifted up and left so that the body of the huge glyph, not its empty margin, falls on the
    // 30 × 20 image.
    t.canvas.TextOut(-100, -400, "W");
    EXPECT_NE(Art(t.image).find('#'), std::string::npos);
}

} // namespace
} // namespace canvas
