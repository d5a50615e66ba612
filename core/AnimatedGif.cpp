#include "AnimatedGif.h"

#include <algorithm>

namespace core {

AnimatedGif::AnimatedGif(canvas::FontService* fonts, const scene::FrameRequest& request, std::uint32_t firstMs,
                         std::uint32_t intervalMs, std::uint64_t frames, Area area)
    : frames_(fonts, canvas::kWindowDpi, request), firstMs_(firstMs), intervalMs_(intervalMs), count_(frames),
      area_(area), kept_{0, 0, std::max(request.deviceWidth, 0), std::max(request.deviceHeight, 0)}
{
}

// The whole picture, or the part of it the file holds. The scene keeps its
// placement for the whole animation (the box, the scale and the captions
// decide it), so every frame has the first one's drawn part.
const canvas::Image& AnimatedGif::Frame(std::uint64_t index)
{
    frames_.Render(static_cast<std::uint32_t>(firstMs_ + index * intervalMs_));
    const canvas::Image& picture = frames_.Home().Picture();
    if (counted_ == 0 && area_ == Area::Drawn)
        kept_ = frames_.Home().Drawn();
    if (kept_ == picture.Bounds())
        return picture;
    if (part_.Width() != kept_.Width() || part_.Height() != kept_.Height()) {
        part_ = picture.Copy(kept_);
        return part_;
    }
    // Outside its damage the picture is the frame before's, so only the
    // damage is copied; the first frame of each pass is drawn whole.
    for (const canvas::Rect& rect : KeptDamage()) {
        // Within the part, so every side fits an int.
        const auto left = static_cast<int>(rect.left);
        const auto width = static_cast<int>(rect.Width());
        for (auto y = static_cast<int>(rect.top); y < rect.bottom; ++y)
            std::copy_n(picture.Row(y) + left, width, part_.Row(y) + left);
    }
    return part_;
}

std::span<const canvas::Rect> AnimatedGif::KeptDamage()
{
    const std::vector<canvas::Rect>& damage = frames_.Home().Damage();
    if (kept_ == frames_.Home().Picture().Bounds())
        return damage;
    // The kept part starts at the picture's top left corner, so its
    // coordinates are the picture's.
    damage_.clear();
    for (const canvas::Rect& rect : damage)
        if (const canvas::Rect within = rect.Intersected(kept_); !within.IsEmpty())
            damage_.push_back(within);
    return damage_;
}

// The first frame is drawn whole, so its damage is the whole picture. The
// damage is taken only once the frame is drawn.
void AnimatedGif::CountNext()
{
    const canvas::Image& picture = Frame(counted_);
    colours_.Add(picture, KeptDamage());
    ++counted_;
}

std::unique_ptr<imagefiles::ImageWriter> AnimatedGif::OpenWriter(imagefiles::ByteSink& sink) const
{
    // Within the picture, so every side fits an int.
    const auto width = static_cast<int>(kept_.Width());
    const auto height = static_cast<int>(kept_.Height());
    return imagefiles::MakeWriter(imagefiles::Format::Gif, sink,
                                  {width, height, colours_.MostFrequent(imagefiles::kMaxPaletteSize - 1)});
}

bool AnimatedGif::WriteNext(imagefiles::ImageWriter& gif)
{
    // From the first frame again, drawn whole: the scene time restarts
    // where the first pass began it.
    if (written_ == 0)
        frames_.Rewind();
    const canvas::Image& picture = Frame(written_);
    ++written_;
    return gif.AddFrame(picture, intervalMs_, KeptDamage());
}

} // namespace core
