// Light is equally fast in both clocks. Measured on the picture as a
// physicist would, from the positions the frame draws things at: the resting
// pulse crosses L pixels a second, and so does the moving pulse along its
// slanted path, while the moving clock itself covers v * L pixels a second.
#include "Frame.h"
#include "LightPulse.h"
#include "RecordingCanvas.h"
#include "SceneModel.h"

#include "Texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace canvas {
// So that a differing path prints as (x, y) points.
static void PrintTo(Point p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
} // namespace canvas

namespace {

using canvas::Point;
using canvas::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// Where a frame put the things one can measure.
struct Looks {
    Point restingPulse;      // top-left of the pulse pictures
    Point movingPulse;
    int clockLeft = 0;       // left edge of the moving clock's upper mirror
    std::vector<Point> path; // the blue zigzag's points, the pulse's last
};

Looks Look(const scene::SceneState& st)
{
    RecordingCanvas rec;
    scene::ComposeFrame(rec, st, scene::LightPulse(), core::text::PictureCaptions(), ",");
    Looks out;
    std::vector<Point> pulses;
    bool clockSeen = false;
    for (const auto& op : rec.Ops()) {
        if (op.kind == Kind::Draw)
            pulses.push_back({op.args[0], op.args[1]});
        if (op.kind == Kind::Rectangle && op.args[1] == 50 && !clockSeen) {
            out.clockLeft = op.args[0];
            clockSeen = true;
        }
        if (op.pen == canvas::clBlue && (op.kind == Kind::MoveTo || op.kind == Kind::LineTo))
            out.path.push_back({op.args[0], op.args[1]});
    }
    if (pulses.size() == 2) {
        out.restingPulse = pulses[0];
        out.movingPulse = pulses[1];
    }
    return out;
}

double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Compares two frames of the same crossing of both pulses; returns what a
// careful observer would object to, one finding a line (empty: none).
std::string Violations(const scene::SceneState& a, const scene::SceneState& b)
{
    const Looks first = Look(a);
    const Looks second = Look(b);
    const double seconds = (b.ElapsedMs - a.ElapsedMs) / 1000.0;
    const double light = a.LightSpan * seconds;
    std::ostringstream out;
    auto check = [&](const char* what, double measured, double expected, double tolerance) {
        if (!(std::fabs(measured - expected) <= tolerance))
            out << what << ": " << measured << " px, expected " << expected << " +- " << tolerance << "\n";
    };
    // Every drawn position is rounded to whole pixels: half a pixel each.
    if (a.RestCrossings == b.RestCrossings) // else it turned at a mirror in between
        check("resting pulse's way", Distance(first.restingPulse, second.restingPulse), light, 1.0);
    check("moving pulse's way", Distance(first.movingPulse, second.movingPulse), light, 1.5);
    check("moving clock's way", second.clockLeft - first.clockLeft, a.Speed * light, 1.0);

    // The completed legs of the later frame, each the clock's way during
    // one crossing of its pulse (1 / r seconds).
    const double leg = a.Speed * a.LightSpan / a.TimeFactor;
    for (std::size_t i = 1; i + 1 < second.path.size(); ++i)
        check("leg width", second.path[i].x - second.path[i - 1].x, leg, 1.0);
    // The path ends at the moving pulse (15 px wide, its centre 7 px in).
    if (!second.path.empty())
        check("path's end against the pulse", second.path.back().x, second.movingPulse.x + 7, 1.5);
    return out.str();
}

scene::SceneState At(double seconds, double v, int w, int h)
{
    const auto ms = static_cast<std::uint32_t>(std::llround(seconds * 1000));
    return scene::EvaluateScene(500, 500 + ms, v, w, h);
}

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{1008, 615}, {1920, 989}, {800, 500}, {3840, 2069}};

std::vector<double> Speeds()
{
    std::vector<double> speeds;
    for (int i = 1; i <= 18; ++i)
        speeds.push_back(i * 0.05);
    speeds.push_back(0.123); // typed, off the field's steps
    speeds.push_back(0.95);  // typed, beyond the field's maximum
    return speeds;
}

TEST(LightSpeed, EqualInBothClocksAtEverySpeedTimeAndSize)
{
    int compared = 0;
    for (const double v : Speeds()) {
        const double r = std::sqrt(1 - v * v);
        for (const Size size : kSizes) {
            // Early and late in the first three crossings of the moving
            // pulse, as long as the clock is still in the picture.
            for (int crossing = 0; crossing < 3; ++crossing) {
                const double from = (crossing + 0.1) / r;
                const double to = (crossing + 0.9) / r;
                const scene::SceneState a = At(from, v, size.w, size.h);
                const scene::SceneState b = At(to, v, size.w, size.h);
                if (b.RestartNeeded)
                    continue; // the clock has left the picture
                EXPECT_EQ(Violations(a, b), "")
                    << "v = " << v << ", " << size.w << " x " << size.h << ", from " << from << " s to " << to << " s";
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 100) << "too few frame pairs within one crossing";
}

TEST(LightSpeed, TheOldDriftIsCaught)
{
    // A clock moving v * L per crossing of its own pulse, i.e. at v * r:
    // the measurement must object (light would crawl in the moving clock).
    const double v = 0.9;
    scene::SceneState a = At(0.2, v, 1008, 615);
    scene::SceneState b = At(2.0, v, 1008, 615);
    for (scene::SceneState* s : {&a, &b})
        s->Drift = v * s->LightSpan * s->TimeFactor * s->RestSeconds;
    const std::string found = Violations(a, b);
    EXPECT_NE(found.find("moving pulse's way"), std::string::npos) << found;
    EXPECT_NE(found.find("moving clock's way"), std::string::npos) << found;
}

// The worked frame at 0.3 c after 2.5 s on the design size: the clock has
// moved 54 px a second (D = 135), each leg is 54 / r = 56.6 px wide.
TEST(LightSpeed, WorkedFrameAtPointThreeAfterTwoAndAHalfSeconds)
{
    const scene::SceneState st = At(2.5, 0.3, 1008, 615);
    EXPECT_DOUBLE_EQ(st.Drift, 135);
    const Looks looks = Look(st);
    EXPECT_EQ(looks.path, (std::vector<Point>{{90, 262}, {147, 70}, {203, 262}, {225, 187}}));
    EXPECT_EQ(looks.clockLeft, 185);
}

} // namespace
