#include "RectPrinter.h"
#include "WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using canvas::Rect;

// Written as a screen's geometry is: left, top, width, height.
struct At {
    long long x = 0, y = 0, width = 0, height = 0;
    operator Rect() const { return Rect::Sized(x, y, width, height); }
};

constexpr core::WindowSizes kSizes{1008, 706, 200, 131};
// Openbox's frame on its default theme.
constexpr core::FrameMargins kOpenbox{1, 20, 1, 5};

Rect FrameAround(const Rect& client, const core::FrameMargins& m)
{
    return {client.left - m.left, client.top - m.top, client.right + m.right, client.bottom + m.bottom};
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
}

TEST(WindowPlacement, DesignSizeWhereItFitsLargestFitOtherwise)
{
    struct Case {
        const char* what;
        At screen;
        At available;
        core::FrameMargins frame;
        At client;
        bool design;
    };
    const Case cases[] = {
        // Where it fits, the client area is centred on the screen as it
        // always was.
        {"full HD, no frame", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {}, {456, 187, 1008, 706}, true},
        {"1366x768", {0, 0, 1366, 768}, {0, 0, 1366, 768}, kOpenbox, {179, 31, 1008, 706}, true},
        {"odd free width centres as a QRect does", {0, 0, 1025, 800}, {0, 0, 1025, 800}, {}, {9, 47, 1008, 706}, true},
        {"second screen to the left", {-1280, 0, 1280, 1024}, {-1280, 0, 1280, 1024}, {}, {-1143, 159, 1008, 706},
         true},
        {"exactly fits with the frame", {0, 0, 1010, 731}, {0, 0, 1010, 731}, kOpenbox, {1, 20, 1008, 706}, true},
        // A panel at the top pushes a fitting window down under it.
        {"top panel", {0, 0, 1024, 768}, {0, 32, 1024, 736}, {0, 30, 0, 0}, {8, 62, 1008, 706}, true},
        // Too small: the largest client area that fits, title bar on screen.
        {"800x600", {0, 0, 800, 600}, {0, 0, 800, 600}, kOpenbox, {1, 20, 798, 575}, false},
        {"1366x768 at 125 %", {0, 0, 1093, 614}, {0, 0, 1093, 614}, {1, 16, 1, 4}, {43, 16, 1008, 594}, false},
        {"1024x768 with a bottom panel", {0, 0, 1024, 768}, {0, 0, 1024, 728}, kOpenbox, {8, 20, 1008, 703}, false},
        {"one pixel too narrow", {0, 0, 1009, 800}, {0, 0, 1009, 800}, kOpenbox, {1, 47, 1007, 706}, false},
        {"offset available area", {0, 0, 800, 600}, {40, 24, 760, 576}, kOpenbox, {41, 44, 758, 551}, false},
        // Smaller than the smallest useful window: its top-left stays on
        // screen and the rest hangs off.
        {"tiny screen", {0, 0, 160, 120}, {0, 0, 160, 120}, kOpenbox, {1, 20, 200, 131}, false},
        // Nonsense from a window manager neither crashes nor overflows.
        {"negative margins count as none", {0, 0, 800, 600}, {0, 0, 800, 600}, {-5, -5, -5, -5}, {0, 0, 800, 600},
         false},
        {"huge margins", {0, 0, 800, 600}, {0, 0, 800, 600}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
         {1 << 30, 1 << 30, 200, 131}, false},
    };
    for (const Case& c : cases) {
        const core::WindowPlace place = core::PlaceWindow(c.screen, c.available, c.frame, kSizes);
        EXPECT_EQ(place.client, Rect(c.client)) << c.what;
        EXPECT_EQ(place.designSize, c.design) << c.what;
    }
}

TEST(WindowPlacement, TheFrameLiesOnTheAvailableAreaWheneverItCan)
{
    // Screens in logical pixels at the common pixel ratios, with and
    // without panels and frames.
    const At screens[] = {{0, 0, 800, 600},   {0, 0, 1024, 768}, {0, 0, 1093, 614},
                                   {0, 0, 1280, 720},  {0, 0, 1333, 750}, {0, 0, 1920, 1080},
                                   {0, 0, 1920, 1200}, {1920, -200, 1024, 768}};
    const core::FrameMargins frames[] = {{}, kOpenbox, core::kAssumedFrameMargins, {4, 37, 4, 4}};
    const int panels[] = {0, 24, 48};
    for (const Rect screen : screens)
        for (const core::FrameMargins& frame : frames)
            for (int panel : panels) {
                const Rect available{screen.left, screen.top + panel, screen.right, screen.bottom - panel};
                const core::WindowPlace place = core::PlaceWindow(screen, available, frame, kSizes);
                EXPECT_TRUE(Inside(FrameAround(place.client, frame), available))
                    << "screen " << screen << " panels " << panel << " frame top " << frame.top << ": client "
                    << place.client;
                EXPECT_LE(place.client.Width(), kSizes.designWidth);
                EXPECT_LE(place.client.Height(), kSizes.designHeight);
                // Largest: the frame touches the available area's edges on
                // every side where the client is smaller than the design.
                if (place.client.Height() < kSizes.designHeight) {
                    EXPECT_EQ(place.client.Height() + frame.top + frame.bottom, available.Height()) << screen;
                }
                if (place.client.Width() < kSizes.designWidth) {
                    EXPECT_EQ(place.client.Width() + frame.left + frame.right, available.Width()) << screen;
                }
            }
}

// Zooming back returns the window to where each step left it: a step down
// to the step below, Ctrl+0 to 100 % at once, through steps that moved it
// or rounded its size.
TEST(ZoomPlaces, ZoomingBackReturnsTheWindowToItsSizeAndPlace)
{
    core::ZoomPlaces places;
    const Rect design = At{456, 187, 1008, 706};
    const Rect at125 = At{300, 40, 1260, 860};
    EXPECT_EQ(places.Step(125, design), std::nullopt); // grown: planned by the zoom
    EXPECT_EQ(places.Step(150, at125), std::nullopt);
    EXPECT_EQ(places.Step(125, At{0, 0, 1512, 1056}), at125);
    EXPECT_EQ(places.Step(100, at125), design);
    // Once back, the larger steps are planned afresh.
    EXPECT_EQ(places.Step(150, design), std::nullopt);
    EXPECT_EQ(places.Step(100, At{0, 0, 1512, 1056}), design);
    EXPECT_EQ(places.Step(100, design), std::nullopt); // no step at all
    EXPECT_EQ(places.Step(125, design), std::nullopt);
    EXPECT_EQ(places.Step(125, at125), std::nullopt);
}

} // namespace
