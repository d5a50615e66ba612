// Seen from the moving clock: the same scene with the clocks' roles
// exchanged. The upper row's motion is the mirror image of the resting
// observer's (x -> W - x), the dials and numbers read the same, the scene
// restarts at the same moment, and the clocks carry their letters.
#include "BoxLayout.h"
#include "CompositionCheck.h"
#include "Figures.h"
#include "FontService.h"
#include "Frame.h"
#include "Image.h"
#include "PathModel.h"
#include "RecordingCanvas.h"
#include "SceneModel.h"
#include "ScopedLanguage.h"

#include "Texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using canvas::RecordingCanvas;
using Kind = RecordingCanvas::Kind;
using testing::ElementsAreArray;
using testing::IsEmpty;

struct Case {
    double v;
    int ms;
    int width;
    int height;
};

std::string Describe(const Case& c)
{
    std::ostringstream out;
    out << "v " << c.v << ", t " << c.ms << " ms, " << c.width << " x " << c.height;
    return out.str();
}

// Speeds, times (at the start, mid-way, just before and after the clock
// leaves) and sizes: the design, a maximized window, stacked dials, odd
// widths, low windows.
const Case kCases[] = {
    {0.3, 0, 1008, 615},     {0.3, 2500, 1008, 615},  {0.9, 3700, 1008, 615},  {0.3, 18600, 1008, 615},
    {0.3, 18700, 1008, 615}, {0.9, 6300, 1008, 615},  {0.6, 4321, 1920, 953},  {0.85, 1234, 768, 1000},
    {0.45, 2001, 1009, 616}, {0.05, 61000, 333, 420}, {0, 5000, 1008, 615},    {0.0004, 9000, 1008, 615},
    // A low window: the span is negative and the path runs off the other way for days.
    {0.3, 90000000, 1008, 200}, {0.7, 5000, 1008, 255},
};

scene::SceneState State(const Case& c, bool moving)
{
    return scene::EvaluateScene(7, 7 + static_cast<std::uint32_t>(c.ms), c.v, c.width, c.height, moving);
}

TEST(MovingFrameModel, BothFramesReadTheSameNumbersAndRestartTogether)
{
    for (const Case& c : kCases) {
        const scene::SceneState rest = State(c, false);
        const scene::SceneState moving = State(c, true);
        SCOPED_TRACE(Describe(c));
        EXPECT_FALSE(rest.MovingFrame);
        EXPECT_TRUE(moving.MovingFrame);
        EXPECT_EQ(moving.RestDial, rest.RestDial);
        EXPECT_EQ(moving.MovingDial, rest.MovingDial);
        EXPECT_EQ(moving.Dilatation, rest.Dilatation);
        EXPECT_EQ(moving.TimeDifference, rest.TimeDifference);
        EXPECT_EQ(moving.MovingCrossings, rest.MovingCrossings);
        EXPECT_EQ(moving.RestCrossings, rest.RestCrossings);
        EXPECT_EQ(moving.RestartNeeded, rest.RestartNeeded);
        // The moving clock is the mirror image: x -> W - x - clock width.
        EXPECT_EQ(scene::MovingClockLeft(moving), c.width - scene::MovingClockLeft(rest) - rest.ClockWidth);
        EXPECT_EQ(scene::MovingClockLeft(rest), scene::Round(rest.Drift + 50));
    }
}

// The restart comes when the mirrored clock has left the picture at the left
// edge, at the same frame as the resting observer's leaves at the right.
TEST(MovingFrameModel, TheRestartComesWhenTheClockHasLeftAtTheLeftEdge)
{
    for (const double v : {0.3, 0.9, 0.05}) {
        int first = -1;
        for (int ms = 0; ms < 200000 && first < 0; ms += 20)
            if (State({v, ms, 1008, 615}, true).RestartNeeded)
                first = ms;
        ASSERT_GE(first, 0) << v;
        const scene::SceneState at = State({v, first, 1008, 615}, true);
        const scene::SceneState before = State({v, first - 20, 1008, 615}, true);
        EXPECT_LE(scene::MovingClockLeft(at) + at.ClockWidth, 0) << v << " at " << first << " ms";
        EXPECT_FALSE(before.RestartNeeded) << v;
        EXPECT_TRUE(State({v, first, 1008, 615}, false).RestartNeeded) << v;
        EXPECT_FALSE(State({v, first - 20, 1008, 615}, false).RestartNeeded) << v;
    }
    // At 0.3 c after 18.667 s, at 0.9 c after 6.222 s, as in the resting frame.
    EXPECT_TRUE(State({0.3, 18680, 1008, 615}, true).RestartNeeded);
    EXPECT_FALSE(State({0.3, 18660, 1008, 615}, true).RestartNeeded);
    EXPECT_TRUE(State({0.9, 6240, 1008, 615}, true).RestartNeeded);
    EXPECT_FALSE(State({0.9, 6220, 1008, 615}, true).RestartNeeded);
}

struct Recorded {
    scene::SceneState state;
    RecordingCanvas canvas;
    canvas::Image pulse{15, 15};

    Recorded(const Case& c, bool moving) : state(State(c, moving))
    {
        scene::ComposeFrame(canvas, state, pulse, core::text::PictureCaptions(moving, moving), ",");
    }

    std::vector<RecordingCanvas::Op> Of(Kind kind, int figure = -1) const
    {
        std::vector<RecordingCanvas::Op> out;
        for (const auto& op : canvas.Ops())
            if (op.kind == kind && (figure < 0 || op.figure == figure))
                out.push_back(op);
        return out;
    }
};

std::vector<std::string> Texts(const std::vector<RecordingCanvas::Op>& ops)
{
    std::vector<std::string> out;
    for (const auto& op : ops)
        out.push_back(op.Text());
    return out;
}

// Mirrors x (a point) in a picture W wide.
canvas::Point Mirrored(canvas::Point p, int width) { return {width - p.x, p.y}; }

TEST(MovingFrameComposition, TheUpperRowIsTheMirrorImageAndTheRestStays)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(Describe(c));
        const Recorded rest(c, false);
        const Recorded moving(c, true);
        const int w = c.width;

        // Mirrors: the resting clock's first, in place; the moving clock's
        // mirrored, x -> W - x - 80.
        const auto restMirrors = rest.Of(Kind::Rectangle, scene::kMirror);
        const auto movingMirrors = moving.Of(Kind::Rectangle, scene::kMirror);
        ASSERT_EQ(restMirrors.size(), 4u);
        ASSERT_EQ(movingMirrors.size(), 4u);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(movingMirrors[i].Text(), restMirrors[i].Text());
        for (std::size_t i = 2; i < 4; ++i) {
            EXPECT_EQ(movingMirrors[i].args[0], w - restMirrors[i].args[2]);
            EXPECT_EQ(movingMirrors[i].args[2], w - restMirrors[i].args[0]);
            EXPECT_EQ(movingMirrors[i].args[1], restMirrors[i].args[1]);
            EXPECT_EQ(movingMirrors[i].args[3], restMirrors[i].args[3]);
        }
        const int left = movingMirrors[2].args[0];

        // The pulses: the resting one in place, the moving one in its clock.
        const auto restPulses = rest.Of(Kind::Draw);
        const auto movingPulses = moving.Of(Kind::Draw);
        ASSERT_EQ(movingPulses.size(), 2u);
        EXPECT_EQ(movingPulses[0].Text(), restPulses[0].Text());
        // The resting clock stands at x = 50: its pulse's offset is every clock's.
        const int pulseOffset = restPulses[0].args[0] - 50;
        EXPECT_EQ(movingPulses[1].args[0], left + pulseOffset);
        EXPECT_EQ(movingPulses[1].args[1], restPulses[1].args[1]);

        // The path: every point mirrored, x -> W - x, from the right edge to
        // the left, ending at the moving pulse.
        const auto restPath = testsupport::DrawnPath(rest.canvas);
        const auto movingPath = testsupport::DrawnPath(moving.canvas);
        ASSERT_EQ(movingPath.size(), restPath.size());
        for (std::size_t i = 0; i < restPath.size(); ++i) {
            EXPECT_EQ(movingPath[i].first, Mirrored(restPath[i].first, w)) << "leg " << i;
            EXPECT_EQ(movingPath[i].second, Mirrored(restPath[i].second, w)) << "leg " << i;
        }
        if (!movingPath.empty()) {
            EXPECT_EQ(movingPath.back().second.x, left + pulseOffset + 8); // the clock's middle
        }

        // The arrows keep their offset from each clock's left edge.
        const auto grey = [](const Recorded& r) {
            std::vector<int> xs;
            for (const auto& op : r.Of(Kind::LineTo))
                if (op.pen == canvas::clGray)
                    xs.push_back(op.args[0]);
            return xs;
        };
        const std::vector<int> arrows = grey(moving);
        ASSERT_EQ(arrows.size(), 4u);
        EXPECT_EQ(arrows[0], left + arrows[2] - 50);
        EXPECT_EQ(arrows[1], left + arrows[2] - 50);
        EXPECT_EQ(arrows[2], grey(rest)[2]);

        // The dials, the factor and the difference read the same, in the same places.
        EXPECT_EQ(Texts(moving.Of(Kind::TextOut, scene::kNumber)), Texts(rest.Of(Kind::TextOut, scene::kNumber)));
        EXPECT_EQ(Texts(moving.Of(Kind::Ellipse)), Texts(rest.Of(Kind::Ellipse)));
        EXPECT_EQ(Texts(moving.Of(Kind::Polygon)).size(), Texts(rest.Of(Kind::Polygon)).size());
    }
}

TEST(MovingFrameComposition, TheClocksCarryTheirLettersAndTheCaptionsSayWhich)
{
    const Case c{0.3, 2500, 1008, 615};
    const std::string_view upperCaption = core::text::kMovingClock;
    const auto caption = [](const Recorded& r, scene::Caption which) {
        const auto ops = r.Of(Kind::TextOut, scene::FigureOf(which));
        return ops.empty() ? std::string("none") : ops.front().Text();
    };
    // Off: no letters, the Part's captions.
    const Recorded off(c, false);
    EXPECT_EQ(caption(off, scene::Caption::MovingClock), "TextOut(50,20," + std::string(upperCaption) + ")");
    EXPECT_EQ(caption(off, scene::Caption::MovingLetter), "none");
    EXPECT_EQ(caption(off, scene::Caption::RestingLetter), "none");

    // Seen from the moving clock: B moves in the upper row, A rests below;
    // each letter is centred 21 px into its clock, halfway down it.
    const Recorded on(c, true);
    const int s = on.state.ClockHeight;
    const int left = scene::MovingClockLeft(on.state);
    EXPECT_EQ(caption(on, scene::Caption::MovingClock), "TextOut(50,20,Bewegte Uhr B)");
    EXPECT_EQ(caption(on, scene::Caption::RestingClock), "TextOut(50," + std::to_string(s + 70) + ",Ruhende Uhr A)");
    EXPECT_EQ(caption(on, scene::Caption::MovingLetter),
              "TextOut(" + std::to_string(left + 21 - 4) + "," + std::to_string(50 + s / 2 - 12) + ",B)");
    EXPECT_EQ(caption(on, scene::Caption::RestingLetter),
              "TextOut(67," + std::to_string(s + 100 + s / 2 - 12) + ",A)");

    // Named in the resting observer's picture, A moves and B rests.
    const scene::Captions named = core::text::PictureCaptions(false, true);
    EXPECT_EQ(named.movingClock, "Bewegte Uhr A");
    EXPECT_EQ(named.restingClock, "Ruhende Uhr B");
    EXPECT_EQ(named.movingLetter, "A");
    EXPECT_EQ(named.restingLetter, "B");
    // And without the names the words are the Part's.
    EXPECT_EQ(core::text::PictureCaptions(false, false), core::text::PictureCaptions());

    const ScopedLanguage english("en");
    const scene::Captions words = core::text::PictureCaptions(true, true);
    EXPECT_EQ(words.movingClock, "Moving clock B");
    EXPECT_EQ(words.restingClock, "Clock A at rest");
    EXPECT_EQ(words.movingLetter, "B");
    EXPECT_EQ(words.restingLetter, "A");
}

// Seen from the moving clock, in every language and every composition the
// program places the scene in, every frame of the way across keeps its
// composition: the letters inside their clocks, no text over another.
class MovingFrameLanguage : public testing::TestWithParam<std::string> {};

TEST_P(MovingFrameLanguage, EveryCompositionKeepsItsPlaces)
{
    const ScopedLanguage language(GetParam());
    ASSERT_EQ(core::text::PictureCaptions(true, true).movingLetter == "B", GetParam() != "pseudo");
    canvas::FontService fonts;
    struct Box {
        int width, height;
        double scale;
        const char* what;
    };
    const Box boxes[] = {
        {1008, 615, 1.0, "the design size"},    {1920, 953, 1.0, "maximized"},
        {2016, 1230, 2.0, "double density"},    {1008, 615, 1.5, "zoomed to 150 %"},
        {1920, 1080, 1.0, "presentation"},      {1024, 768, 1.0, "presentation on 4:3"},
        {768, 1000, 1.0, "stacked dials"},      {390, 844, 1.0, "a phone"},
        {844, 390, 1.0, "a phone in landscape"}, {360, 520, 1.0, "a small phone"},
    };
    int checked = 0;
    for (const bool moving : {true, false}) {
        const scene::Captions words = core::text::PictureCaptions(moving, true);
        scene::BoxLayout layout(&fonts, 96);
        layout.SetCaptions(words);
        for (const Box& box : boxes) {
            const scene::Placement p = layout.Place(box.width, box.height, box.scale);
            for (const double v : {0.3, 0.9}) {
                for (int ms = 0; ms < 20000; ms += 370) {
                    const scene::SceneState st =
                        scene::EvaluateScene(0, static_cast<std::uint32_t>(ms), v, p.width, p.height, moving);
                    if (st.RestartNeeded)
                        break;
                    const scene::Composition c = scene::ReadComposition(st, words, p.sizes, &fonts, 96);
                    ASSERT_EQ(c.texts.size(), scene::kCaptionCount + 4); // the captions, letters and numbers
                    ++checked;
                    ASSERT_THAT(scene::CompositionFaults(c, p.width, p.height), IsEmpty())
                        << box.what << " (" << box.width << " x " << box.height << " at " << box.scale << "), v " << v
                        << ", t " << ms << " ms" << (moving ? ", seen from the moving clock" : ", named");
                }
            }
        }
    }
    // Every box, both speeds, across the picture.
    EXPECT_GT(checked, 2 * 10 * 2 * 15);
}

INSTANTIATE_TEST_SUITE_P(Languages, MovingFrameLanguage, testing::Values("de", "en", "pseudo"));

// The check knows the letters: one out of its room in the clock is a fault.
TEST(MovingFrameComposition, ALetterOutOfItsRoomIsCaught)
{
    canvas::FontService fonts;
    const scene::Captions words = core::text::PictureCaptions(true, true);
    const scene::SceneState st = scene::EvaluateScene(0, 2500, 0.3, 1008, 615, true);
    scene::Composition c = scene::ReadComposition(st, words, {}, &fonts, 96);
    ASSERT_THAT(scene::CompositionFaults(c, 1008, 615), IsEmpty());
    std::size_t letter = 0;
    while (letter < c.texts.size() && c.textFigures[letter] != scene::FigureOf(scene::Caption::RestingLetter))
        ++letter;
    ASSERT_LT(letter, c.texts.size());
    c.texts[letter].left += 12; // onto the pulse's column
    c.texts[letter].right += 12;
    EXPECT_THAT(scene::CompositionFaults(c, 1008, 615), testing::Contains(testing::HasSubstr("leaves its room")));
}

} // namespace
