#include "WindowPlacer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// How long after the first show the window manager may take to frame the
// window, in polls of 50 ms.
constexpr int kFrameWatchPolls = 60;
constexpr int kFrameWatchIntervalMs = 50;
// Polls the frame must stay the same before the window is fitted to it.
constexpr int kStablePolls = 3;

} // namespace

WindowPlacer::WindowPlacer(QWidget* window, const core::WindowSizes& sizes)
    : QObject(window), window_(window), sizes_(sizes), frameWatch_(new QTimer(this))
{
    frameWatch_->setInterval(kFrameWatchIntervalMs);
    connect(frameWatch_, &QTimer::timeout, this, &WindowPlacer::WatchForFrame);
}

void WindowPlacer::Shown()
{
    if (placed_)
        return;
    placed_ = true;
    PlaceOnScreen();
    frameWatchLeft_ = kFrameWatchPolls;
    frameWatch_->start();
}

std::optional<QRect> WindowPlacer::ZoomStep(int percent)
{
    const std::optional<canvas::Rect> back = zoomPlaces_.Step(percent, ScreenRect(window_->geometry()));
    return back ? std::optional<QRect>(ToQRect(*back)) : std::nullopt;
}

void WindowPlacer::PlaceOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QMargins margins = FrameMarginsOf(window_);
    placedMargins_ = margins;
    core::FrameMargins frame = core::kAssumedFrameMargins;
    if (!margins.isNull()) {
        // Qt rounds the frame's device pixels to whole logical ones; at a
        // fractional pixel ratio up to half a pixel a side may be lost.
        const qreal ratio = window_->devicePixelRatio();
        const int slack = std::floor(ratio) == ratio ? 0 : 1;
        const auto widen = [slack](int margin) { return margin > 0 ? margin + slack : margin; };
        frame = core::FrameMargins{widen(margins.left()), widen(margins.top()), widen(margins.right()),
                              widen(margins.bottom())};
    }
    ApplyPlace(core::PlaceWindow(ScreenRect(screen->geometry()), ScreenRect(screen->availableGeometry()), frame, sizes_));
}

void WindowPlacer::WatchForFrame()
{
    // A maximized window is the window manager's to place.
    if (window_->isMaximized() || window_->isFullScreen() || --frameWatchLeft_ <= 0) {
        frameWatch_->stop();
        return;
    }
    // A window manager may report part of its frame before the rest, and a
    // window maximized early changes its frame before Qt learns of the new
    // state: only a frame that has stood still for a few polls counts.
    const QMargins margins = FrameMarginsOf(window_);
    if (margins.isNull())
        return;
    if (margins != seenMargins_) {
        seenMargins_ = margins;
        stablePolls_ = 0;
        return;
    }
    if (++stablePolls_ < kStablePolls)
        return;
    frameWatch_->stop();
    if (margins != placedMargins_)
        PlaceOnScreen();
}

void WindowPlacer::ApplyPlace(const core::WindowPlace& place)
{
    const QRect client = ToQRect(place.client);
    if (client == window_->geometry() && window_->minimumSize() == client.size())
        return;
    // The size it opens at is also the one the border cannot be dragged away
    // from; maximizing still fills whatever the screen has room for.
    window_->setMinimumSize(client.size());
    window_->setBaseSize(client.size());
    PassSizeHints(window_);
    window_->setGeometry(client);
}

void PassSizeHints(QWidget* window)
{
    if (QWindow* handle = window->windowHandle()) {
        handle->setBaseSize(window->baseSize());
        handle->setSizeIncrement(window->sizeIncrement());
    }
}

QMargins FrameMarginsOf(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

core::FrameMargins ToFrameMargins(const QMargins& margins)
{
    return core::FrameMargins{margins.left(), margins.top(), margins.right(), margins.bottom()};
}

canvas::Rect ScreenRect(const QRect& rect)
{
    return canvas::Rect::Sized(rect.x(), rect.y(), rect.width(), rect.height());
}

QRect ToQRect(const canvas::Rect& rect)
{
    return QRect(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.Width()),
                 static_cast<int>(rect.Height()));
}
