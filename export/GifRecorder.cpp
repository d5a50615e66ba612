#include "GifRecorder.h"

namespace exporter {

GifRecorder::GifRecorder(canvas::FontService* fonts, const scene::FrameRequest& request, std::uint32_t firstMs,
                         std::uint32_t intervalMs, std::uint64_t frames)
    : home_(fonts, kWindowDpi), request_(request), firstMs_(firstMs), intervalMs_(intervalMs), frames_(frames)
{
    home_.Restart(0);
}

const canvas::Image& GifRecorder::Frame(std::uint64_t index)
{
    request_.tick = static_cast<std::uint32_t>(firstMs_ + index * intervalMs_);
    home_.Render(request_);
    return home_.Picture();
}

// The first frame is drawn whole, so its damage is the whole picture. The
// damage is taken only once the frame is drawn.
void GifRecorder::CountNext()
{
    const canvas::Image& picture = Frame(counted_);
    colours_.Add(picture, home_.Damage());
    ++counted_;
}

std::unique_ptr<GifFile> GifRecorder::OpenFile(int fd) const
{
    return std::make_unique<GifFile>(fd, request_.deviceWidth, request_.deviceHeight,
                                     colours_.MostFrequent(kMaxPaletteSize - 1));
}

bool GifRecorder::WriteNext(GifFile& gif)
{
    if (written_ == 0) {
        // From the first frame again, drawn whole: the scene time restarts
        // where the first pass began it.
        home_.Invalidate();
        home_.Restart(0);
    }
    const canvas::Image& picture = Frame(written_);
    ++written_;
    return gif.AddFrame(picture, intervalMs_, home_.Damage());
}

} // namespace exporter
