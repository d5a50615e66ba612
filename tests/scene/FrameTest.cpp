#include "Frame.h"

#include "Figures.h"

#include "Image.h"
#include "PathModel.h"
#include "RecordingCanvas.h"
#include "SceneModel.h"
#include "ScopedLanguage.h"

#include "Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

namespace {

using canvas::RecordingCanvas;
using testing::Contains;
using testing::IsSupersetOf;
using Kind = RecordingCanvas::Kind;

constexpr int kDesignW = 1008;
constexpr int kDesignH = 615;

struct Frame {
    scene::SceneState state;
    RecordingCanvas canvas;
    canvas::Image pulse{15, 15};

    // `moving`: seen from the moving clock, the clocks with their letters.
    Frame(int ms, double v, int w = kDesignW, int h = kDesignH, std::string_view sep = ",", bool moving = false)
        : state(scene::EvaluateScene(1000, 1000 + static_cast<std::uint32_t>(ms), v, w, h, moving))
    {
        scene::ComposeFrame(canvas, state, pulse, core::text::PictureCaptions(moving, moving), sep);
    }

    std::vector<std::string> OfKind(Kind kind) const
    {
        std::vector<std::string> out;
        for (const auto& op : canvas.Ops())
            if (op.kind == kind)
                out.push_back(op.Text());
        return out;
    }

    // The ops drawn in the given pen colour, in order.
    std::vector<std::string> InPen(canvas::Color pen) const
    {
        std::vector<std::string> out;
        for (const auto& op : canvas.Ops())
            if (op.pen == pen && (op.kind == Kind::MoveTo || op.kind == Kind::LineTo))
                out.push_back(op.Text());
        return out;
    }

    // Every operation drawn, as text; a matcher that fails shows them all.
    std::vector<std::string> Ops() const { return canvas.Texts(); }
};

TEST(FrameTest, DesignSizeAtStartPlacesEverything)
{
    const Frame f(0, 0.3);
    // The path is the single leg up from the bottom face to the pulse.
    EXPECT_EQ(f.InPen(canvas::clBlue), (std::vector<std::string>{"MoveTo(90,262)", "LineTo(90,255)"}));

    const std::vector<std::string> texts = f.OfKind(Kind::TextOut);
    // Recording canvas: 8 px per character, so centred texts are exact.
    const std::vector<std::string> expected = {
        "TextOut(50,20,Bewegte Uhr)",
        "TextOut(50,302,Ruhende Uhr)",
        "TextOut(440,302,Beobachtete Zeit)",
        "TextOut(344,392,0)", // resting dial reading: hub x 348, y 342 + 50
        "TextOut(656,392,0)", // moving dial reading: hub x 660
        "TextOut(324,494,ruhend)",
        "TextOut(636,494,bewegt)",
        "TextOut(464,534,Dilatation)",
        "TextOut(484,559,1,048)",
        "TextOut(834,448,Zeitdifferenz)",
        "TextOut(870,473,0,00)",
    };
    EXPECT_EQ(texts, expected);

    // Moving clock straight above the resting one; the dials' rims.
    EXPECT_THAT(f.Ops(), IsSupersetOf({
        "Rectangle(50,50,130,70)",
        "Rectangle(50,262,130,282)",
        "Rectangle(50,332,130,352)",
        "Rectangle(50,544,130,564)",
        "Ellipse(232,342,465,575)",
        "Ellipse(544,342,777,575)",
    }));
}

TEST(FrameTest, EnglishCaptionsTakeTheGermanPlaces)
{
    const ScopedLanguage english("en");
    const Frame f(0, 0.3, kDesignW, kDesignH, ".");
    EXPECT_EQ(f.OfKind(Kind::TextOut), (std::vector<std::string>{
                                           "TextOut(50,20,Moving clock)",
                                           "TextOut(50,302,Clock at rest)",
                                           "TextOut(452,302,Observed time)",
                                           "TextOut(344,392,0)",
                                           "TextOut(656,392,0)",
                                           "TextOut(320,494,at rest)",
                                           "TextOut(636,494,moving)",
                                           "TextOut(472,534,Dilation)",
                                           "TextOut(484,559,1.048)",
                                           "TextOut(826,448,Time difference)",
                                           "TextOut(870,473,0.00)",
                                       }));
}

TEST(FrameTest, DesignSizeAfterTwoAndAHalfSeconds)
{
    const Frame f(2500, 0.3);
    EXPECT_EQ(f.InPen(canvas::clBlue),
              (std::vector<std::string>{"MoveTo(90,262)", "LineTo(147,70)", "LineTo(203,262)", "LineTo(225,187)"}));
    // Both pulses: resting first (n = 2, f = 0.5 -> y = 438), then the moving one.
    EXPECT_EQ(f.OfKind(Kind::Draw), (std::vector<std::string>{"Draw(82,438)", "Draw(217,177)"}));
    EXPECT_THAT(f.Ops(), IsSupersetOf({
        "Rectangle(185,50,265,70)",
        "TextOut(336,392,125)",
        "TextOut(648,392,119)",
        "TextOut(870,473,5,76)",
    }));
}

TEST(FrameTest, ArrowsFollowTheMovingClock)
{
    const Frame f(2500, 0.3);
    std::vector<std::string> grey;
    for (const auto& op : f.canvas.Ops())
        if (op.pen == canvas::clGray && op.kind == Kind::MoveTo)
            grey.push_back(op.Text());
    // xa = round(135 + 105) = 240.
    EXPECT_EQ(grey, (std::vector<std::string>{"MoveTo(240,70)", "MoveTo(240,262)", "MoveTo(105,544)", "MoveTo(105,352)"}));
}

TEST(FrameTest, TextsAreBlackOnAClearBrushInTheSceneFont)
{
    const Frame f(2500, 0.3);
    for (const auto& op : f.canvas.Ops()) {
        if (op.kind != Kind::TextOut)
            continue;
        EXPECT_EQ(op.brushStyle, canvas::BrushStyle::Clear) << op.Text();
        EXPECT_EQ(op.fontName, "Verdana");
        EXPECT_EQ(op.fontSize, 14);
    }
}

// Each figure tells the canvas what it is, and only it: the layout's checker
// knows the figures by that.
TEST(FrameTest, EveryFigureSaysWhatItIs)
{
    for (const auto& [width, height, moving] :
         {std::tuple{kDesignW, kDesignH, false}, std::tuple{768, 1000, false}, std::tuple{kDesignW, kDesignH, true},
          std::tuple{390, 844, true}}) {
        const Frame f(2500, 0.3, width, height, ",", moving);
        const auto count = [&](int figure, Kind kind) {
            return std::count_if(f.canvas.Ops().begin(), f.canvas.Ops().end(),
                                 [&](const auto& op) { return op.figure == figure && op.kind == kind; });
        };
        const std::string where =
            std::to_string(width) + " x " + std::to_string(height) + (moving ? " seen from the moving clock" : "");
        // The letters are drawn only while the clocks are named.
        const int letters = moving ? 2 : 0;
        const auto drawn = [&](int c) {
            const auto caption = static_cast<scene::Caption>(c);
            const bool letter = caption == scene::Caption::MovingLetter || caption == scene::Caption::RestingLetter;
            return letter ? letters / 2 : 1;
        };
        EXPECT_EQ(count(scene::kMirror, Kind::Rectangle), 4) << where;
        EXPECT_EQ(count(scene::kDial, Kind::Ellipse), 2) << where;
        EXPECT_EQ(count(scene::kHub, Kind::Ellipse), 2) << where;
        EXPECT_EQ(count(scene::kNumber, Kind::TextOut), 4) << where; // two readings, the factor, the difference
        for (int c = 0; c < static_cast<int>(scene::kCaptionCount); ++c)
            EXPECT_EQ(count(scene::FigureOf(static_cast<scene::Caption>(c)), Kind::TextOut), drawn(c))
                << where << " caption " << c;
        const auto tagged = std::count_if(f.canvas.Ops().begin(), f.canvas.Ops().end(),
                                          [](const auto& op) { return op.figure != scene::kNoFigure; });
        EXPECT_EQ(tagged, 4 + 2 + 2 + 4 + static_cast<int>(scene::kCaptionCount) - 2 + letters)
            << where << ": no other operation has a figure";
    }
    // The captions' words are where their figure says.
    const Frame f(0, 0.3);
    const scene::Captions words = core::text::PictureCaptions();
    for (const auto& op : f.canvas.Ops()) {
        if (const auto caption = scene::CaptionOf(op.figure)) {
            EXPECT_EQ(op.text, scene::TextOf(words, *caption));
        }
    }
}

TEST(FrameTest, RestingSpeedDrawsNoPath)
{
    const Frame f(5000, 0.0, kDesignW, kDesignH, ".");
    EXPECT_TRUE(f.InPen(canvas::clBlue).empty());
    EXPECT_THAT(f.Ops(), IsSupersetOf({
        "Rectangle(50,50,130,70)",
        "TextOut(336,392,250)",
        "TextOut(648,392,250)",
        "TextOut(500,559,1)",
        "TextOut(870,473,0.00)",
    }));
}

TEST(FrameTest, RestartFrameIsStillDrawnFromTheOldStart)
{
    // At v = 0.3 the drift passes W = 1008 after about 18.667 s.
    const Frame before(18600, 0.3);
    EXPECT_FALSE(before.state.RestartNeeded);
    const Frame restart(18700, 0.3);
    EXPECT_TRUE(restart.state.RestartNeeded);
    // round(1009.8 + 50): the clock is drawn beyond the right edge, as is.
    EXPECT_THAT(restart.Ops(), IsSupersetOf({
        "Rectangle(1060,50,1140,70)",
        "TextOut(336,392,935)",
    }));
}

TEST(FrameTest, SpeedAtOrBeyondLightStopsTheMovingClock)
{
    for (double v : {1.0, -1.0, 5.0}) {
        const Frame f(2500, v);
        // The moving dial stands still; "∞" is one code point, 8 px.
        EXPECT_THAT(f.Ops(), IsSupersetOf({"Rectangle(50,50,130,70)", "TextOut(656,392,0)", "TextOut(500,559,∞)",
                                           "TextOut(862,473,125,00)"}))
            << "v = " << v;
    }
}

TEST(FrameTest, NegativeSpeedMovesTheClockLeftWithoutPath)
{
    const Frame f(2500, -0.3);
    EXPECT_TRUE(f.InPen(canvas::clBlue).empty());
    // D = -0.3 * 180 * 2.5 = -135.
    EXPECT_THAT(f.Ops(), Contains("Rectangle(-85,50,-5,70)"));
    EXPECT_FALSE(f.state.RestartNeeded);
}

TEST(FrameTest, MaximizedFullHdLaysOutForTheNewSize)
{
    const Frame f(0, 0.3, 1920, 989);
    // s = 419, hw = 960; 1.5 s + 100 = 728.5 rounds to the even 728.
    EXPECT_THAT(f.Ops(), IsSupersetOf({
        "Rectangle(50,519,130,539)",
        "Ellipse(501,529,921,949)",
        "Ellipse(1000,529,1420,949)",
        "TextOut(1477,728,Zeitdifferenz)",
    }));
}

TEST(FrameTest, DegenerateSizesStillCompose)
{
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {100, 100}, {50, 255}}) {
        const Frame f(123456, 0.9, w, h);
        EXPECT_FALSE(f.canvas.Ops().empty()) << w << "x" << h;
    }
}

} // namespace

namespace {

using testsupport::Segment;

struct SegmentLess {
    bool operator()(const Segment& a, const Segment& b) const
    {
        return std::tie(a.first.x, a.first.y, a.second.x, a.second.y) <
               std::tie(b.first.x, b.first.y, b.second.x, b.second.y);
    }
};

using SegmentSet = std::set<Segment, SegmentLess>;

// A path as the set of its legs, whatever their order and repeats.
SegmentSet Legs(const std::vector<Segment>& path) { return {path.begin(), path.end()}; }

TEST(FrameTest, SlowPathDrawsExactlyTheLegsOfTheNaiveZigzag)
{
    // 0.18 px per crossing: runs of five or six legs share a column.
    for (int ms : {99'500, 100'000, 1'234'567}) {
        const Frame f(ms, 0.001);
        EXPECT_EQ(Legs(testsupport::DrawnPath(f.canvas)), Legs(testsupport::EveryLeg(f.state))) << ms;
    }
}

TEST(FrameTest, PathWorkStaysBoundedInALowWindowAfterDays)
{
    // H = 255 in a wide box: zero light span, no drift, no restart; after ~24 days the
    // moving pulse has crossed about a million times in one column.
    const Frame f(2'000'000'000, 0.9, 700, 255);
    ASSERT_GT(f.state.MovingCrossings, 800'000);
    EXPECT_EQ(Legs(testsupport::DrawnPath(f.canvas)), Legs(testsupport::EveryLeg(f.state)));
    EXPECT_LT(f.canvas.Ops().size(), 1000u);
}

} // namespace
