#pragma once

#include "FrameHome.h"
#include "GifFile.h"
#include "Palette.h"
#include "Recording.h"

#include <cstdint>
#include <memory>

namespace canvas {
class FontService;
} // namespace canvas

namespace exporter {

// The window's text size at 100 %. Files are drawn at it wherever they are
// made, so morvalis-export and the web page give the same bytes.
inline constexpr int kWindowDpi = 96;

// An animated GIF of the scene, made in two passes over the same frames: the
// first counts the colours of every frame for the file's palette, so few
// frames need a palette of their own; the second draws the frames afresh
// from the first into the file. One frame a step, so the caller can show
// its progress and stop between the steps.
class GifRecorder {
public:
    // Frame i shows the scene time `firstMs` + i × `intervalMs` (as a tick
    // count, with the scene time started at 0). `request` gives the speed,
    // the size, the scale and the separator; `fonts` is not owned and must
    // outlive the recorder.
    GifRecorder(canvas::FontService* fonts, const scene::FrameRequest& request, std::uint32_t firstMs,
                std::uint32_t intervalMs, std::uint64_t frames);

    std::uint64_t Frames() const { return count_; }
    std::uint64_t Counted() const { return counted_; }
    std::uint64_t Written() const { return written_; }
    // The first pass is not over yet.
    bool Counting() const { return counted_ < count_; }
    bool Done() const { return written_ == count_; }

    // The first pass: counts the next frame's colours.
    void CountNext();
    // Once the first pass is over: the file on `fd` (not closed by it), of
    // the frames' size, with the animation's most frequent colours.
    std::unique_ptr<GifFile> OpenFile(int fd) const;
    // The second pass: draws the next frame into `gif`. False once writing
    // failed.
    bool WriteNext(GifFile& gif);

private:
    const canvas::Image& Frame(std::uint64_t index);

    Recording frames_;
    std::uint32_t firstMs_;
    std::uint32_t intervalMs_;
    std::uint64_t count_;
    std::uint64_t counted_ = 0;
    std::uint64_t written_ = 0;
    ColourCount colours_;
};

} // namespace exporter
