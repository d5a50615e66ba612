#include "WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

std::ostream& operator<<(std::ostream& out, const TScreenRect& r)
{
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

namespace {

constexpr TWindowSizes kSizes{1008, 706, 200, 131};
// Openbox's frame on its default theme.
constexpr TFrameMargins kOpenbox{1, 20, 1, 5};

TScreenRect FrameAround(const TScreenRect& client, const TFrameMargins& m)
{
    return {client.x - m.left, client.y - m.top, client.width + m.left + m.right, client.height + m.top + m.bottom};
}

bool Inside(const TScreenRect& inner, const TScreenRect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
           && inner.y + inner.height <= outer.y + outer.height;
}

TEST(WindowPlacement, DesignSizeWhereItFitsLargestFitOtherwise)
{
    struct Case {
        const char* what;
        TScreenRect screen;
        TScreenRect available;
        TFrameMargins frame;
        TScreenRect client;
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
        const TWindowPlace place = PlaceWindow(c.screen, c.available, c.frame, kSizes);
        EXPECT_EQ(place.client, c.client) << c.what;
        EXPECT_EQ(place.designSize, c.design) << c.what;
    }
}

TEST(WindowPlacement, TheFrameLiesOnTheAvailableAreaWheneverItCan)
{
    // Screens in logical pixels at the common pixel ratios, with and
    // without panels and frames.
    const TScreenRect screens[] = {{0, 0, 800, 600},   {0, 0, 1024, 768}, {0, 0, 1093, 614},
                                   {0, 0, 1280, 720},  {0, 0, 1333, 750}, {0, 0, 1920, 1080},
                                   {0, 0, 1920, 1200}, {1920, -200, 1024, 768}};
    const TFrameMargins frames[] = {{}, kOpenbox, AssumedFrameMargins, {4, 37, 4, 4}};
    const int panels[] = {0, 24, 48};
    for (const TScreenRect& screen : screens)
        for (const TFrameMargins& frame : frames)
            for (int panel : panels) {
                const TScreenRect available{screen.x, screen.y + panel, screen.width, screen.height - 2 * panel};
                const TWindowPlace place = PlaceWindow(screen, available, frame, kSizes);
                EXPECT_TRUE(Inside(FrameAround(place.client, frame), available))
                    << "screen " << screen << " panels " << panel << " frame top " << frame.top << ": client "
                    << place.client;
                EXPECT_LE(place.client.width, kSizes.designWidth);
                EXPECT_LE(place.client.height, kSizes.designHeight);
                // Largest: the frame touches the available area's edges on
                // every side where the client is smaller than the design.
                if (place.client.height < kSizes.designHeight) {
                    EXPECT_EQ(place.client.height + frame.top + frame.bottom, available.height) << screen;
                }
                if (place.client.width < kSizes.designWidth) {
                    EXPECT_EQ(place.client.width + frame.left + frame.right, available.width) << screen;
                }
            }
}

} // namespace
