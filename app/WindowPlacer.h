#pragma once

#include "WindowPlacement.h"

#include <QMargins>
#include <QObject>
#include <QRect>

#include <optional>

class QTimer;
class QWidget;

// Opens a window where its controls can be reached: at its design size
// where the screen allows it, else as large as fits. The window manager's
// frame is known only some time after the first show, and Qt announces no
// change of it, so the frame is polled for a short while; if the real frame
// changes the answer, the window is placed again.
class WindowPlacer : public QObject {
public:
    // `window` is not owned; the placer is its child.
    WindowPlacer(QWidget* window, const core::WindowSizes& sizes);

    // The program showed the window. The first time it is placed and its
    // frame watched; afterwards the place is the user's.
    void Shown();

    // The zoom goes to `percent`: the client geometry to return the window
    // to, where it is a step the window left for a larger one.
    std::optional<QRect> ZoomStep(int percent);

private:
    void PlaceOnScreen();
    void WatchForFrame();
    void ApplyPlace(const core::WindowPlace& place);

    QWidget* window_;
    core::WindowSizes sizes_;
    QTimer* frameWatch_;
    bool placed_ = false;
    int frameWatchLeft_ = 0;
    int stablePolls_ = 0;
    QMargins seenMargins_;
    QMargins placedMargins_;
    core::ZoomPlaces zoomPlaces_;
};

// QWidget keeps base size and increment to itself; this passes them on to
// the window manager, once the window exists.
void PassSizeHints(QWidget* window);

// What the window manager's frame adds around the window; nothing while it
// has not framed it (or the window does not exist yet).
QMargins FrameMarginsOf(const QWidget* window);
core::FrameMargins ToFrameMargins(const QMargins& margins);

// A rectangle of the screen, as the placement rules take it, and one they
// give back (its corner within ±2^30, its size a QRect's).
canvas::Rect ScreenRect(const QRect& rect);
QRect ToQRect(const canvas::Rect& rect);
