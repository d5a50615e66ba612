/*
 * Keeps every stored pixel's top byte at 0xFF and strips it on reading, so callers get plain
 * 0x00RRGGBB colours back.
 */
#include "Image.h"

#include <algorithm>

namespace canvas {

// pixels_ is declared last, so its size comes from the already clamped sides, widened before
// multiplying to avoid int overflow.
Image::Image(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Opaque(fill))
{
}

Color Image::Pixel(int x, int y) const
{
    if (!Contains(x, y))
        return clWhite;
    return Row(y)[x] & 0x00FFFFFFu;
}

void Image::SetPixel(int x, int y, Color c)
{
    if (Contains(x, y))
        Row(y)[x] = Opaque(c);
}

void Image::Fill(Color c)
{
    std::fill(pixels_.begin(), pixels_.end(), Opaque(c));
}

Image Image::Copy(const Rect& rect) const
{
    // For a 10 x 10 image, (-2, 3) to (4, 20) becomes (0, 3) to (4, 10): a 4 x 7 copy.
    const Rect part = rect.Intersected(Bounds());
    if (part.IsEmpty())
        return {};
    // Within the image, so every side fits an int.
    const auto left = static_cast<int>(part.left);
    const auto top = static_cast<int>(part.top);
    Image copy(static_cast<int>(part.Width()), static_cast<int>(part.Height()));
    for (int y = 0; y < copy.Height(); ++y)
        std::copy_n(Row(top + y) + left, copy.Width(), copy.Row(y));
    return copy;
}

} // namespace canvas
