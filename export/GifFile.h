#pragma once

#include "Image.h"

#include <cstdint>

struct GifFileType;

namespace exporter {

// An animated GIF written frame by frame to an open file descriptor, which
// it does not close. Every frame is a full picture with its own palette;
// the animation loops forever.
class GifFile {
public:
    GifFile(int fd, int width, int height);
    ~GifFile();
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    bool IsOpen() const { return gif_ != nullptr && ok_; }
    // Appends a frame of the file's size shown for `delayMs` milliseconds.
    // GIF counts in hundredths of a second; the rounding is carried over to
    // the next frame, so the animation keeps its total length.
    bool AddFrame(const canvas::Image& image, std::uint32_t delayMs);
    // Writes the trailer. Returns false if any frame failed.
    bool Finish();

private:
    bool WriteLoop();

    GifFileType* gif_ = nullptr;
    int width_;
    int height_;
    bool ok_ = true;
    std::uint64_t elapsedMs_ = 0;
    std::uint64_t elapsedCentiseconds_ = 0;
};

} // namespace exporter
