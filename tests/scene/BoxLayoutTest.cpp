// The scene in boxes of every shape: wherever it is placed, every text lies
// inside the picture and clear of the other texts, the dials and the clocks,
// both dials lie inside, and where the scene's own layout fits the box the
// frame is drawn exactly as that layout draws it.
#include "BoxLayout.h"
#include "CompositionCheck.h"
#include "Figures.h"
#include "FontService.h"
#include "Frame.h"
#include "FrameHome.h"
#include "Image.h"
#include "ImageMatch.h"
#include "LightPulse.h"
#include "RasterCanvas.h"
#include "RecordingCanvas.h"
#include "SceneModel.h"

#include "Language.h"
#include "ScopedLanguage.h"
#include "Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

namespace {

using canvas::RecordingCanvas;
using scene::BoxRule;
using scene::Composition;

class BoxLayoutTest : public ::testing::Test {
protected:
    BoxLayoutTest() : measurer_(nothing_, &fonts_, 96, 1.0)
    {
        measurer_.SetFontName(scene::kSceneFontName);
        measurer_.SetFontSize(scene::kSceneFontPoints);
        layout_.SetCaptions(core::text::PictureCaptions());
    }

    int Measure(std::string_view text, int points = scene::kSceneFontPoints)
    {
        measurer_.SetFontSize(points);
        return measurer_.TextWidth(text);
    }

    // The operations of one frame of `state`, texts measured with the real
    // font in the size they are set in.
    std::vector<RecordingCanvas::Op> Ops(const scene::SceneState& state, const scene::CaptionSizes& sizes = {})
    {
        RecordingCanvas recorder([this, &recorder](std::string_view text) { return Measure(text, recorder.FontSize()); });
        scene::ComposeFrame(recorder, state, scene::LightPulse(), core::text::PictureCaptions(), ",", sizes);
        return recorder.Ops();
    }

    // Where the texts, dials and clocks of those operations lie.
    Composition Read(const std::vector<RecordingCanvas::Op>& ops)
    {
        Composition c;
        bool upper = true;
        for (const RecordingCanvas::Op& op : ops) {
            const auto at = [&op](int i) { return static_cast<double>(op.args[static_cast<std::size_t>(i)]); };
            switch (op.kind) {
            case RecordingCanvas::Kind::TextOut: {
                measurer_.SetFontSize(op.fontSize);
                const canvas::FontMetrics metrics = fonts_.Metrics(scene::kSceneFontName, measurer_.FontEmPixels());
                c.texts.push_back({at(0), at(1), at(0) + Measure(op.text, op.fontSize),
                                   at(1) + metrics.ascent + metrics.descent});
                c.textNames.push_back(op.text);
                c.textFigures.push_back(op.figure);
                break;
            }
            case RecordingCanvas::Kind::Ellipse:
                if (op.figure == scene::kDial)
                    c.dials.push_back({at(0), at(1), at(2), at(3)});
                else if (op.figure == scene::kHub)
                    c.hubs.push_back({at(0), at(1), at(2), at(3)});
                break;
            case RecordingCanvas::Kind::Rectangle:
                if (op.figure == scene::kMirror) {
                    if (upper)
                        c.clocks.push_back({at(0), at(1), at(2), at(3)});
                    else
                        c.clocks.back().bottom = at(3);
                    upper = !upper;
                }
                break;
            default: break;
            }
        }
        return c;
    }

    // A frame with texts as wide as they get in use, as BoxLayout::Faults
    // judges it.
    static scene::SceneState Wide(int width, int height)
    {
        scene::SceneState state = scene::EvaluateScene(0, 0, 0.0, width, height);
        state.RestDial = state.MovingDial = 888.8;
        state.Dilatation = 8.888;
        state.TimeDifference = 8888.888;
        return state;
    }

    // Whether the language's words keep the design picture's composition in
    // the scene's size.
    bool WordsFitDesign()
    {
        const Composition design = Read(Ops(Wide(scene::kDesignWidth, scene::kDesignHeight)));
        return scene::CompositionFaults(design, scene::kDesignWidth, scene::kDesignHeight).empty();
    }

    struct Box {
        int width, height;
        double scale;
    };

    static std::string Describe(const Box& box, std::uint32_t tick, double speed)
    {
        std::ostringstream out;
        out << box.width << " x " << box.height << " device pixels at scale " << box.scale << ", t = " << tick
            << " ms, v = " << speed;
        return out.str();
    }

    // The whole invariant for one frame in one box; returns the rule used.
    BoxRule Check(const Box& box, std::uint32_t tick, double speed)
    {
        const std::string what = Describe(box, tick, speed);
        layout_.SetCaptions(core::text::PictureCaptions());
        const scene::Placement p = layout_.Place(box.width, box.height, box.scale);
        const auto ops = Ops(scene::EvaluateScene(0, tick, speed, p.width, p.height), p.sizes);
        EXPECT_THAT(scene::CompositionFaults(Read(ops), p.width, p.height, p.scale), ::testing::IsEmpty()) << what;
        // The picture is there for the zigzag: at 0.3 c after three seconds
        // at least a leg of it lies beside the moving clock. (Drawn at any
        // scale, the path and the clock keep their proportions.)
        const scene::SceneState zigzag = scene::EvaluateScene(0, 3000, 0.3, p.width, p.height);
        EXPECT_GE(scene::PathBesideClock(zigzag), zigzag.ClockHeight) << what;

        // A picture drawn shrunk is laid out no higher than the design.
        if (p.rule == BoxRule::Shrunk) {
            EXPECT_LE(p.height, scene::kDesignHeight) << what;
        }

        // The placed picture lies within the box.
        canvas::Image probe;
        const canvas::RasterCanvas mapping(probe, nullptr, 96, p.scale);
        EXPECT_LE(mapping.ToDevice(p.width), box.width) << what;
        EXPECT_LE(mapping.ToDevice(p.height), box.height) << what;

        // Words that fit the design picture are set in the scene's size
        // wherever the picture is placed.
        if (WordsFitDesign()) {
            EXPECT_EQ(p.sizes, scene::CaptionSizes{}) << what;
        }

        // Where the scene's own layout fits, nothing changes, but for a
        // landscape box in which it would stack the dials below the resting
        // clock: there the clocks stay beside the dials, at the box's width
        // and a lower height, and are drawn larger than stacked.
        const int width = scene::LayoutSize(box.width, box.scale);
        const int height = scene::LayoutSize(box.height, box.scale);
        if (p.rule == BoxRule::Beside) {
            const scene::SceneState stacked = scene::EvaluateScene(0, 0, 0, width, height);
            const scene::SceneState beside = scene::EvaluateScene(0, 0, 0, p.width, p.height);
            EXPECT_GE(width, height) << what;
            EXPECT_EQ(p.width, width) << what;
            EXPECT_LT(p.height, height) << what;
            EXPECT_TRUE(stacked.Stacked && !beside.Stacked) << what;
            EXPECT_GT(beside.ClockHeight, stacked.ClockHeight) << what;
        } else if (layout_.Faults(width, height).empty() && p.rule == BoxRule::Shrunk) {
            // The clocks first: a landscape picture that stacks the dials
            // gives way to the wide one, shrunk, with larger clocks and
            // text still 12 pixels high.
            const scene::SceneState own = scene::EvaluateScene(0, 0, 0, width, height);
            const scene::SceneState wide = scene::EvaluateScene(0, 0, 0, p.width, p.height);
            EXPECT_TRUE(own.Stacked && !wide.Stacked) << what;
            EXPECT_GT(wide.ClockHeight * p.scale, own.ClockHeight * std::max(box.scale, 1.0)) << what;
            EXPECT_GE(p.scale * 19, 12) << what;
        } else if (layout_.Faults(width, height).empty()) {
            EXPECT_EQ(p.rule, BoxRule::AsDesigned) << what;
            EXPECT_EQ(p.scale, std::max(box.scale, 1.0)) << what;
            const auto today = Ops(scene::EvaluateScene(0, tick, speed, width, height), p.sizes);
            EXPECT_TRUE(std::equal(ops.begin(), ops.end(), today.begin(), today.end(),
                                   [](const auto& a, const auto& b) { return a.Text() == b.Text(); }))
                << what;
        }
        return p.rule;
    }

    canvas::FontService fonts_;
    canvas::Image nothing_;
    canvas::RasterCanvas measurer_;
    scene::BoxLayout layout_{&fonts_, 96};
};

TEST_F(BoxLayoutTest, CommonWindowBoxesKeepTheirComposition)
{
    const struct {
        Box box;
        BoxRule rule;
    } cases[] = {
        {{1008, 615, 1.0}, BoxRule::AsDesigned},  // the design size
        {{2016, 1230, 2.0}, BoxRule::AsDesigned}, // the same on a double-density screen
        {{1920, 953, 1.0}, BoxRule::AsDesigned},  // maximized on 1920 x 1080
        {{1366, 641, 1.0}, BoxRule::AsDesigned},  // maximized on 1366 x 768
        {{1600, 753, 1.25}, BoxRule::AsDesigned}, // maximized on 1366 x 768 at 125 %
        {{3840, 1906, 2.0}, BoxRule::AsDesigned}, // maximized on 3840 x 2160 at 200 %
        {{768, 1000, 1.0}, BoxRule::AsDesigned},  // a tablet in portrait: the dials below
        {{1024, 677, 1.0}, BoxRule::Beside},      // presenting on 1024 x 768 (4:3): beside, white below
        {{1280, 911, 1.24}, BoxRule::Beside},     // ... on 1280 x 1024 (5:4), enlarged
        {{360, 520, 1.0}, BoxRule::Shrunk},       // a phone
        {{1080, 1320, 3.0}, BoxRule::Shrunk},     // ... at three device pixels a CSS pixel
        {{1008, 1500, 1.0}, BoxRule::AsDesigned}, // a tall window
        {{2400, 4000, 2.0}, BoxRule::AsDesigned},
        {{504, 308, 1.0}, BoxRule::Shrunk},       // a small box
        {{640, 250, 1.0}, BoxRule::Shrunk},       // a phone in landscape
        {{800, 420, 1.25}, BoxRule::Shrunk},      // a window on 800 x 600 at 125 %
        {{1008, 615, 1.5}, BoxRule::Shrunk},      // the design window zoomed to 150 %
        {{1008, 615, 3.0}, BoxRule::Shrunk},      // ... and to 300 %
        // Small screens, where the clocks must keep their zigzag in sight.
        {{800, 469, 1.0}, BoxRule::Shrunk},      // a window on 800 x 600 (a projector's too)
        {{800, 490, 1.0}, BoxRule::Shrunk},      // ... maximized: the wide picture, shrunk by 4 %
        {{1024, 637, 1.0}, BoxRule::AsDesigned}, // ... on 1024 x 768
        {{1024, 658, 1.0}, BoxRule::AsDesigned}, // ... maximized
        {{963, 615, 1.0}, BoxRule::Beside},      // a little narrower than the design
        {{375, 450, 1.0}, BoxRule::Shrunk},      // a phone upright
        {{320, 280, 1.0}, BoxRule::Shrunk},      // the least box
    };
    for (const auto& c : cases) {
        for (const std::uint32_t tick : {0u, 4321u, 61000u}) {
            EXPECT_EQ(Check(c.box, tick, 0.87), c.rule) << Describe(c.box, tick, 0.87);
        }
    }
}

// Every shipped catalogue, and a pseudo-translation 40 % longer than German
// with accented and tall letters, keeps the composition in the same boxes:
// at the design size and in the maximized windows as designed, on phones
// placed otherwise.
class BoxLayoutLanguageTest : public BoxLayoutTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BoxLayoutLanguageTest, TheBoxesKeepTheirCompositionInEveryLanguage)
{
    const ScopedLanguage language(GetParam());
    ASSERT_EQ(core::language::Current(), GetParam());
    ASSERT_NE(core::text::PictureCaptions().movingClock, "Bewegte Uhr") << "no catalogue for " << GetParam();
    const struct {
        Box box;
        BoxRule rule;
    } cases[] = {
        {{1008, 615, 1.0}, BoxRule::AsDesigned},
        {{1920, 953, 1.0}, BoxRule::AsDesigned},
        {{1366, 641, 1.0}, BoxRule::AsDesigned},
        {{1600, 753, 1.25}, BoxRule::AsDesigned},
        {{768, 1000, 1.0}, BoxRule::AsDesigned}, // the dials below the resting clock
        {{360, 520, 1.0}, BoxRule::Shrunk},
        {{390, 844, 1.0}, BoxRule::Shrunk},
        {{640, 250, 1.0}, BoxRule::Shrunk},
        {{844, 390, 1.0}, BoxRule::Shrunk},
        {{1008, 1500, 1.0}, BoxRule::AsDesigned},
    };
    for (const auto& c : cases)
        for (const std::uint32_t tick : {0u, 4321u, 61000u})
            EXPECT_EQ(Check(c.box, tick, 0.87), c.rule) << Describe(c.box, tick, 0.87);

    // A caption set smaller is as large as it can be: a point larger, it is
    // in the way again.
    const scene::Placement design = layout_.Place(scene::kDesignWidth, scene::kDesignHeight, 1.0);
    for (std::size_t i = 0; i < scene::kCaptionCount; ++i) {
        if (design.sizes.points[i] == scene::kSceneFontPoints)
            continue;
        scene::CaptionSizes larger = design.sizes;
        ++larger.points[i];
        const auto ops = Ops(Wide(scene::kDesignWidth, scene::kDesignHeight), larger);
        EXPECT_THAT(scene::CompositionFaults(Read(ops), scene::kDesignWidth, scene::kDesignHeight),
                    ::testing::Not(::testing::IsEmpty()))
            << "caption " << i << " at " << larger.points[i] << " pt";
    }
}

std::vector<std::string> Languages() { return LanguageList(MORVALIS_TEST_LANGUAGES); }

INSTANTIATE_TEST_SUITE_P(Catalogues, BoxLayoutLanguageTest, ::testing::ValuesIn(Languages()));

// Its "Dilatation" is too long for the room between the dials at any width
// and is set smaller; on phones the numbers' captions beside the resting
// clock are too.
INSTANTIATE_TEST_SUITE_P(Pseudo, BoxLayoutLanguageTest, ::testing::Values("pseudo"));

TEST_F(BoxLayoutTest, RandomBoxesKeepTheirComposition)
{
    std::mt19937 random(18);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto logUniform = [&](double lo, double hi) { return lo * std::pow(hi / lo, unit(random)); };
    int shapes[3] = {}; // by rule: as designed, beside, shrunk
    for (int i = 0; i < 400; ++i) {
        const double aspect = logUniform(0.3, 4.0);
        const int width = static_cast<int>(logUniform(200, 7680));
        const int height = static_cast<int>(std::round(width / aspect));
        if (height < 150 || height > 4320)
            continue;
        const Box box{width, height, logUniform(0.3, 4.0)};
        const auto tick = static_cast<std::uint32_t>(unit(random) * 100000);
        ++shapes[static_cast<int>(Check(box, tick, unit(random) * 0.9))];
    }
    // Every rule was tried.
    EXPECT_THAT(shapes, ::testing::Each(::testing::Gt(5)));
}

// The check itself must catch a broken composition: the scene's layout in
// boxes it does not fit, and a layout garbled on purpose.
TEST_F(BoxLayoutTest, GarbledLayoutsFailTheInvariant)
{
    const struct {
        int width, height;
        double scale;
        const char* fault; // a part of one of the faults found
    } unfitting[] = {
        {360, 520, 1, "over the hub"},                   // dials too small for their numbers
        {360, 520, 1, "reaches the ticks"},
        {504, 308, 1, "over text \"ruhend\""},           // "Dilatation" on the dial's caption
        {640, 250, 1, "over text \"Beobachtete Zeit\""}, // "ruhend" into the caption
        {700, 400, 1, "leaves the picture"},
        // A short wide box's picture, drawn at half its size: "Dilatation"
        // seven layout pixels off the right dial touches its ticks.
        {1300, 508, 0.49, "\"Dilatation\" [604,428 - 696,451] over the dial [690,289"},
        // Clocks too small for their zigzag: the moving clock covers it.
        {1100, 360, 1, "hides its zigzag"},
    };
    for (const auto& c : unfitting) {
        const auto faults = layout_.Faults(c.width, c.height, c.scale);
        EXPECT_THAT(faults, ::testing::Contains(::testing::HasSubstr(c.fault))) << c.width << " x " << c.height;
    }

    // The design frame, with one text moved onto another place.
    const Composition design = Read(Ops(Wide(scene::kDesignWidth, scene::kDesignHeight)));
    ASSERT_THAT(scene::CompositionFaults(design, scene::kDesignWidth, scene::kDesignHeight), ::testing::IsEmpty());
    const struct {
        const char* text;
        double dx, dy;
        const char* fault;
    } moved[] = {
        {"Beobachtete Zeit", -300, 0, "over text"},
        {"Dilatation", 0, -60, "over the dial"},
        {"ruhend", 0, -90, "over text"},
        {"ruhend", 0, -45, "over the hub"},
        {"Zeitdifferenz", 200, 0, "leaves the picture"},
        {"Bewegte Uhr", 0, 20, "over the clock"},
    };
    for (const auto& m : moved) {
        Composition garbled = design;
        const auto at = std::find(garbled.textNames.begin(), garbled.textNames.end(), m.text);
        ASSERT_NE(at, garbled.textNames.end()) << m.text;
        scene::LayoutBox& box = garbled.texts[static_cast<std::size_t>(at - garbled.textNames.begin())];
        box = {box.left + m.dx, box.top + m.dy, box.right + m.dx, box.bottom + m.dy};
        EXPECT_THAT(scene::CompositionFaults(garbled, scene::kDesignWidth, scene::kDesignHeight),
                    ::testing::Contains(::testing::HasSubstr(m.fault)))
            << m.text << " moved by " << m.dx << ", " << m.dy;
    }
}

// The frame home draws what the placement says: a shrunk frame is the
// scene's layout drawn smaller, white beyond it.
TEST_F(BoxLayoutTest, TheFrameHomeDrawsThePlacedPicture)
{
    scene::FrameHome home(&fonts_);
    scene::FrameRequest request;
    request.captions = core::text::PictureCaptions();
    request.tick = 2500;
    request.speed = 0.6;
    request.deviceWidth = 360;
    request.deviceHeight = 520;
    home.Render(request);
    const scene::Placement p = home.LastPlacement();
    ASSERT_EQ(p.rule, BoxRule::Shrunk);
    EXPECT_EQ(home.State().CenterX, p.width / 2);
    canvas::Image expected;
    scene::RenderFrame(expected, &fonts_, 96, request);
    EXPECT_TRUE(testsupport::SameImage(home.Picture(), expected));
    // Below the shrunk picture the box is white.
    canvas::Image probe;
    const canvas::RasterCanvas mapping(probe, nullptr, 96, p.scale);
    for (int y = static_cast<int>(mapping.ToDevice(p.height)); y < 520; ++y)
        for (int x = 0; x < 360; ++x)
            ASSERT_EQ(home.Picture().Pixel(x, y), canvas::clWhite) << x << "," << y;
}

// What a saved file holds: the part the scene is drawn in. It is the whole
// box where the layout fits; in a phone's box it leaves out the white band,
// and nothing but white lies outside it.
TEST_F(BoxLayoutTest, TheDrawnPartIsThePictureWithoutTheWhiteBand)
{
    struct Case {
        int width, height;
        double scale;
        bool whole;
    };
    const Case cases[] = {
        {1008, 615, 1, true},    // the design size
        {1920, 1080, 1.5, true}, // a landscape window
        {1170, 2532, 3, false},  // 390 x 844 @3, held upright
        {1080, 1920, 3, false},  // 360 x 640 @3
        {360, 520, 1, false},    // a small box, shrunk
    };
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.width) + " x " + std::to_string(c.height) + " @" + std::to_string(c.scale);
        scene::FrameHome home(&fonts_);
        scene::FrameRequest request;
        request.captions = core::text::PictureCaptions();
        request.tick = 2500;
        request.speed = 0.6;
        request.deviceWidth = c.width;
        request.deviceHeight = c.height;
        request.scale = c.scale;
        home.Render(request);
        const canvas::Image& picture = home.Picture();
        const canvas::Rect drawn = home.Drawn();
        EXPECT_EQ(drawn == picture.Bounds(), c.whole) << what << ": drawn " << drawn.Width() << " x " << drawn.Height();
        ASSERT_FALSE(drawn.IsEmpty()) << what;
        ASSERT_EQ(drawn.left, 0) << what;
        ASSERT_EQ(drawn.top, 0) << what;
        int outside = 0;
        int lastInked = -1; // the drawn part's lowest row with anything on it
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const bool white = picture.Pixel(x, y) == canvas::clWhite;
                if (!drawn.Contains(x, y))
                    outside += !white;
                else if (!white)
                    lastInked = y;
            }
        EXPECT_EQ(outside, 0) << what << ": pixels drawn outside the drawn part";
        EXPECT_GE(lastInked, drawn.Height() * 4 / 5) << what << ": white below row " << lastInked << " of "
                                                      << drawn.Height();
    }
}

} // namespace
