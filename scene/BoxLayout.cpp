#include "BoxLayout.h"

#include "CompositionCheck.h"
#include "Figures.h"
#include "Rounding.h"
#include "SceneModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace scene {

namespace {

// Lower layouts cannot hold the clocks and dials at all.
constexpr int kLeastHeight = 150;
// Captions are set no smaller than this: a smaller caption is no longer
// read from the back of a classroom, and the scene is placed otherwise.
constexpr int kLeastCaptionPoints = 10;

// A frame whose texts are as wide as they get in use: four digit readings
// (rest time below 200 s), a four digit difference, the moving clock at its start.
SceneState WideFrame(int width, int height)
{
    SceneState state = EvaluateScene(0, 0, 0.0, width, height);
    state.RestDial = 888.8;
    state.MovingDial = 888.8;
    state.Dilatation = 8.888;
    state.TimeDifference = 8888.888;
    return state;
}

// The captions the faults concern, each once.
std::array<bool, kCaptionCount> CaptionsInFault(const Composition& c, const std::vector<CompositionFault>& faults)
{
    std::array<bool, kCaptionCount> inFault{};
    for (const CompositionFault& fault : faults)
        for (const int text : {fault.text, fault.otherText})
            if (text >= 0)
                if (const auto caption = CaptionOf(c.textFigures[static_cast<std::size_t>(text)]))
                    inFault[static_cast<std::size_t>(*caption)] = true;
    return inFault;
}

// One point off each caption in fault that may still shrink; false when none may.
bool ShrinkCaptions(CaptionSizes& sizes, const std::array<bool, kCaptionCount>& inFault)
{
    bool shrunk = false;
    for (std::size_t i = 0; i < kCaptionCount; ++i)
        if (inFault[i] && sizes.points[i] > kLeastCaptionPoints) {
            --sizes.points[i];
            shrunk = true;
        }
    return shrunk;
}

// The width of a picture `height` high in the shape of a box of device
// pixels, at least 1 and at most 16 designs wide.
int WidthInShape(int deviceWidth, int deviceHeight, int height)
{
    const double shape = std::floor(static_cast<double>(deviceWidth) * height / deviceHeight);
    return static_cast<int>(std::clamp(shape, 1.0, 16.0 * kDesignWidth));
}

// A picture is drawn no smaller than this for larger clocks: the scene's
// 19 pixel text stays 12 pixels high.
constexpr double kLegibleScale = 12.0 / 19.0;

// The frame the zigzag is judged on: 0.3 c, three seconds in.
constexpr double kZigzagSpeed = 0.3;
constexpr std::uint32_t kZigzagMs = 3000;

} // namespace

double PathBesideClock(const SceneState& st)
{
    if (!st.PathShown || !(st.TimeFactor > 0))
        return 0;
    // The points as the frame draws them: from the clock's centre line at
    // y = s + 30, one leg per crossing between y = 70 and y = s + 30, then
    // to the pulse.
    const double s = st.ClockHeight;
    const double step = st.Speed * st.LightSpan / st.TimeFactor;
    const double clockLeft = Round(st.Drift + 50);
    const int crossings = std::clamp(st.MovingCrossings, 0, 64); // beyond, the path has long left the picture
    double length = 0;
    const double start = 50 + st.ClockWidth / 2;
    double x = start;
    double y = s + 30;
    for (int h = 1; h <= crossings + 1 && x < clockLeft; ++h) {
        double nextX = Round(step * h + start);
        double nextY = h % 2 != 0 ? 70 : s + 30;
        if (h == crossings + 1) {
            const double travel = (s - 55) * st.MovingFraction;
            nextX = Round(st.Drift + start);
            nextY = Round((crossings % 2 != 0 ? travel + 70 : (s + 15) - travel) + 8);
        }
        if (nextX > clockLeft) { // cut at the clock's edge
            nextY = y + (nextY - y) * (clockLeft - x) / (nextX - x);
            nextX = clockLeft;
        }
        length += std::hypot(nextX - x, nextY - y);
        x = nextX;
        y = nextY;
    }
    return length;
}

bool ShowsZigzag(int width, int height)
{
    const SceneState st = EvaluateScene(0, kZigzagMs, kZigzagSpeed, width, height);
    return PathBesideClock(st) >= st.ClockHeight;
}

double DrawnClockHeight(const Placement& placement)
{
    return DrawnClockHeight(EvaluateScene(0, 0, 0, placement.width, placement.height), placement);
}

double DrawnClockHeight(const SceneState& drawn, const Placement& placement)
{
    return drawn.ClockHeight * placement.scale;
}

int LayoutSize(int devicePixels, double scale)
{
    if (devicePixels <= 0)
        return 0;
    if (!(scale > 1.0))
        return devicePixels; // 1, and anything below it or NaN, counts as 1
    const double layout = std::floor(static_cast<double>(devicePixels) / scale + 1e-9);
    return layout < 1.0 ? 0 : static_cast<int>(layout);
}

BoxLayout::BoxLayout(canvas::FontService* fonts, int dpi) : fonts_(fonts), dpi_(dpi) {}

void BoxLayout::SetCaptions(const Captions& captions)
{
    if (captions == captions_)
        return;
    captions_ = captions;
    // Every answer so far was measured with the old words.
    wordsFitDesign_.reset();
    narrowest_.reset();
    judged_.reset();
    last_.reset();
}

bool BoxLayout::WordsFitDesign()
{
    if (!wordsFitDesign_) {
        const Composition c =
            ReadComposition(WideFrame(kDesignWidth, kDesignHeight), captions_, CaptionSizes{}, fonts_, dpi_);
        wordsFitDesign_ = FindCompositionFaults(c, kDesignWidth, kDesignHeight).empty();
    }
    return *wordsFitDesign_;
}

const BoxLayout::Judgement& BoxLayout::Judge(int width, int height, double drawnScale)
{
    if (judged_ && judged_->width == width && judged_->height == height && judged_->drawnScale == drawnScale)
        return judged_->judgement;
    const SceneState frame = WideFrame(width, height);
    const bool fitting = !WordsFitDesign();
    Judgement judgement;
    for (;;) {
        const Composition c = ReadComposition(frame, captions_, judgement.sizes, fonts_, dpi_);
        const std::vector<CompositionFault> faults = FindCompositionFaults(c, width, height, drawnScale);
        if (faults.empty() || !fitting || !ShrinkCaptions(judgement.sizes, CaptionsInFault(c, faults))) {
            for (const CompositionFault& fault : faults)
                judgement.faults.push_back(fault.what);
            if (!ShowsZigzag(width, height))
                judgement.faults.push_back("the moving clock hides its zigzag");
            judged_ = JudgedSize{width, height, drawnScale, std::move(judgement)};
            return judged_->judgement;
        }
    }
}

std::vector<std::string> BoxLayout::Faults(int width, int height, double drawnScale)
{
    return Judge(width, height, drawnScale).faults;
}

bool BoxLayout::Fits(int width, int height, double drawnScale)
{
    return width > 0 && height > 0 && Faults(width, height, drawnScale).empty();
}

int BoxLayout::NarrowestAtDesignHeight()
{
    if (narrowest_)
        return *narrowest_;
    // Wider never hurts: everything but the left captions and the resting
    // clock moves right with the centre, away from them and from each other.
    int fits = kDesignWidth;
    while (!Fits(fits, kDesignHeight)) {
        if (fits > 16 * kDesignWidth) {
            narrowest_ = 0;
            return 0;
        }
        fits *= 2;
    }
    int fails = 0;
    while (fits - fails > 1) {
        const int mid = fails + (fits - fails) / 2;
        (Fits(mid, kDesignHeight) ? fits : fails) = mid;
    }
    narrowest_ = fits;
    return fits;
}

// A landscape box a little too high for the clocks beside the dials (a 4:3
// or 5:4 screen, full) would stack the dials below the resting clock, with
// the clocks sized by what is left and far smaller. There the picture keeps
// them beside each other, at the most height the width holds and white
// below, wherever that draws the clocks larger and keeps the composition.
// Otherwise, and in portrait boxes, the box's own height.
int BoxLayout::HeightBeside(int width, int height)
{
    if (width < height)
        return height;
    const SceneState full = EvaluateScene(0, 0, 0, width, height);
    if (!full.Stacked || EvaluateScene(0, 0, 0, width, kLeastHeight).Stacked)
        return height;
    // Lower boxes stack less: the highest one beside is found by halving.
    int beside = kLeastHeight;
    int stacked = height;
    while (stacked - beside > 1) {
        const int mid = beside + (stacked - beside) / 2;
        (EvaluateScene(0, 0, 0, width, mid).Stacked ? stacked : beside) = mid;
    }
    if (EvaluateScene(0, 0, 0, width, beside).ClockHeight <= full.ClockHeight || !Fits(width, beside))
        return height;
    return beside;
}

// The least layout height, up to the design height, at which the scene
// keeps its composition in the box's shape: drawn into the box, its texts
// are then as large as they can be. 0 when no height up to the design's does.
int BoxLayout::LeastHeightInShape(int deviceWidth, int deviceHeight)
{
    const auto fitsAt = [&](int height) {
        // Drawn shrunk to the box's height (the width shrinks alike).
        return Fits(WidthInShape(deviceWidth, deviceHeight, height), height,
                    static_cast<double>(deviceHeight) / height);
    };
    if (!fitsAt(kDesignHeight))
        return 0;
    // Lower layouts keep the composition down to some height; below it the
    // dials grow too small for their texts.
    int fits = kDesignHeight;
    int fails = kLeastHeight;
    while (fits - fails > 1) {
        const int mid = fails + (fits - fails) / 2;
        (fitsAt(mid) ? fits : fails) = mid;
    }
    return fits;
}

// The least layout height, up to the design height, at which the wide
// composition (the dials beside the resting clock) fits the box's shape and
// shows the zigzag; 0 where none does. Higher layouts in a landscape shape
// stay wide.
int BoxLayout::LeastWideHeightInShape(int deviceWidth, int deviceHeight)
{
    const auto fitsAt = [&](int height) {
        const int width = WidthInShape(deviceWidth, deviceHeight, height);
        return !EvaluateScene(0, 0, 0, width, height).Stacked
               && Fits(width, height, static_cast<double>(deviceHeight) / height);
    };
    int fits = kDesignHeight;
    if (!fitsAt(fits))
        return 0;
    int fails = kLeastHeight;
    while (fits - fails > 1) {
        const int mid = fails + (fits - fails) / 2;
        (fitsAt(mid) ? fits : fails) = mid;
    }
    return fits;
}

std::optional<Placement> BoxLayout::LargerClocksWide(const Placement& p, int deviceWidth, int deviceHeight,
                                                     double scale)
{
    const SceneState placed = EvaluateScene(0, 0, 0, p.width, p.height);
    if (deviceWidth < deviceHeight || !placed.Stacked)
        return std::nullopt;
    const int h = LeastWideHeightInShape(deviceWidth, deviceHeight);
    if (h == 0)
        return std::nullopt;
    const int w = WidthInShape(deviceWidth, deviceHeight, h);
    const double shrunk = std::min({static_cast<double>(deviceHeight) / h, static_cast<double>(deviceWidth) / w,
                                    scale > 1.0 ? scale : 1.0});
    const SceneState wide = EvaluateScene(0, 0, 0, w, h);
    if (shrunk < kLegibleScale || wide.ClockHeight * shrunk <= placed.ClockHeight * p.scale)
        return std::nullopt;
    return Placement{BoxRule::Shrunk, w, h, shrunk, {}};
}

Placement BoxLayout::Place(int deviceWidth, int deviceHeight, double scale)
{
    if (last_ && last_->width == deviceWidth && last_->height == deviceHeight && last_->scale == scale)
        return last_->placement;
    const double k = scale > 1.0 ? scale : 1.0; // NaN too
    const int width = LayoutSize(deviceWidth, scale);
    const int height = LayoutSize(deviceHeight, scale);
    Placement p{BoxRule::AsDesigned, width, height, k, {}};
    const int beside = width > 0 && height > 0 ? HeightBeside(width, height) : height;
    if (beside != height) {
        p = {BoxRule::Beside, width, beside, k, {}};
    } else if (width > 0 && height > 0 && !Fits(width, height)) {
        int w = 0;
        int h = LeastHeightInShape(deviceWidth, deviceHeight);
        if (h > 0) {
            w = WidthInShape(deviceWidth, deviceHeight, h);
        } else {
            // A shape too narrow for any layout: the design height at the
            // narrowest width that fits it, white below it.
            h = kDesignHeight;
            w = std::max(WidthInShape(deviceWidth, deviceHeight, h), NarrowestAtDesignHeight());
        }
        // Past a shape 16 designs wide the picture keeps that width and
        // leaves the rest of the box white: the path's work grows with the
        // layout's width, not with the device pixels.
        // Never drawn larger than the box's own scale draws the scene.
        const double shrunk =
            std::min({static_cast<double>(deviceHeight) / h, static_cast<double>(deviceWidth) / w, k});
        p = {BoxRule::Shrunk, w, h, shrunk, {}};
    }
    // The clocks first: a landscape box whose picture stacks the dials
    // takes the wide composition shrunk where that draws them larger.
    if (p.width > 0 && p.height > 0)
        if (const std::optional<Placement> wide = LargerClocksWide(p, deviceWidth, deviceHeight, scale))
            p = *wide;
    if (p.width > 0 && p.height > 0 && !WordsFitDesign())
        p.sizes = Judge(p.width, p.height, std::min(p.scale, 1.0)).sizes;
    last_ = PlacedBox{deviceWidth, deviceHeight, scale, p};
    return p;
}

} // namespace scene
