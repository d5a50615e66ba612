#include "BoxLayout.h"

#include "Canvas.h"
#include "FontService.h"
#include "Frame.h"
#include "FrameHome.h"
#include "Image.h"
#include "RasterCanvas.h"
#include "SceneModel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <span>

namespace scene {

namespace {

// The ticks reach this far into a dial from its rim.
constexpr double kTickLength = 20;
// Texts and dials keep this far from the picture's edges: glyphs drawn
// small may reach a little beyond their advance box.
constexpr double kEdgeMargin = 8;
// Texts keep this far from a dial's hub, so the reading and the caption do
// not close in on it.
constexpr double kHubClearance = 4;
// Lower layouts cannot hold the clocks and dials at all.
constexpr int kLeastHeight = 150;

// A canvas that draws nothing and notes where the texts, dials and clocks of
// a frame lie. Text is measured as a raster canvas at scale 1 measures it.
class CompositionProbe final : public canvas::Canvas {
public:
    CompositionProbe(canvas::FontService* fonts, int dpi) : fonts_(fonts), measure_(nothing_, fonts, dpi, 1.0) {}

    Composition result;

protected:
    void DrawLine(canvas::Point, canvas::Point) override {}
    void DrawPolygon(std::span<const canvas::Point>) override {}
    void DrawPicture(int, int, const canvas::Image&) override {}

    // A clock's mirrors are its only aqua boxes, the upper one first.
    void DrawRectangle(int x1, int y1, int x2, int y2) override
    {
        if (GetBrushStyle() != canvas::BrushStyle::Solid || BrushColor() != canvas::clAqua)
            return;
        const LayoutBox box = Ordered(x1, y1, x2, y2);
        if (!upperMirror_) {
            upperMirror_ = box;
            return;
        }
        result.clocks.push_back({std::min(upperMirror_->left, box.left), upperMirror_->top,
                                 std::max(upperMirror_->right, box.right), box.bottom});
        upperMirror_.reset();
    }

    // A dial is the only figure outlined in green, its hub the only one filled lime.
    void DrawEllipse(int x1, int y1, int x2, int y2) override
    {
        if (PenColor() == canvas::clGreen)
            result.dials.push_back(Ordered(x1, y1, x2, y2));
        else if (GetBrushStyle() == canvas::BrushStyle::Solid && BrushColor() == canvas::clLime)
            result.hubs.push_back(Ordered(x1, y1, x2, y2));
    }

    void DrawText(int x, int y, std::string_view text) override
    {
        const int width = MeasureText(text);
        const canvas::FontMetrics metrics =
            fonts_ == nullptr ? canvas::FontMetrics{} : fonts_->Metrics(FontName(), measure_.FontEmPixels());
        result.texts.push_back({static_cast<double>(x), static_cast<double>(y), static_cast<double>(x) + width,
                                static_cast<double>(y) + metrics.ascent + metrics.descent});
        result.textNames.emplace_back(text);
    }

    int MeasureText(std::string_view text) override
    {
        measure_.SetFontName(FontName());
        measure_.SetFontSize(FontSize());
        return measure_.TextWidth(text);
    }

private:
    static LayoutBox Ordered(int x1, int y1, int x2, int y2)
    {
        return {static_cast<double>(std::min(x1, x2)), static_cast<double>(std::min(y1, y2)),
                static_cast<double>(std::max(x1, x2)), static_cast<double>(std::max(y1, y2))};
    }

    canvas::FontService* fonts_;
    canvas::Image nothing_;
    canvas::RasterCanvas measure_;
    std::optional<LayoutBox> upperMirror_;
};

struct Disc {
    double cx, cy, r;
};

// The ellipse box of a dial of diameter s spans s + 1 pixels; its centre is
// on whole pixels (s div 2 in), its radius s / 2.
Disc DiscOf(const LayoutBox& dial)
{
    const double s = dial.right - dial.left - 1;
    return {dial.left + std::floor(s / 2), dial.top + std::floor(s / 2), s / 2};
}

bool Overlap(const LayoutBox& a, const LayoutBox& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Overlap(const LayoutBox& box, const Disc& d)
{
    const double x = std::clamp(d.cx, box.left, box.right);
    const double y = std::clamp(d.cy, box.top, box.bottom);
    return (x - d.cx) * (x - d.cx) + (y - d.cy) * (y - d.cy) < d.r * d.r;
}

bool Within(const LayoutBox& box, const Disc& d, double r)
{
    for (double x : {box.left, box.right})
        for (double y : {box.top, box.bottom})
            if ((x - d.cx) * (x - d.cx) + (y - d.cy) * (y - d.cy) > r * r)
                return false;
    return true;
}

bool Inside(const LayoutBox& box, int width, int height)
{
    return box.left >= kEdgeMargin && box.top >= kEdgeMargin && box.right <= width - kEdgeMargin
           && box.bottom <= height - kEdgeMargin;
}

// Through snprintf, not a string stream: the streams bring the C++ locale
// machinery into the web's module, a tenth of its size.
std::string Describe(const LayoutBox& b)
{
    char text[128];
    std::snprintf(text, sizeof text, "[%g,%g - %g,%g]", b.left, b.top, b.right, b.bottom);
    return text;
}

// The dial whose box holds the text's centre, or -1.
int OwningDial(const Composition& c, const LayoutBox& text)
{
    const double x = (text.left + text.right) / 2;
    const double y = (text.top + text.bottom) / 2;
    for (std::size_t d = 0; d < c.dials.size(); ++d) {
        const LayoutBox& b = c.dials[d];
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom)
            return static_cast<int>(d);
    }
    return -1;
}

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

} // namespace

std::vector<std::string> CompositionFaults(const Composition& c, int width, int height)
{
    std::vector<std::string> faults;
    const auto name = [&](std::size_t i) { return "\"" + c.textNames[i] + "\" " + Describe(c.texts[i]); };
    std::vector<Disc> discs;
    for (std::size_t d = 0; d < c.dials.size(); ++d) {
        discs.push_back(DiscOf(c.dials[d]));
        if (!Inside(c.dials[d], width, height))
            faults.push_back("dial " + Describe(c.dials[d]) + " leaves the picture");
        for (const LayoutBox& clock : c.clocks)
            if (Overlap(clock, discs[d]))
                faults.push_back("dial " + Describe(c.dials[d]) + " over the clock " + Describe(clock));
        for (std::size_t e = 0; e < d; ++e) {
            const double dx = discs[d].cx - discs[e].cx;
            const double dy = discs[d].cy - discs[e].cy;
            if (std::hypot(dx, dy) < discs[d].r + discs[e].r)
                faults.push_back("dials " + Describe(c.dials[e]) + " and " + Describe(c.dials[d]) + " overlap");
        }
    }
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        const LayoutBox& text = c.texts[i];
        if (!Inside(text, width, height))
            faults.push_back("text " + name(i) + " leaves the picture");
        for (std::size_t j = 0; j < i; ++j)
            if (Overlap(text, c.texts[j]))
                faults.push_back("text " + name(i) + " over text " + name(j));
        for (const LayoutBox& clock : c.clocks)
            if (Overlap(text, clock))
                faults.push_back("text " + name(i) + " over the clock " + Describe(clock));
        for (const LayoutBox& hub : c.hubs)
            if (Overlap(text, {hub.left - kHubClearance, hub.top - kHubClearance, hub.right + kHubClearance,
                               hub.bottom + kHubClearance}))
                faults.push_back("text " + name(i) + " over the hub " + Describe(hub));
        const int own = OwningDial(c, text);
        for (std::size_t d = 0; d < discs.size(); ++d) {
            if (static_cast<int>(d) == own) {
                if (!Within(text, discs[d], discs[d].r - kTickLength))
                    faults.push_back("text " + name(i) + " reaches the ticks of its dial " + Describe(c.dials[d]));
            } else if (Overlap(text, discs[d])) {
                faults.push_back("text " + name(i) + " over the dial " + Describe(c.dials[d]));
            }
        }
    }
    return faults;
}

BoxLayout::BoxLayout(canvas::FontService* fonts, int dpi) : fonts_(fonts), dpi_(dpi) {}

void BoxLayout::SetCaptions(const Captions& captions)
{
    if (captions == captions_)
        return;
    captions_ = captions;
    // Every answer so far was measured with the old words.
    narrowest_ = -1;
    lastWidth_ = -1;
}

std::vector<std::string> BoxLayout::Faults(int width, int height)
{
    CompositionProbe probe(fonts_, dpi_);
    ComposeFrame(probe, WideFrame(width, height), canvas::Image(), captions_, ",");
    return CompositionFaults(probe.result, width, height);
}

bool BoxLayout::Fits(int width, int height) { return width > 0 && height > 0 && Faults(width, height).empty(); }

int BoxLayout::NarrowestAtDesignHeight()
{
    if (narrowest_ >= 0)
        return narrowest_;
    // Wider never hurts: everything but the left captions and the resting
    // clock moves right with the centre, away from them and from each other.
    int fits = kDesignWidth;
    while (!Fits(fits, kDesignHeight)) {
        if (fits > 16 * kDesignWidth)
            return narrowest_ = 0;
        fits *= 2;
    }
    int fails = 0;
    while (fits - fails > 1) {
        const int mid = fails + (fits - fails) / 2;
        (Fits(mid, kDesignHeight) ? fits : fails) = mid;
    }
    return narrowest_ = fits;
}

// The least layout height, up to the design height, at which the scene
// keeps its composition in the box's shape: drawn into the box, its texts
// are then as large as they can be. 0 when no height up to the design's does.
int BoxLayout::LeastHeightInShape(int deviceWidth, int deviceHeight)
{
    const auto widthAt = [&](int height) {
        const double shape = std::floor(static_cast<double>(deviceWidth) * height / deviceHeight);
        return static_cast<int>(std::clamp(shape, 1.0, 16.0 * kDesignWidth));
    };
    if (!Fits(widthAt(kDesignHeight), kDesignHeight))
        return 0;
    // Lower layouts keep the composition down to some height; below it the
    // dials grow too small for their texts.
    int fits = kDesignHeight;
    int fails = kLeastHeight;
    while (fits - fails > 1) {
        const int mid = fails + (fits - fails) / 2;
        (Fits(widthAt(mid), mid) ? fits : fails) = mid;
    }
    return fits;
}

Placement BoxLayout::Place(int deviceWidth, int deviceHeight, double scale)
{
    if (deviceWidth == lastWidth_ && deviceHeight == lastHeight_ && scale == lastScale_)
        return last_;
    const double k = scale > 1.0 ? scale : 1.0; // NaN too
    const int width = LayoutSize(deviceWidth, scale);
    const int height = LayoutSize(deviceHeight, scale);
    Placement p{BoxRule::AsDesigned, width, height, k};
    if (width > 0 && height > 0 && !Fits(width, height)) {
        int w = 0;
        int h = LeastHeightInShape(deviceWidth, deviceHeight);
        if (h > 0) {
            w = static_cast<int>(std::clamp(std::floor(static_cast<double>(deviceWidth) * h / deviceHeight), 1.0,
                                            16.0 * kDesignWidth));
        } else {
            // A shape too narrow for any layout: the design height at the
            // narrowest width that fits it, white below it.
            h = kDesignHeight;
            const double shape = std::floor(static_cast<double>(deviceWidth) * kDesignHeight / deviceHeight);
            w = std::max(static_cast<int>(std::clamp(shape, 1.0, 16.0 * kDesignWidth)), NarrowestAtDesignHeight());
        }
        // Past a shape 16 designs wide the picture keeps that width and
        // leaves the rest of the box white: the path's work grows with the
        // layout's width, not with the device pixels.
        // Never drawn larger than the box's own scale draws the scene.
        const double shrunk =
            std::min({static_cast<double>(deviceHeight) / h, static_cast<double>(deviceWidth) / w, k});
        p = {BoxRule::Shrunk, w, h, shrunk};
    }
    lastWidth_ = deviceWidth;
    lastHeight_ = deviceHeight;
    lastScale_ = scale;
    last_ = p;
    return p;
}

} // namespace scene
