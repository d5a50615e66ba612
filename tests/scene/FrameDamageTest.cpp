// Incremental frames: the order-keeping match between two frames'
// operations, the merging of damage rectangles, and above all that the frame
// home's persistent picture equals a freshly composed frame after any
// sequence of frames.
#include "FontService.h"
#include "FrameDamage.h"
#include "FrameOps.h"
#include "MatchInOrder.h"
#include "FrameHome.h"
#include "Image.h"
#include "ImageMatch.h"
#include "RectPrinter.h"

#include "Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// ---------------------------------------------------------------- MatchInOrder

std::size_t LcsLength(const std::string& a, const std::string& b)
{
    std::vector<std::vector<std::size_t>> t(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            t[i][j] = a[i] == b[j] ? t[i + 1][j + 1] + 1 : std::max(t[i + 1][j], t[i][j + 1]);
    return t[0][0];
}

// The kept elements of both, in order, must be the same string.
void ExpectCommonSubsequence(const std::string& a, const std::string& b, const std::vector<char>& keptA,
                             const std::vector<char>& keptB, std::size_t* length)
{
    std::string fromA, fromB;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (keptA[i])
            fromA += a[i];
    for (std::size_t j = 0; j < b.size(); ++j)
        if (keptB[j])
            fromB += b[j];
    EXPECT_EQ(fromA, fromB) << "a = " << a << ", b = " << b;
    *length = fromA.size();
}

// The match keeps a common subsequence of the greatest length.
void ExpectLongestCommonSubsequence(const std::string& a, const std::string& b)
{
    std::vector<char> keptA, keptB;
    scene::MatchInOrder(a.size(), b.size(), [&](std::size_t i, std::size_t j) { return a[i] == b[j]; }, keptA, keptB);
    std::size_t length = 0;
    ExpectCommonSubsequence(a, b, keptA, keptB, &length);
    EXPECT_EQ(length, LcsLength(a, b)) << a << " / " << b;
}

TEST(MatchInOrder, KeepsALongestCommonSubsequence)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},           {"abc", ""},         {"", "abc"},         {"abc", "abc"},
        {"abcd", "abxd"},   {"abcabba", "cbabac"}, {"xabc", "abcx"}, {"aaaa", "aa"},
        {"abab", "baba"},   {"abcdef", "fedcba"},
    };
    for (const auto& pair : cases) {
        const std::string& a = pair.first;
        const std::string& b = pair.second;
        ExpectLongestCommonSubsequence(a, b);
    }

    // Random sequences over small alphabets, where many matchings compete.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        const auto make = [&](int n, char letters) {
            std::string s;
            for (int i = 0; i < n; ++i)
                s += static_cast<char>('a' + random() % letters);
            return s;
        };
        const char letters = static_cast<char>(2 + round % 5);
        const std::string a = make(static_cast<int>(random() % 40), letters);
        const std::string b = make(static_cast<int>(random() % 40), letters);
        std::vector<char> keptA, keptB;
        std::size_t length = 0;
        ExpectLongestCommonSubsequence(a, b);

        // Beyond the edit limit the answer is poorer but still in order.
        scene::MatchInOrder(a.size(), b.size(), [&](std::size_t i, std::size_t j) { return a[i] == b[j]; }, keptA,
                            keptB, 3);
        ExpectCommonSubsequence(a, b, keptA, keptB, &length);
    }
}

// ---------------------------------------------------------------- MergeDamage

bool Covered(const std::vector<canvas::Rect>& set, int x, int y)
{
    return std::any_of(set.begin(), set.end(), [&](const canvas::Rect& r) { return r.Contains(x, y); });
}

canvas::Rect Union(const canvas::Rect& a, const canvas::Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

TEST(MergeDamage, MergesWhereTheUnionCostsLittleMore)
{
    struct Case {
        const char* what;
        std::vector<canvas::Rect> in;
        std::vector<canvas::Rect> out;
    };
    const Case cases[] = {
        {"overlapping", {{0, 0, 10, 10}, {2, 2, 12, 12}}, {{0, 0, 12, 12}}},
        {"side by side", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"a small gap", {{0, 0, 10, 10}, {12, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"a row of near boxes chains into one", {{0, 0, 10, 10}, {22, 0, 30, 10}, {11, 0, 20, 10}}, {{0, 0, 30, 10}}},
        {"a union paying off with a box passed over before",
         {{0, 0, 10, 10}, {0, 10, 100, 20}, {10, 0, 100, 10}},
         {{0, 0, 100, 20}}},
        {"far apart: left and right end of a wide picture",
         {{0, 0, 10, 10}, {3830, 0, 3840, 10}},
         {{0, 0, 10, 10}, {3830, 0, 3840, 10}}},
        {"the pieces of a slanted line stay pieces",
         {{0, 0, 50, 50}, {48, 48, 98, 98}, {96, 96, 146, 146}},
         {{0, 0, 50, 50}, {48, 48, 98, 98}, {96, 96, 146, 146}}},
        {"empty boxes are dropped", {{5, 5, 5, 9}, {0, 0, 0, 0}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(scene::MergeDamage(c.in, 30), testing::UnorderedElementsAreArray(c.out)) << c.what;
}

TEST(MergeDamage, CoversEveryInputAndLeavesNoCheapUnion)
{
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<canvas::Rect> in;
        for (int i = static_cast<int>(random() % 30); i > 0; --i) {
            const int x = static_cast<int>(random() % 300), y = static_cast<int>(random() % 300);
            in.push_back({x, y, x + 1 + static_cast<int>(random() % 40), y + 1 + static_cast<int>(random() % 40)});
        }
        const std::vector<canvas::Rect> out = scene::MergeDamage(in, 64);
        for (const canvas::Rect& r : in)
            for (int y = r.top; y < r.bottom; y += 3)
                for (int x = r.left; x < r.right; x += 3)
                    ASSERT_TRUE(Covered(out, x, y)) << x << "," << y << " of " << r;
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j)
                EXPECT_GT(Union(out[i], out[j]).Area(), out[i].Area() + out[j].Area() + 64)
                    << out[i] << " and " << out[j];
    }
}

// ---------------------------------------------------------------- FrameHome

// One step of a random frame sequence and the state it is drawn in.
struct Step {
    std::uint32_t tick;
    double speed;
    int width;
    int height;
    double scale;
    std::string separator;
    bool restart; // the program restarts the scene time before this frame
    bool moving = false; // seen from the moving clock, the clocks named
    bool triangle = false;
};

std::string Describe(const Step& s, std::uint32_t start)
{
    std::ostringstream out;
    out << "tick " << s.tick << " (start " << start << "), v " << s.speed << ", " << s.width << "x" << s.height
        << " at scale " << s.scale << ", separator '" << s.separator << "'"
        << (s.moving ? ", seen from the moving clock" : "") << (s.triangle ? ", with the triangle" : "");
    return out.str();
}

class IncrementalFrames : public testing::Test {
protected:
    // Renders `step` in `home` and compares with a fresh frame of the same
    // state; returns false (with a failure) on the first differing pixel.
    bool RenderAndCompare(scene::FrameHome& home, const Step& step)
    {
        if (step.restart)
            start_ = step.tick;
        const std::uint32_t start = start_;
        scene::FrameRequest request;
        request.startTick = start;
        request.movingFrame = step.moving;
        request.nameClocks = step.moving;
        request.captions = core::text::PictureCaptions(step.moving, step.moving);
        request.tick = step.tick;
        request.speed = step.speed;
        request.deviceWidth = step.width;
        request.deviceHeight = step.height;
        request.scale = step.scale;
        request.separator = step.separator;
        request.triangle = step.triangle;
        home.Render(request);
        canvas::Image fresh;
        scene::RenderFrame(fresh, &fonts_, 96, request);

        const canvas::Image& picture = home.Picture();
        if (const testing::AssertionResult same = testsupport::SameImage(picture, fresh); !same) {
            ADD_FAILURE() << same.message() << " at " << Describe(step, start);
            return false;
        }
        for (const canvas::Rect& r : home.Damage()) {
            if (r.IsEmpty() || r.left < 0 || r.top < 0 || r.right > picture.Width() || r.bottom > picture.Height()) {
                ADD_FAILURE() << "damage " << r << " outside the picture at " << Describe(step, start);
                return false;
            }
        }
        return true;
    }

    canvas::FontService fonts_;
    // The scene's start, restarted where a step says.
    std::uint32_t start_ = 0;
};

TEST_F(IncrementalFrames, RandomSequencesMatchFreshFramesPixelForPixel)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double speeds[] = {0.3, 0.3, 0.3, 0.9, 0.05, 0.0004, 0, -0.2, 1, 1.5, nan, 0.75};
    const double scales[] = {1, 1, 1, 2, 1.5, 1.25};
    const int sizes[][2] = {{1008, 615}, {1008, 615}, {640, 400}, {300, 260}, {1, 1}, {0, 0}, {151, 40}, {2000, 1100},
                            {90, 700}};
    std::mt19937 random(2024);
    for (int sequence = 0; sequence < 6; ++sequence) {
        scene::FrameHome home(&fonts_);
        Step step{static_cast<std::uint32_t>(sequence == 0 ? 0xFFFFF000u : random()), 0.3, 1008, 615, 1, ",", true};
        for (int frame = 0; frame < 90; ++frame) {
            // Mostly steady animation, now and then something else changes.
            step.tick += 20;
            step.restart = false;
            switch (random() % 24) {
            case 0: step.speed = speeds[random() % std::size(speeds)]; step.restart = true; break;
            case 1: step.restart = true; break;
            case 2: step.tick += static_cast<std::uint32_t>(random() % 40000); break;
            case 3: {
                const auto* size = sizes[random() % std::size(sizes)];
                step.width = size[0];
                step.height = size[1];
                break;
            }
            case 4: step.scale = scales[random() % std::size(scales)]; break;
            case 5: step.separator = step.separator == "," ? "." : ","; break;
            case 6: step.tick += 1000; break;
            case 7: step.moving = !step.moving; step.restart = true; break;
            case 8: step.triangle = !step.triangle; break;
            default: break;
            }
            if (!RenderAndCompare(home, step))
                return;
        }
    }
}

TEST_F(IncrementalFrames, EdgeSequencesMatchFreshFrames)
{
    struct Sequence {
        const char* what;
        std::vector<Step> steps;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Sequence> sequences = {
        {"the tick counter wraps", {}},
        {"the moving clock leaves the picture and the scene restarts", {}},
        {"scale 1, 2, 1.5 and back to 1", {}},
        {"speeds of light and beyond, and NaN", {}},
        {"tiny and large sizes", {}},
        {"an hour before the start, shrunk far: the path's long legs", {}},
        {"seen from the moving clock, it leaves at the left edge and the scene restarts", {}},
        {"the frame switched to and fro", {}},
        {"the triangle across reflections, at rest and fast, and switched off", {}},
        {"the triangle seen from the moving clock, and in a phone's narrow clocks", {}},
    };
    for (std::uint32_t i = 0, t = 0xFFFFFF00u; i < 20; ++i, t += 40)
        sequences[0].steps.push_back({t, 0.5, 640, 400, 1, ",", i == 0});
    for (std::uint32_t t = 19400; t <= 20400; t += 20)
        sequences[1].steps.push_back({t, 0.3, 1008, 615, 1, ",", t == 19400});
    for (double scale : {1.0, 1.0, 2.0, 2.0, 1.5, 1.5, 1.0, 1.0})
        for (std::uint32_t t = 0; t < 60; t += 20)
            sequences[2].steps.push_back({static_cast<std::uint32_t>(5000 + t), 0.6, 800, 500, scale, ",", false});
    for (double v : {0.99, 1.0, 1.5, nan, -nan, 0.3})
        for (std::uint32_t t = 0; t < 60; t += 20)
            sequences[3].steps.push_back({static_cast<std::uint32_t>(3000 + t), v, 640, 400, 1, ",", t == 0});
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {0, 5}, {3, 160}, {1008, 615}, {3840, 2069}})
        for (std::uint32_t t = 0; t < 60; t += 20)
            sequences[4].steps.push_back({static_cast<std::uint32_t>(7000 + t), 0.3, w, h, 1, ",", false});
    // A picture shrunk to a fourteenth, where a layout pixel is a small part
    // of a device pixel: a leg's pixels stray a device pixel from the exact
    // line, and a new leg must clear the old one's.
    for (std::uint32_t t : {16777217u, 13421988u, 13422028u})
        sequences[5].steps.push_back({t, 0.00351562, 120, 36, 28.25, ",", t == 16777217u});

    for (std::uint32_t t = 19400; t <= 20400; t += 20)
        sequences[6].steps.push_back({t, 0.3, 1008, 615, 1, ",", t == 19400, true});
    for (int i = 0; i < 12; ++i)
        sequences[7].steps.push_back(
            {static_cast<std::uint32_t>(4000 + 20 * i), 0.9, i < 6 ? 1008 : 390, i < 6 ? 615 : 844, 1, ",", i % 3 == 0,
             (i / 3) % 2 == 0});

    // Legs just begun and just ending, on a phone and presentation-sized.
    for (const auto& [v, w, h, scale] : std::vector<std::tuple<double, int, int, double>>{
             {0.3, 1008, 615, 1.0}, {0.9, 1008, 615, 1.0}, {0.0, 1008, 615, 1.0}, {0.9, 360, 640, 3.0}, {0.3, 1920, 1080, 1.0}})
        for (std::uint32_t t = 940; t <= 1100; t += 20)
            sequences[8].steps.push_back({t, v, w, h, scale, ",", t == 940, false, t != 1080});
    for (const auto& [v, w, h, moving] : std::vector<std::tuple<double, int, int, bool>>{
             {0.0, 1008, 615, true}, {0.3, 1008, 615, true}, {0.9, 1008, 615, true}, {0.3, 390, 520, false},
             {0.9, 390, 520, true}})
        for (std::uint32_t t = 940; t <= 2400; t += 20)
            sequences[9].steps.push_back({t, v, w, h, 1.0, ",", t == 940, moving, t != 1080});
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        scene::FrameHome home(&fonts_);
        for (const Step& step : sequence.steps)
            if (!RenderAndCompare(home, step))
                break;
    }
}

TEST_F(IncrementalFrames, FractionalScalesAndWrapTimesMatchFreshFrames)
{
    // Pixel ratios with zoom steps on top, and scales that count as 1 (below
    // it) or reach the canvas's limits.
    const double scales[] = {1.25, 1.5, 1.25 * 1.5, 1.25 * 1.25, 2.25, 3.75, 1.1, 0.8, 64};
    // Small boxes are drawn shrunk, each at its own canvas scale well below 1
    // (where a glyph may reach far beyond its layout box); a tall one is laid
    // out at its top; a wide one keeps the scene's own layout. Big boxes take
    // their time, so they are drawn at fewer scales.
    struct Box {
        int width;
        int height;
        std::size_t scales; // how many of the scales above
    };
    const Box boxes[] = {{27, 32, 9}, {30, 30, 9}, {36, 36, 9}, {1, 63, 9}, {72, 21, 9},
                         {27, 33, 9}, {150, 700, 3}, {900, 420, 3}};
    struct Times {
        const char* what;
        std::uint32_t start;
        std::uint32_t first; // the first frame's tick
    };
    const Times times[] = {
        {"220 ms after a restart", 589833, 589833 + 220},
        {"across the wrap", 0xFFFFFF00u, 0xFFFFFFC0u},
        {"before the start", 5000, 4900},
        {"just before the wrap, from an early start", 77, 4294967235u - 100},
        {"half the counter after the start", 973078537, 973078537u + 0x7FFFFFC0u},
    };
    const double speeds[] = {0.3, 0.9, 0, 2.13676e-87, 0.05, -0.3};

    // Each box at each of its scales, the times and speeds taken in turn, so
    // every small box meets every time.
    std::size_t sequence = 0;
    for (const Box& box : boxes)
        for (std::size_t s = 0; s < box.scales; ++s, ++sequence) {
            const Times& time = times[sequence % std::size(times)];
            scene::FrameHome home(&fonts_);
            start_ = time.start;
            Step step{time.first, speeds[sequence % std::size(speeds)], box.width, box.height, scales[s], ",", false};
            // Steady frames, with the events that left pixels behind: a
            // jump, an invalidation, a new speed and a restart.
            for (int frame = 0; frame < 8; ++frame) {
                if (frame == 2)
                    step.tick += 3000;
                if (frame == 4)
                    home.Invalidate();
                if (frame == 5)
                    step.speed = speeds[(sequence + 1) % std::size(speeds)];
                step.restart = frame == 6;
                if (!RenderAndCompare(home, step)) {
                    ADD_FAILURE() << time.what << ", frame " << frame;
                    return;
                }
                step.tick += 20;
            }
        }
}

TEST_F(IncrementalFrames, SteadyAnimationRedrawsOnlySmallPartsOfThePicture)
{
    // On a big picture the dials' hands and the path's newest leg are long
    // slanted lines: damaged as their bounding squares they would take
    // about 4 % of a 4K picture per frame.
    struct Case {
        int width;
        int height;
        double meanShare;
        bool moving = false; // seen from the moving clock
    };
    for (const Case& c : {Case{1008, 615, 0.1}, Case{3840, 2069, 0.02}, Case{1008, 615, 0.1, true}}) {
        scene::FrameHome home(&fonts_);
        scene::FrameRequest request;
        request.movingFrame = request.nameClocks = c.moving;
        request.captions = core::text::PictureCaptions(c.moving, c.moving);
        request.speed = 0.3;
        request.deviceWidth = c.width;
        request.deviceHeight = c.height;
        home.Render(request);
        ASSERT_THAT(home.Damage(), testing::ElementsAre(canvas::Rect{0, 0, c.width, c.height}))
            << "the first frame is drawn whole";

        double shares = 0;
        int frames = 0;
        for (request.tick = 20; request.tick < 4000; request.tick += 20, ++frames) {
            home.Render(request);
            long long area = 0;
            for (const canvas::Rect& r : home.Damage()) {
                area += r.Area();
                EXPECT_LT(r.right - r.left, c.width / 2) << r << " at tick " << request.tick;
            }
            shares += static_cast<double>(area) / (static_cast<double>(c.width) * c.height);
        }
        EXPECT_LT(shares / frames, c.meanShare) << c.width << "x" << c.height;

        // The same frame again changes nothing.
        request.tick -= 20;
        home.Render(request);
        EXPECT_THAT(home.Damage(), testing::IsEmpty());
    }
}

TEST_F(IncrementalFrames, InvalidateRedrawsTheWholePicture)
{
    scene::FrameHome home(&fonts_);
    scene::FrameRequest request;
        request.captions = core::text::PictureCaptions();
    request.deviceWidth = 300;
    request.deviceHeight = 260;
    home.Render(request);
    home.Render(request);
    EXPECT_THAT(home.Damage(), testing::IsEmpty());
    home.Invalidate();
    home.Render(request);
    EXPECT_THAT(home.Damage(), testing::ElementsAre(canvas::Rect{0, 0, 300, 260}));
}

} // namespace
