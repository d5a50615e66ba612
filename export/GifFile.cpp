/*
 * Streams an animation through giflib: the constructor writes the screen descriptor and loop
 * block, AddFrame appends a delay, a palette and pixels, and Finish ends the file. ok_ ties the
 * steps together: once it is false, further frames are refused and Finish returns false. Two
 * running totals, in milliseconds and in hundredths of a second, carry the rounding of delays from
 * frame to frame.
 */
#include "GifFile.h"

#include "Palette.h"

#include <gif_lib.h>

#include <unistd.h>

#include <algorithm>

namespace exporter {

namespace {

// Closes only giflib's own state: the descriptor belongs to the caller, so
// giflib gets a duplicate to close.
int OpenDuplicate(int fd)
{
    return fd < 0 ? -1 : ::dup(fd);
}

// The smallest bit count, at least 1, whose power of two holds the colours: 5 colours give 3, 256
// give 8. giflib accepts colour maps only in power-of-two sizes.
int PaletteBits(std::size_t colours)
{
    int bits = 1;
    while ((std::size_t{1} << bits) < colours)
        ++bits;
    return bits;
}

} // namespace

GifFile::GifFile(int fd, int width, int height) : width_(width), height_(height)
{
    const int copy = OpenDuplicate(fd);
    if (copy < 0) {
        ok_ = false;
        return;
    }
    int error = 0;
    gif_ = EGifOpenFileHandle(copy, &error);
    if (gif_ == nullptr) {
        ::close(copy);
        ok_ = false;
        return;
    }
    // Must precede the screen descriptor, which writes the version into the header; the extension
    // blocks need GIF89a.
    EGifSetGifVersion(gif_, true);
    ok_ = EGifPutScreenDesc(gif_, width_, height_, 8, 0, nullptr) == GIF_OK && WriteLoop();
}

GifFile::~GifFile()
{
    if (gif_ != nullptr) {
        int error = 0;
        EGifCloseFile(gif_, &error);
    }
}

bool GifFile::WriteLoop()
{
    // NETSCAPE2.0 application block: loop count 0, forever.
    static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK
           && EGifPutExtensionBlock(gif_, sizeof kApplication, kApplication) == GIF_OK
           && EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) == GIF_OK && EGifPutExtensionTrailer(gif_) == GIF_OK;
}

bool GifFile::AddFrame(const canvas::Image& image, std::uint32_t delayMs)
{
    if (!IsOpen() || image.Width() != width_ || image.Height() != height_)
        return ok_ = false;
    elapsedMs_ += delayMs;
    // The total is rounded, not the single delay: four frames of 25 ms end at 3, 5, 8 and 10
    // hundredths, so they get delays of 3, 2, 3 and 2.
    const std::uint64_t until = (elapsedMs_ + 5) / 10;
    const auto delay = static_cast<int>(std::min<std::uint64_t>(until - elapsedCentiseconds_, 65535));
    elapsedCentiseconds_ = until;

    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t extensionLength = EGifGCBToExtension(&control, extension);

    const IndexedFrame frame = IndexFrame(image);
    const int bits = PaletteBits(frame.palette.size());
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (map == nullptr)
        return ok_ = false;
    std::fill(map->Colors, map->Colors + map->ColorCount, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < frame.palette.size(); ++i)
        map->Colors[i] = GifColorType{canvas::Red(frame.palette[i]), canvas::Green(frame.palette[i]),
                                      canvas::Blue(frame.palette[i])};
    // The control extension applies to the image after it, so it goes first. giflib copies the
    // map, so it can be freed before the pixels are written.
    bool written = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength), extension) == GIF_OK
                   && EGifPutImageDesc(gif_, 0, 0, width_, height_, false, map) == GIF_OK;
    GifFreeMapObject(map);
    auto* line = const_cast<GifPixelType*>(frame.indices.data());
    for (int y = 0; written && y < height_; ++y)
        written = EGifPutLine(gif_, line + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_), width_) == GIF_OK;
    return ok_ = ok_ && written;
}

bool GifFile::Finish()
{
    if (gif_ == nullptr)
        return false;
    int error = 0;
    const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
    // Closing freed the handle; null keeps the destructor from closing it again.
    gif_ = nullptr;
    return ok_ && closed;
}

} // namespace exporter
