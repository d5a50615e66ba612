#include "FrameHome.h"

#include "Frame.h"
#include "LightPulse.h"
#include "RasterCanvas.h"

#include <cmath>
#include <algorithm>
#include <utility>

namespace scene {

int LayoutSize(int devicePixels, double scale)
{
    if (devicePixels <= 0)
        return 0;
    if (!(scale > 1.0))
        return devicePixels; // 1, and anything below it or NaN, counts as 1
    const double layout = std::floor(static_cast<double>(devicePixels) / scale + 1e-9);
    return layout < 1.0 ? 0 : static_cast<int>(layout);
}

FrameHome::FrameHome(canvas::FontService* fonts, int dpi) : fonts_(fonts), dpi_(dpi) {}

const SceneState& FrameHome::Render(const FrameRequest& request)
{
    const int width = LayoutSize(request.deviceWidth, request.scale);
    const int height = LayoutSize(request.deviceHeight, request.scale);
    state_ = EvaluateScene(StartTick, request.tick, request.speed, width, height);
    Redraw(request);
    // The frame is still drawn from the old start; only the next one begins
    // near t = 0.
    if (state_.RestartNeeded)
        StartTick = request.tick;
    return state_;
}

void FrameHome::Redraw(const FrameRequest& request)
{
    const int w = std::max(request.deviceWidth, 0);
    const int h = std::max(request.deviceHeight, 0);
    if (picture_.Width() != w || picture_.Height() != h)
        picture_ = canvas::Image(w, h);
    else
        picture_.Fill(canvas::clWhite);
    canvas::RasterCanvas canvas(picture_, fonts_, dpi_, request.scale);
    ComposeFrame(canvas, state_, LightPulse(), request.separator);
    damage_.assign(1, DeviceRect{0, 0, w, h});
    valid_ = true;
}

canvas::Image FrameHome::TakePicture()
{
    valid_ = false;
    damage_.clear();
    canvas::Image out = std::move(picture_);
    picture_ = canvas::Image();
    return out;
}

SceneState RenderFrame(canvas::Image& image, canvas::FontService* fonts, int dpi, std::uint32_t startTick,
                       const FrameRequest& request)
{
    FrameHome home(fonts, dpi);
    home.Restart(startTick);
    SceneState state = home.Render(request);
    image = home.TakePicture();
    return state;
}

} // namespace scene
