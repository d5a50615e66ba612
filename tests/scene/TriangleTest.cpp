// The light-clock triangle: its corners on the leg the moving pulse
// travels, the derivation's numbers, the pixels it draws, and that its texts
// keep the composition wherever the picture is placed, in every language.
#include "BoxLayout.h"
#include "CompositionCheck.h"
#include "Figures.h"
#include "FontService.h"
#include "Frame.h"
#include "FrameHome.h"
#include "Image.h"
#include "LightPulse.h"
#include "RasterCanvas.h"
#include "SceneModel.h"
#include "Triangle.h"

#include "Language.h"
#include "ScopedLanguage.h"
#include "Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using scene::TriangleCorners;

std::string Show(const TriangleCorners& t)
{
    std::ostringstream out;
    out << "(" << t.start.x << ", " << t.start.y << ") -> (" << t.corner.x << ", " << t.corner.y << ") -> ("
        << t.end.x << ", " << t.end.y << ")";
    return out.str();
}

scene::SceneState Design(double v, std::uint32_t ms)
{
    return scene::EvaluateScene(0, ms, v, scene::kDesignWidth, scene::kDesignHeight);
}

TEST(Triangle, CornersLieOnTheLegThePulseTravelsNow)
{
    // At the design size the faces are y = 70 and s + 30 = 262; a leg is
    // v L / r wide: 56.6 px at 0.3 c, 371.7 px at 0.9 c. The leg changes
    // where the moving pulse reflects, after 1 / r s of resting time.
    const struct {
        double v;
        std::uint32_t ms;
        TriangleCorners want;
        const char* what;
    } cases[] = {
        {0.0, 0, {{90, 262}, {90, 70}, {90, 70}}, "at rest: a single vertical"},
        {0.0, 1000, {{90, 70}, {90, 262}, {90, 262}}, "at rest, the leg down"},
        {0.3, 0, {{90, 262}, {90, 70}, {147, 70}}, "0.3 c, the first leg just begun"},
        {0.3, 1048, {{90, 262}, {90, 70}, {147, 70}}, "0.3 c, the first leg just ending"},
        {0.3, 1049, {{147, 70}, {147, 262}, {203, 262}}, "0.3 c, the second leg just begun"},
        {0.3, 2500, {{203, 262}, {203, 70}, {260, 70}}, "0.3 c at 2.5 s: the path's last leg"},
        {0.9, 2294, {{90, 262}, {90, 70}, {462, 70}}, "0.9 c, the first leg just ending"},
        {0.9, 2295, {{462, 70}, {462, 262}, {833, 262}}, "0.9 c, the second leg just begun"},
    };
    for (const auto& c : cases) {
        const TriangleCorners got = scene::LegTriangle(Design(c.v, c.ms));
        EXPECT_TRUE(got.start == c.want.start && got.corner == c.want.corner && got.end == c.want.end)
            << c.what << ": " << Show(got) << ", want " << Show(c.want);
    }
}

TEST(Triangle, FollowsTheMovingPulseLegByLeg)
{
    // Wherever the moving pulse is, it is on the triangle's leg: between its
    // ends across, and between the mirrors it runs from and to.
    for (const double v : {0.05, 0.3, 0.6, 0.9}) {
        for (std::uint32_t ms = 0;; ms += 7) {
            const scene::SceneState st = Design(v, ms);
            if (st.RestartNeeded)
                break;
            const TriangleCorners t = scene::LegTriangle(st);
            const double x = st.Drift + 90;
            ASSERT_TRUE(x >= t.start.x - 1 && x <= t.end.x + 1)
                << "v " << v << ", " << ms << " ms: pulse at x " << x << ", leg " << Show(t);
            ASSERT_EQ(t.corner.x, t.start.x);
            ASSERT_EQ(t.corner.y, t.end.y);
            ASSERT_NE(t.start.y, t.end.y) << "the leg runs from one mirror to the other";
        }
    }
}

TEST(Triangle, TheDerivationCarriesTheFactor)
{
    const scene::Captions words = core::text::PictureCaptions();
    const struct {
        double v;
        const char* point;
        const char* want;
    } cases[] = {
        {0.0, ",", "Δt = 1 · Δt₀ = 1 s"},
        {0.3, ",", "Δt = 1,048 · Δt₀ = 1,048 s"},
        {0.9, ",", "Δt = 2,294 · Δt₀ = 2,294 s"},
        {0.9, ".", "Δt = 2.294 · Δt₀ = 2.294 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scene::DerivationResult(Design(c.v, 1234), words.triangle, c.point), c.want) << "v " << c.v;
}

class TriangleFrames : public testing::Test {
protected:
    canvas::Image Render(double v, std::uint32_t ms, bool triangle, int w = scene::kDesignWidth,
                         int h = scene::kDesignHeight, double scale = 1)
    {
        scene::FrameRequest request;
        request.captions = core::text::PictureCaptions();
        request.tick = ms;
        request.speed = v;
        request.deviceWidth = w;
        request.deviceHeight = h;
        request.scale = scale;
        request.triangle = triangle;
        canvas::Image image;
        scene::RenderFrame(image, &fonts_, 96, request);
        return image;
    }

    static bool IsTriangle(const canvas::Image& image, int x, int y)
    {
        return image.Pixel(x, y) == scene::kTriangleColor;
    }

    canvas::FontService fonts_;
};

TEST_F(TriangleFrames, LinesRunBetweenTheCornersOnePixelWide)
{
    // 0.3 c at 2.5 s: the leg (203, 262) -> (260, 70), the vertical at x = 203
    // and the way along y = 70.
    const canvas::Image on = Render(0.3, 2500, true);
    for (const int y : {100, 150, 200, 240})
        EXPECT_TRUE(IsTriangle(on, 203, y)) << "vertical at y " << y;
    for (const int x : {210, 230, 250})
        EXPECT_TRUE(IsTriangle(on, x, 70)) << "way at x " << x;
    for (const int x : {225, 240})
        EXPECT_FALSE(IsTriangle(on, x, 71)) << "the way is one pixel high, at x " << x;
    // The leg's middle, where no label lies.
    const int midY = 166;
    const int midX = (203 + 260) / 2;
    bool leg = false;
    for (int x = midX - 1; x <= midX + 1; ++x)
        leg = leg || IsTriangle(on, x, midY);
    EXPECT_TRUE(leg) << "the leg through (" << midX << ", " << midY << ")";

    // Off, no pixel has the triangle's colour.
    const canvas::Image off = Render(0.3, 2500, false);
    for (int y = 0; y < off.Height(); ++y)
        for (int x = 0; x < off.Width(); ++x)
            ASSERT_FALSE(IsTriangle(off, x, y)) << "at " << x << ", " << y;
}

TEST_F(TriangleFrames, LinesAreAsWideAsEveryOtherLineWhenEnlarged)
{
    // A pen is round(k) device pixels at scale k, for every line: the
    // vertical at layout x = 203 is as wide as the resting clock's rail at 60.
    for (const double k : {1.5, 2.0, 3.0}) {
        const int w = static_cast<int>(std::ceil(scene::kDesignWidth * k));
        const int h = static_cast<int>(std::ceil(scene::kDesignHeight * k));
        const canvas::Image on = Render(0.3, 2500, true, w, h, k);
        const auto width = [&](int from, int to, int y, canvas::Color colour) {
            int columns = 0;
            for (int x = from; x < to; ++x)
                columns += on.Pixel(x, y) == colour ? 1 : 0;
            return columns;
        };
        const int vertical = width(static_cast<int>(200 * k), static_cast<int>(207 * k), static_cast<int>(150 * k),
                                   scene::kTriangleColor);
        const int rail = width(static_cast<int>(57 * k), static_cast<int>(64 * k), static_cast<int>(450 * k),
                               canvas::clBlack);
        EXPECT_EQ(vertical, rail) << "at scale " << k;
        EXPECT_EQ(vertical, static_cast<int>(std::lround(k))) << "at scale " << k;
    }
}

// The triangle lies on the path as drawn, wherever the frame and the size
// put the path: seen from the moving clock mirrored from the right edge, and
// in a phone's low clocks, narrower than 80 pixels, nearer the left edge.
// The corners of a leg are looked up in a later frame without the triangle,
// once the clock has moved off them: the path's points there are blue.
TEST(TriangleOnThePicture, CornersLieOnTheDrawnPathInBothFrames)
{
    canvas::FontService fonts;
    const struct {
        int w, h;
        const char* what;
    } sizes[] = {{scene::kDesignWidth, scene::kDesignHeight, "the design size"},
                 {390, 520, "a phone upright"},
                 {844, 390, "a phone across"}};
    for (const auto& size : sizes) {
        for (const bool moving : {false, true}) {
            const scene::Captions words = core::text::PictureCaptions(moving, moving);
            const auto state = [&](double v, std::uint32_t ms) {
                return scene::EvaluateScene(0, ms, v, size.w, size.h, moving);
            };
            for (const double v : {0.0, 0.3, 0.9}) {
                const std::string where = std::string(size.what) + (moving ? ", seen from the moving clock" : "")
                                          + ", v " + std::to_string(v);
                const scene::SceneState first = state(v, 500); // within the first leg
                if (size.w < 900) {
                    ASSERT_LT(first.ClockWidth, 80) << where;
                }
                const TriangleCorners t = scene::LegTriangle(first);
                if (v == 0) {
                    // A vertical in the moving clock's pulse column.
                    const scene::Composition c = scene::ReadComposition(first, words, {}, &fonts, 96);
                    ASSERT_EQ(c.clocks.size(), 2U);
                    const double column = (c.clocks[1].left + c.clocks[1].right - 1) / 2;
                    EXPECT_NEAR(t.start.x, column, 1) << where << ": " << Show(t);
                    EXPECT_TRUE(t.start.x == t.end.x && t.corner == t.end) << where << ": " << Show(t);
                    continue;
                }
                // The first frame whose clock has left the leg behind.
                std::uint32_t ms = 500;
                scene::SceneState later = first;
                for (; !later.RestartNeeded; ms += 50) {
                    later = state(v, ms);
                    const long long clockLeft = scene::MovingClockLeft(later);
                    const long long clockRight = clockLeft + later.ClockWidth;
                    if (clockRight < std::min(t.start.x, t.end.x) - 2 || clockLeft > std::max(t.start.x, t.end.x) + 2)
                        break;
                }
                ASSERT_FALSE(later.RestartNeeded) << where << ": the clock never left the leg " << Show(t);
                canvas::Image picture(size.w, size.h);
                canvas::RasterCanvas canvas(picture, &fonts, 96, 1);
                scene::ComposeFrame(canvas, later, scene::LightPulse(), words, ",");
                for (const canvas::Point p : {t.start, t.end})
                    EXPECT_EQ(picture.Pixel(p.x, p.y), canvas::clBlue)
                        << where << ": corner (" << p.x << ", " << p.y << ") of " << Show(t) << " at " << ms << " ms";
                EXPECT_EQ(t.corner.x, t.start.x) << where;
                EXPECT_EQ(t.corner.y, t.end.y) << where;
            }
        }
    }
}

TEST(TriangleColour, StandsApartFromThePictureAndFromWhite)
{
    const auto luminance = [](canvas::Color c) {
        const auto channel = [](std::uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(canvas::Red(c)) + 0.7152 * channel(canvas::Green(c))
               + 0.0722 * channel(canvas::Blue(c));
    };
    EXPECT_GE(1.05 / (luminance(scene::kTriangleColor) + 0.05), 3.0);
    // Apart from blue, black and grey in hue, whatever one's colour vision:
    // orange is warm where the path is cold, and not a grey.
    EXPECT_GT(canvas::Red(scene::kTriangleColor), canvas::Blue(scene::kTriangleColor) + 128);
    EXPECT_NE(canvas::Red(scene::kTriangleColor), canvas::Green(scene::kTriangleColor));
}

// Every composition in every language: no text of the triangle over another
// text, a dial, the resting clock or the picture's edge, at rest, slow and
// fast, over a whole run of the moving clock.
class TriangleLanguageTest : public testing::TestWithParam<std::string> {
protected:
    canvas::FontService fonts_;
};

TEST_P(TriangleLanguageTest, ItsTextsKeepTheComposition)
{
    const ScopedLanguage language(GetParam());
    const struct {
        int w, h;
        double scale;
        bool derivation; // room for it
    } boxes[] = {
        {1008, 615, 1.0, true},   // the design size
        {1920, 953, 1.0, true},   // maximized
        {1366, 641, 1.0, true},
        {1920, 1080, 1.0, true},  // presentation
        {2016, 1230, 2.0, true},  // zoomed to 200 %
        {1008, 615, 1.5, false},  // zoomed to 150 %: laid out smaller
        {768, 1000, 1.0, true},   // a tablet upright: the dials below
        {360, 520, 1.0, false},   // phones
        {390, 844, 1.0, false},
        {844, 390, 1.0, false},
        {1080, 1320, 3.0, false},
    };
    for (const auto& box : boxes) {
        // The resting observer's frame, then with the clocks named (as once
        // the frame was switched), then seen from the moving clock.
        for (const auto& [moving, named] : {std::pair{false, false}, std::pair{false, true}, std::pair{true, true}}) {
            const scene::Captions words = core::text::PictureCaptions(moving, named);
            scene::BoxLayout layout(&fonts_, 96);
            layout.SetCaptions(words);
            const scene::Placement placement = layout.Place(box.w, box.h, box.scale);
            for (const double v : {0.0, 0.3, 0.9}) {
                for (std::uint32_t ms = 0; ms < 20000; ms += 397) {
                    const scene::SceneState st =
                        scene::EvaluateScene(0, ms, v, placement.width, placement.height, moving);
                    if (st.RestartNeeded)
                        break;
                    const scene::Composition c =
                        scene::ReadComposition(st, words, placement.sizes, &fonts_, 96, true);
                    const std::string where = GetParam() + ", " + std::to_string(box.w) + "x" + std::to_string(box.h)
                                              + " at " + std::to_string(box.scale) + ", v " + std::to_string(v) + ", "
                                              + std::to_string(ms) + " ms" + (moving ? ", seen from the moving clock" : "")
                                              + (named ? ", the clocks named" : "");
                    ASSERT_THAT(scene::CompositionFaults(c, placement.width, placement.height), testing::IsEmpty())
                        << where;
                    const auto count = [&](int figure) {
                        return std::count(c.textFigures.begin(), c.textFigures.end(), figure);
                    };
                    const scene::TriangleCorners t = scene::LegTriangle(st);
                    const int leftmost = std::min(t.start.x, t.end.x);
                    const int rightmost = std::max(t.start.x, t.end.x);
                    const bool inSight = moving ? leftmost - 60 > 0 : rightmost + 60 < 2 * st.CenterX;
                    if (inSight && st.ClockHeight >= 120) {
                        ASSERT_EQ(count(scene::kTriangleLabel), 3) << where << ", leg " << Show(t);
                    }
                    if (box.derivation) {
                        ASSERT_EQ(count(scene::kTriangleText), 4) << where << ": the derivation is missing";
                    }
                }
            }
        }
    }
}

// German, the pseudo-translation and every shipped catalogue.
std::vector<std::string> TriangleLanguages()
{
    std::vector<std::string> languages{std::string(core::language::kSource), "pseudo"};
    for (std::string& language : LanguageList(MORVALIS_TEST_LANGUAGES))
        languages.push_back(std::move(language));
    return languages;
}

INSTANTIATE_TEST_SUITE_P(Languages, TriangleLanguageTest, testing::ValuesIn(TriangleLanguages()));

} // namespace
