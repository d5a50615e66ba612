#pragma once

// Where the main window opens and how large, so that its controls can be
// reached on any screen. Works in the screen's logical pixels and knows
// nothing of Qt, so the rule is tested on plain numbers.

#include "Rect.h"

#include <map>
#include <optional>

namespace core {

// What the window manager's frame adds around the client area.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct WindowSizes {
    int designWidth = 0;  // the client area where the screen allows it
    int designHeight = 0;
    int minimumWidth = 0; // never smaller, even where that does not fit
    int minimumHeight = 0;
};

struct WindowPlace {
    canvas::Rect client;     // the client area on the screen
    bool designSize = false; // the design size fitted
};

// The design size where it fits the available area (the screen without
// panels and task bars) together with the frame; otherwise the largest
// client area that does. The client area is centred on the screen, then
// pushed inside the available area; where even that cannot hold, the frame's
// top-left corner (and with it the title bar) stays on the screen.
WindowPlace PlaceWindow(const canvas::Rect& screen, const canvas::Rect& available, const FrameMargins& frame,
                         const WindowSizes& sizes);

// `client` (the client area as it stands) moved as little as needed so that
// it and its frame lie inside the available area; where even that cannot
// hold, the frame's top-left corner (and with it the title bar) stays on the
// screen. Its size is kept. Coordinates as a screen gives them, within int.
canvas::Rect KeepOnScreen(const canvas::Rect& client, const canvas::Rect& available, const FrameMargins& frame);

// Margins to assume while the window manager has not yet framed the window:
// a little more than common title bars and borders, so a window that does
// not fit opens inside the screen before the real frame is known.
constexpr FrameMargins kAssumedFrameMargins{8, 32, 8, 8};

// Where the window was at each zoom step it left for a larger one, so that
// zooming back (a step down, or to 100 % at once) returns it to that size
// and place exactly, whatever the larger steps rounded or moved.
class ZoomPlaces {
public:
    // The zoom goes from the step it is at to `percent` with the window's
    // client area at `client`: the place to return to, if it is a step the
    // window left for a larger one. Places of steps above `percent` are
    // forgotten on the way down; they are planned again when reached.
    std::optional<canvas::Rect> Step(int percent, const canvas::Rect& client);

private:
    int percent_ = 100;
    std::map<int, canvas::Rect> left_;
};

} // namespace core
