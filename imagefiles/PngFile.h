#pragma once

#include "ImageWriter.h"

namespace imagefiles {

// A picture as an 8-bit RGB PNG. It takes one frame, written at once; a
// second one fails, and so does finishing without any.
class PngFile final : public ImageWriter {
public:
    PngFile(ByteSink& sink, int width, int height) : sink_(sink), width_(width), height_(height) {}

    using ImageWriter::AddFrame;
    bool AddFrame(const canvas::Image& image, std::uint32_t delayMs, std::span<const canvas::Rect> damage) override;
    bool Finish() override;

private:
    ByteSink& sink_;
    int width_;
    int height_;
    int frames_ = 0;
    bool ok_ = true;
};

} // namespace imagefiles
