#include "CompositionCheck.h"

#include "Canvas.h"
#include "Figures.h"
#include "FontService.h"
#include "Image.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <optional>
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
// Texts keep this many pixels, as drawn, from a dial that is not theirs: a
// word that touches the ticks reads as one with them. In a picture drawn
// smaller the layout keeps as many more.
constexpr double kDialClearance = 4;

// A canvas that draws nothing and notes where the texts, dials and clocks of
// a frame lie, knowing each by the figure the scene says it draws. Text is
// measured as a raster canvas at scale 1 measures it.
class CompositionProbe final : public canvas::Canvas {
public:
    CompositionProbe(canvas::FontService* fonts, int dpi) : fonts_(fonts), measure_(nothing_, fonts, dpi, 1.0) {}

    Composition result;

protected:
    void DrawLine(canvas::Point, canvas::Point) override {}
    void DrawPolygon(std::span<const canvas::Point>) override {}
    void DrawPicture(int, int, const canvas::Image&) override {}

    // A clock's mirrors come in pairs, the upper one first.
    void DrawRectangle(int x1, int y1, int x2, int y2) override
    {
        if (Figure() != kMirror)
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

    void DrawEllipse(int x1, int y1, int x2, int y2) override
    {
        if (Figure() == kDial)
            result.dials.push_back(Ordered(x1, y1, x2, y2));
        else if (Figure() == kHub)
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
        result.textFigures.push_back(Figure());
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

// A clock's letter is its own: it lies on the clock, between the left rail
// and the pulse's column and between the mirrors.
bool IsLetter(int figure)
{
    const auto caption = CaptionOf(figure);
    return caption == Caption::MovingLetter || caption == Caption::RestingLetter;
}

bool Holds(const LayoutBox& box, const LayoutBox& text)
{
    const double x = (text.left + text.right) / 2;
    const double y = (text.top + text.bottom) / 2;
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

LayoutBox LetterRoom(const LayoutBox& clock)
{
    // Between the left rail and the pulse's column, which starts 8 pixels
    // left of the clock's middle.
    return {clock.left + 11, clock.top + 20, clock.left + (clock.right - clock.left) / 2 - 8, clock.bottom - 20};
}

bool Within(const LayoutBox& inner, const LayoutBox& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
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

void FindDialFaults(const Composition& c, int width, int height, const std::vector<Disc>& discs,
                    std::vector<CompositionFault>& faults)
{
    for (std::size_t d = 0; d < c.dials.size(); ++d) {
        if (!Inside(c.dials[d], width, height))
            faults.push_back({"dial " + Describe(c.dials[d]) + " leaves the picture"});
        for (const LayoutBox& clock : c.clocks)
            if (Overlap(clock, discs[d]))
                faults.push_back({"dial " + Describe(c.dials[d]) + " over the clock " + Describe(clock)});
        for (std::size_t e = 0; e < d; ++e) {
            const double dx = discs[d].cx - discs[e].cx;
            const double dy = discs[d].cy - discs[e].cy;
            if (std::hypot(dx, dy) < discs[d].r + discs[e].r)
                faults.push_back({"dials " + Describe(c.dials[e]) + " and " + Describe(c.dials[d]) + " overlap"});
        }
    }
}

void FindTextFaults(const Composition& c, int width, int height, double drawnScale, const std::vector<Disc>& discs,
                    std::vector<CompositionFault>& faults)
{
    const double dialClearance = kDialClearance / std::min(drawnScale, 1.0);
    const auto name = [&](std::size_t i) { return "\"" + c.textNames[i] + "\" " + Describe(c.texts[i]); };
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        const LayoutBox& text = c.texts[i];
        const int at = static_cast<int>(i);
        // A letter goes where its clock goes, out of the picture too.
        if (!IsLetter(c.textFigures[i]) && !Inside(text, width, height))
            faults.push_back({"text " + name(i) + " leaves the picture", at});
        for (std::size_t j = 0; j < i; ++j)
            if (Overlap(text, c.texts[j]))
                faults.push_back({"text " + name(i) + " over text " + name(j), at, static_cast<int>(j)});
        const bool onLeg = c.textFigures[i] == kTriangleLabel; // names a line through the moving clock
        for (const LayoutBox& clock : c.clocks) {
            if (IsLetter(c.textFigures[i]) && Holds(clock, text)) {
                if (!Within(text, LetterRoom(clock)))
                    faults.push_back({"letter " + name(i) + " leaves its room in the clock " + Describe(clock), at});
            } else if (!onLeg && Overlap(text, clock)) {
                faults.push_back({"text " + name(i) + " over the clock " + Describe(clock), at});
            }
        }
        for (const LayoutBox& hub : c.hubs)
            if (Overlap(text, {hub.left - kHubClearance, hub.top - kHubClearance, hub.right + kHubClearance,
                               hub.bottom + kHubClearance}))
                faults.push_back({"text " + name(i) + " over the hub " + Describe(hub), at});
        const int own = OwningDial(c, text);
        for (std::size_t d = 0; d < discs.size(); ++d) {
            if (static_cast<int>(d) == own) {
                if (!Within(text, discs[d], discs[d].r - kTickLength))
                    faults.push_back(
                        {"text " + name(i) + " reaches the ticks of its dial " + Describe(c.dials[d]), at});
            } else if (Overlap(text, Disc{discs[d].cx, discs[d].cy, discs[d].r + dialClearance})) {
                faults.push_back({"text " + name(i) + " over the dial " + Describe(c.dials[d]), at});
            }
        }
    }
}

} // namespace

std::vector<CompositionFault> FindCompositionFaults(const Composition& c, int width, int height, double drawnScale)
{
    if (!(drawnScale > 0))
        drawnScale = 1;
    std::vector<Disc> discs;
    for (const LayoutBox& dial : c.dials)
        discs.push_back(DiscOf(dial));
    std::vector<CompositionFault> faults;
    FindDialFaults(c, width, height, discs, faults);
    FindTextFaults(c, width, height, drawnScale, discs, faults);
    return faults;
}

std::vector<std::string> CompositionFaults(const Composition& c, int width, int height, double drawnScale)
{
    std::vector<std::string> lines;
    for (CompositionFault& fault : FindCompositionFaults(c, width, height, drawnScale))
        lines.push_back(std::move(fault.what));
    return lines;
}

Composition ReadComposition(const SceneState& state, const Captions& captions, const CaptionSizes& sizes,
                            canvas::FontService* fonts, int dpi, bool triangle)
{
    CompositionProbe probe(fonts, dpi);
    ComposeFrame(probe, state, canvas::Image(), captions, ",", sizes, triangle);
    return std::move(probe.result);
}

} // namespace scene
