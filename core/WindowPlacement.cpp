#include "WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace core {

namespace {

// Screen coordinates are far below 2^31, but a window manager's numbers are
// not ours to trust: sums are taken in 64 bits and clamped back.
int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, -(std::int64_t{1} << 30), std::int64_t{1} << 30));
}

// The centre as a rectangle of Qt reports it, so a window that fits opens
// exactly where Qt itself would centre it.
std::int64_t Centre(std::int64_t origin, std::int64_t length)
{
    return (2 * origin + length - 1) / 2;
}

// The side's lower end: where it is wanted, then pulled back inside
// [low, high) so the far edge is on the screen, and then the near edge,
// which wins.
int PlaceAlong(std::int64_t wanted, std::int64_t length, int nearMargin, int farMargin, std::int64_t low,
               std::int64_t high)
{
    std::int64_t pos = std::min(wanted, high - farMargin - length);
    pos = std::max(pos, low + nearMargin);
    return ClampToInt(pos);
}

} // namespace

WindowPlace PlaceWindow(const canvas::Rect& screen, const canvas::Rect& available, const FrameMargins& frame,
                         const WindowSizes& sizes)
{
    const int left = std::max(frame.left, 0);
    const int top = std::max(frame.top, 0);
    const int right = std::max(frame.right, 0);
    const int bottom = std::max(frame.bottom, 0);
    const std::int64_t roomWidth = available.Width() - left - right;
    const std::int64_t roomHeight = available.Height() - top - bottom;

    WindowPlace place;
    place.designSize = sizes.designWidth <= roomWidth && sizes.designHeight <= roomHeight;
    const int width = ClampToInt(std::max<std::int64_t>(std::min<std::int64_t>(sizes.designWidth, roomWidth),
                                                        sizes.minimumWidth));
    const int height = ClampToInt(std::max<std::int64_t>(std::min<std::int64_t>(sizes.designHeight, roomHeight),
                                                         sizes.minimumHeight));

    const std::int64_t x = Centre(screen.left, screen.Width()) - (width - 1) / 2;
    const std::int64_t y = Centre(screen.top, screen.Height()) - (height - 1) / 2;
    place.client = KeepOnScreen(canvas::Rect::Sized(x, y, width, height), available, {left, top, right, bottom});
    return place;
}

canvas::Rect KeepOnScreen(const canvas::Rect& client, const canvas::Rect& available, const FrameMargins& frame)
{
    const std::int64_t width = client.Width();
    const std::int64_t height = client.Height();
    return canvas::Rect::Sized(PlaceAlong(client.left, width, frame.left, frame.right, available.left, available.right),
                               PlaceAlong(client.top, height, frame.top, frame.bottom, available.top, available.bottom),
                               width, height);
}

std::optional<canvas::Rect> ZoomPlaces::Step(int percent, const canvas::Rect& client)
{
    std::optional<canvas::Rect> back;
    if (percent > percent_) {
        left_[percent_] = client;
    } else if (percent < percent_) {
        if (const auto at = left_.find(percent); at != left_.end())
            back = at->second;
        left_.erase(left_.lower_bound(percent), left_.end());
    }
    percent_ = percent;
    return back;
}

} // namespace core
