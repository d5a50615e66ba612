#include "ZoomFit.h"

#include "BoxLayout.h"
#include "DevicePixels.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// Far beyond any screen; keeps every size made from a factor in range.
constexpr double kLargestFactor = 64.0;

// Logical pixels for `pixels` at `factor`, rounded up so the layout is never
// a pixel short of the design (615 × 1.25 needs 769, not 768).
int Enlarged(int pixels, double factor)
{
    const double enlarged = RoundUpPixels(pixels, factor);
    return static_cast<int>(std::clamp(enlarged, 0.0, 1e6));
}

} // namespace

ZoomView PlanZoom(double factor, ZoomSize picture, int strip, ZoomSize room, bool resizable,
                   const LayoutFits& fits)
{
    const double f = factor >= 1.0 ? std::min(factor, kLargestFactor) : 1.0;
    ZoomSize client = room;
    if (resizable) {
        const ZoomSize wanted{Enlarged(picture.width, f), Enlarged(picture.height, f) + strip};
        if (wanted.width <= room.width && wanted.height <= room.height)
            return {wanted, f};
        client = {std::min(wanted.width, room.width), std::min(wanted.height, room.height)};
    }
    const ZoomSize box{client.width, client.height - strip};
    // Smaller scales leave a larger layout, which fits where a smaller one does.
    int fitting = 100;
    int failing = static_cast<int>(std::floor(f * 100)) + 1;
    if (fits(box, (failing - 1) / 100.0))
        return {client, (failing - 1) / 100.0};
    while (failing - fitting > 1) {
        const int mid = fitting + (failing - fitting) / 2;
        (fits(box, mid / 100.0) ? fitting : failing) = mid;
    }
    return {client, fitting / 100.0};
}

double PresentationScale(double screenHeight)
{
    const double scale = screenHeight / scene::kDesignHeight;
    return scale > 1 ? std::min(scale, kLargestFactor) : 1.0;
}

double PresentationFit(double most, ZoomSize screen, int strip, const LayoutFits& fits)
{
    // The strip is scaled to whole pixels, rounded, as the window does.
    const auto fitsAt = [&](double scale) {
        return fits({screen.width, screen.height - static_cast<int>(std::lround(strip * scale))}, scale);
    };
    if (!(most > 1) || fitsAt(most))
        return most;
    // A smaller scale gives a larger layout but also a higher box, as the
    // strip shrinks: the fit need not follow the scale, so every step is
    // tried, from the largest down (once, on a press of F11).
    for (auto hundredths = static_cast<int>(std::ceil(std::min(most, kLargestFactor) * 100)) - 1; hundredths >= 100;
         --hundredths) {
        if (fitsAt(hundredths / 100.0))
            return hundredths / 100.0;
    }
    return most;
}

double PresentationKeepingClocks(double most, double windowClocks, const std::function<double(double)>& clocksAt)
{
    const double top = most > 1 ? std::min(most, kLargestFactor) : 1.0;
    if (top == 1 || !(windowClocks > 0) || clocksAt(top) >= windowClocks)
        return top;
    if (clocksAt(1) < windowClocks)
        return 1;
    // 1 gives the height and `top` does not: halve the hundredths between.
    int giving = 100;
    int failing = static_cast<int>(std::ceil(top * 100));
    while (failing - giving > 1) {
        const int mid = giving + (failing - giving) / 2;
        (clocksAt(mid / 100.0) >= windowClocks ? giving : failing) = mid;
    }
    return giving / 100.0;
}

} // namespace core
