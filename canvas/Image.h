#pragma once

#include "Color.h"
#include "Rect.h"

#include <cstdint>
#include <vector>

namespace canvas {

// A 32-bit image whose rows lie back to back, one word per pixel as
// 0xFFRRGGBB, so a QImage (Format_RGB32) can wrap the buffer without a copy.
// Negative sizes count as 0.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = clWhite);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ == 0 || height_ == 0; }
    // The whole image as a rectangle.
    Rect Bounds() const { return {0, 0, width_, height_}; }
    int BytesPerLine() const { return width_ * 4; }

    std::uint32_t* Bits() { return pixels_.data(); }
    const std::uint32_t* Bits() const { return pixels_.data(); }
    std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    const std::uint32_t* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Out-of-range reads give white, out-of-range writes are dropped.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // A copy of the pixels within `rect` (as far as it lies in the image),
    // with the rectangle's top left corner at (0, 0).
    Image Copy(const Rect& rect) const;

    static constexpr std::uint32_t Opaque(Color c) { return 0xFF000000u | c; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace canvas
