#pragma once

#include "ByteSink.h"
#include "FrameHome.h"
#include "AnimatedGif.h"
#include "Image.h"
#include "ImageWriter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace canvas {
class FontService;
} // namespace canvas

// The page's "Bild speichern" and "Animation speichern": the same image
// writers as morvalis-export's, writing into memory; the finished file comes
// back as bytes for the page to offer as a download. Both hold the part of
// the picture the scene is drawn in (FrameHome::Drawn): on a phone, without
// the white band beside or below it.

// The `drawn` part of the picture as a PNG; empty if it cannot be written.
std::vector<std::uint8_t> PngBytes(const canvas::Image& picture, const canvas::Rect& drawn);

// An animated GIF of the scene from time 0 to `lengthMs`, a frame every
// `kIntervalMs` (every second tick of the window's timer), recorded as
// morvalis-export records it (AnimatedGif: a first pass counts the colours,
// the second writes the frames). The passes go a few frames at a time
// (Step), so the page stays responsive and can show the progress between
// the steps.
class GifDownload {
public:
    static constexpr std::uint32_t kIntervalMs = core::kGifIntervalMs;
    // The longest animation the page offers a choice up to, and a bound on
    // what it may ask for.
    static constexpr std::uint32_t kMaxLengthMs = 20'000;
    // How long one step may work: short enough that the page still draws
    // and shows the progress between the steps.
    static constexpr double kStepBudgetMs = 30;

    // `request` gives the speed, the size, the scale and the separator;
    // `fonts` is not owned and must outlive the recording.
    GifDownload(canvas::FontService* fonts, const scene::FrameRequest& request, std::uint32_t lengthMs);
    GifDownload(const GifDownload&) = delete;
    GifDownload& operator=(const GifDownload&) = delete;

    // Both passes' frames together: what Done() counts up to.
    std::uint64_t Steps() const { return 2 * recorder_.Frames(); }
    std::uint64_t Done() const { return recorder_.Counted() + recorder_.Written(); }
    bool Failed() const { return failed_; }
    // The scene time of the last frame.
    std::uint32_t LengthMs() const { return static_cast<std::uint32_t>((recorder_.Frames() - 1) * kIntervalMs); }

    // Goes on until Done() == Steps() or `budgetMs` milliseconds have passed
    // (at least one frame). Returns false once writing failed.
    bool Step(double budgetMs = kStepBudgetMs);
    // The file once every step is done; empty if it failed or is unfinished.
    std::vector<std::uint8_t> Finish();

private:
    void WriteNext();

    core::AnimatedGif recorder_;
    bool failed_;
    imagefiles::MemorySink file_;
    std::unique_ptr<imagefiles::ImageWriter> gif_;
};
