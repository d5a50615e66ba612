#include "GifRecorder.h"

namespace exporter {

GifRecorder::GifRecorder(canvas::FontService* fonts, const scene::FrameRequest& request, std::uint32_t firstMs,
                         std::uint32_t intervalMs, std::uint64_t frames)
    : frames_(fonts, kWindowDpi, request), firstMs_(firstMs), intervalMs_(intervalMs), count_(frames)
{
}

const canvas::Image& GifRecorder::Frame(std::uint64_t index)
{
    frames_.Render(static_cast<std::uint32_t>(firstMs_ + index * intervalMs_));
    return frames_.Home().Picture();
}

// The first frame is drawn whole, so its damage is the whole picture. The
// damage is taken only once the frame is drawn.
void GifRecorder::CountNext()
{
    const canvas::Image& picture = Frame(counted_);
    colours_.Add(picture, frames_.Home().Damage());
    ++counted_;
}

std::unique_ptr<GifFile> GifRecorder::OpenFile(int fd) const
{
    return std::make_unique<GifFile>(fd, frames_.Request().deviceWidth, frames_.Request().deviceHeight,
                                     colours_.MostFrequent(kMaxPaletteSize - 1));
}

bool GifRecorder::WriteNext(GifFile& gif)
{
    // From the first frame again, drawn whole: the scene time restarts
    // where the first pass began it.
    if (written_ == 0)
        frames_.Rewind();
    const canvas::Image& picture = Frame(written_);
    ++written_;
    return gif.AddFrame(picture, intervalMs_, frames_.Home().Damage());
}

} // namespace exporter
