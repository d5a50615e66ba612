#pragma once

#include "ImageWriter.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

struct GifFileType;

namespace imagefiles {

// An animated GIF written frame by frame into a sink. The first frame is
// stored whole; every later one as
// the one rectangle around the pixels that changed, drawn over the frame
// before (pixels inside it that stayed are transparent). The animation
// loops forever.
//
// Colours: the file has one palette of up to 255 colours and a transparent
// entry. Every other colour is drawn in the nearest palette colour, unless
// that is more than 48 off in red, green or blue: a frame with such a
// colour gets a palette of its own, which keeps those colours first and
// fills up with the frame's most frequent (255 in all, the rest again drawn
// in the nearest). One palette for all frames keeps each frame to its
// pixels; a palette per frame would cost 768 bytes each.
class GifFile final : public ImageWriter {
public:
    // `palette`: up to 255 colours for the whole file (say a ColourCount's
    // most frequent); empty: the first frame's 255 most frequent. The sink
    // must outlive the file.
    GifFile(ByteSink& sink, int width, int height, std::vector<canvas::Color> palette = {});
    ~GifFile() override;
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    bool IsOpen() const { return gif_ != nullptr && ok_ && !sinkFailed_; }
    // Frames are shown for `delayMs` milliseconds each. GIF counts in
    // hundredths of a second; the rounding is carried over to the next
    // frame, so the animation keeps its total length.
    using ImageWriter::AddFrame;
    bool AddFrame(const canvas::Image& image, std::uint32_t delayMs, std::span<const canvas::Rect> damage) override;
    // Writes the trailer and flushes the sink.
    bool Finish() override;

private:
    static int WriteToSink(GifFileType* gif, const std::uint8_t* bytes, int length);
    bool WriteLoop();
    int NextDelay(std::uint32_t delayMs);
    // The file's palette entry for `colour`, its nearest; kOwnPalette when
    // that is too far and the frame needs a palette of its own.
    static constexpr int kOwnPalette = 256;
    int Entry(canvas::Color colour);
    // The file's transparent entry: the last, after WriteFirst.
    std::uint8_t Transparent() const { return static_cast<std::uint8_t>(palette_.size() - 1); }
    // The colour a viewer would see for `colour` after this frame.
    canvas::Color Shown(canvas::Color colour);
    // Marks the pixels within `damage` that a viewer would show differently
    // from the new image; returns the rectangle around them.
    canvas::Rect MarkChanged(const canvas::Image& image, std::span<const canvas::Rect> damage);
    bool WriteFirst(const canvas::Image& image, int delay);
    bool WriteScreen(const std::vector<canvas::Color>& palette);
    bool WriteChanged(const canvas::Image& image, const canvas::Rect& box, int delay);
    bool WriteImage(const canvas::Rect& box, const std::vector<canvas::Color>& palette,
                    const std::vector<std::uint8_t>& indices, int delay, int transparent);

    ByteSink& sink_;
    bool sinkFailed_ = false;
    GifFileType* gif_ = nullptr;
    int width_;
    int height_;
    bool ok_ = true;
    bool screenTried_ = false;
    std::uint64_t elapsedMs_ = 0;
    std::uint64_t elapsedCentiseconds_ = 0;
    // The file's palette and the entries in it of the colours drawn so far.
    std::vector<canvas::Color> palette_;
    std::unordered_map<canvas::Color, int> global_;
    // What a viewer shows after the frames so far (0xRRGGBB), and the
    // changed pixels of the frame being added.
    std::vector<canvas::Color> shown_;
    std::vector<std::uint8_t> changed_;
};

} // namespace imagefiles
