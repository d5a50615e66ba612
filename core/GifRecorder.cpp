#include "GifRecorder.h"

GifRecorder::GifRecorder(canvas::FontService* fonts, const scene::FrameRequest& request, std::uint32_t firstMs,
                         std::uint32_t intervalMs, std::uint64_t frames)
    : frames_(fonts, canvas::kWindowDpi, request), firstMs_(firstMs), intervalMs_(intervalMs), count_(frames)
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

std::unique_ptr<imagefiles::ImageWriter> GifRecorder::OpenWriter(imagefiles::ByteSink& sink) const
{
    return imagefiles::MakeWriter(imagefiles::Format::Gif, sink,
                                  {frames_.Request().deviceWidth, frames_.Request().deviceHeight,
                                   colours_.MostFrequent(imagefiles::kMaxPaletteSize - 1)});
}

bool GifRecorder::WriteNext(imagefiles::ImageWriter& gif)
{
    // From the first frame again, drawn whole: the scene time restarts
    // where the first pass began it.
    if (written_ == 0)
        frames_.Rewind();
    const canvas::Image& picture = Frame(written_);
    ++written_;
    return gif.AddFrame(picture, intervalMs_, frames_.Home().Damage());
}
