/*
 * Encodes into memory: a still in one call, an animation by calling Step() until Done() reaches
 * Steps(), then Finish() once. Steps count frames first, then write them. A failure stays in
 * failed_, stopping later steps and leaving Finish() empty.
 */
#include "SaveFiles.h"

#include <emscripten/emscripten.h>

#include <algorithm>

std::vector<std::uint8_t> PngBytes(const canvas::Image& picture, const canvas::Rect& drawn)
{
    imagefiles::MemorySink file;
    const bool written = drawn == picture.Bounds()
                             ? imagefiles::WriteImage(imagefiles::Format::Png, file, picture)
                             : imagefiles::WriteImage(imagefiles::Format::Png, file, picture.Copy(drawn));
    return written ? file.Take() : std::vector<std::uint8_t>();
}

// The + 1 is the frame at time 0, so a length under one interval still gives one frame.
GifDownload::GifDownload(canvas::FontService* fonts, const scene::FrameRequest& request, std::uint32_t lengthMs)
    : recorder_(fonts, request, 0, kIntervalMs, std::min(lengthMs, kMaxLengthMs) / kIntervalMs + 1,
                core::AnimatedGif::Area::Drawn),
      failed_(request.deviceWidth <= 0 || request.deviceHeight <= 0) // a GIF has no empty pictures
{
}

// The second pass's frames go into memory, the writer opened on its first.
void GifDownload::WriteNext()
{
    if (!gif_)
        gif_ = recorder_.OpenWriter(file_);
    failed_ = !recorder_.WriteNext(*gif_);
}

bool GifDownload::Step(double budgetMs)
{
    const double until = emscripten_get_now() + budgetMs;
    // The clock is tested after the work, so even a budget of 0 advances one frame.
    do {
        if (failed_ || Done() == Steps())
            break;
        if (recorder_.Counting())
            recorder_.CountNext();
        else
            WriteNext();
    } while (emscripten_get_now() < until);
    return !failed_;
}

std::vector<std::uint8_t> GifDownload::Finish()
{
    if (failed_ || Done() != Steps() || !gif_ || !gif_->Finish())
        return {};
    // Releases the writer before emptying its sink; a second Finish() then returns nothing.
    gif_.reset();
    return file_.Take();
}
