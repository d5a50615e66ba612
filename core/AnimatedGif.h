#pragma once

#include "ByteSink.h"
#include "FrameHome.h"
#include "ImageWriter.h"
#include "Palette.h"
#include "FileFrames.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace canvas {
class FontService;
} // namespace canvas

namespace core {

// Frames of a GIF animation come this far apart unless asked otherwise:
// every second frame of the window's 20 ms timer. GIF compresses each frame
// on its own, so its size grows with the frame count; at 25 frames a second
// the motion is still smooth and the file half the size of one at 50.
inline constexpr std::uint32_t kGifIntervalMs = 40;

// An animated GIF of the scene, made in two passes over the same frames: the
// first counts the colours of every frame for the file's palette, so few
// frames need a palette of their own; the second draws the frames afresh
// from the first into the file. One frame a step, so the caller can show
// its progress and stop between the steps.
class AnimatedGif {
public:
    // What of each frame the file holds: the whole box, or only the part the
    // scene is drawn in (FrameHome::Drawn), as the web page saves a phone's
    // pictures.
    enum class Area { Box, Drawn };

    // Frame i shows the scene time `firstMs` + i × `intervalMs` (as a tick
    // count, with the scene time started at 0). `request` gives the speed,
    // the size, the scale and the separator; `fonts` is not owned and must
    // outlive the recorder.
    AnimatedGif(canvas::FontService* fonts, const scene::FrameRequest& request, std::uint32_t firstMs,
                std::uint32_t intervalMs, std::uint64_t frames, Area area = Area::Box);

    std::uint64_t Frames() const { return count_; }
    std::uint64_t Counted() const { return counted_; }
    std::uint64_t Written() const { return written_; }
    // The first pass is not over yet.
    bool Counting() const { return counted_ < count_; }
    bool Done() const { return written_ == count_; }

    // The first pass: counts the next frame's colours.
    void CountNext();
    // Once the first pass is over: the GIF writer into `sink` (which must
    // outlive it), of the frames' size, with the animation's most frequent
    // colours.
    std::unique_ptr<imagefiles::ImageWriter> OpenWriter(imagefiles::ByteSink& sink) const;
    // The second pass: draws the next frame into `gif`. False once writing
    // failed.
    bool WriteNext(imagefiles::ImageWriter& gif);

private:
    const canvas::Image& Frame(std::uint64_t index);
    // The last frame's damage within the area the file holds.
    std::span<const canvas::Rect> KeptDamage();

    FileFrames frames_;
    std::uint32_t firstMs_;
    std::uint32_t intervalMs_;
    std::uint64_t count_;
    Area area_;
    std::uint64_t counted_ = 0;
    std::uint64_t written_ = 0;
    imagefiles::ColourCount colours_;
    // The part of the box the file holds; the drawn part is found on the
    // first frame.
    canvas::Rect kept_;
    canvas::Image part_;
    std::vector<canvas::Rect> damage_;
};

} // namespace core
