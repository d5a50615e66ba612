/*
 * Runs the time base on ticks the caller supplies through now_; each frame is stamped, rendered
 * and reported back in that order.
 */
#include "FileFrames.h"

#include "Texts.h"

namespace core {

// The lambda holds `this`, so a copy of the object would go on reading the first one's tick.
FileFrames::FileFrames(canvas::FontService* fonts, int dpi, const scene::FrameRequest& request)
    : time_([this] { return now_; }), home_(fonts, dpi), request_(request)
{
    request_.captions = core::text::PictureCaptions(request_.movingFrame, request_.nameClocks);
    time_.Start();
}

const scene::SceneState& FileFrames::Render(std::uint32_t tick)
{
    now_ = tick;
    time_.Stamp(request_);
    const scene::SceneState& state = home_.Render(request_);
    time_.Drawn(state);
    return state;
}

void FileFrames::Rewind(std::uint32_t tick)
{
    now_ = tick;
    time_.Start();
    home_.Invalidate();
}

} // namespace core
