#pragma once

#include "Image.h"
#include "Rect.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace imagefiles {

// A GIF frame: up to 256 palette colours (0xRRGGBB) and one index per pixel.
struct IndexedFrame {
    std::vector<canvas::Color> palette;
    std::vector<std::uint8_t> indices;
    bool exact = true; // every pixel kept its colour
};

constexpr std::size_t kMaxPaletteSize = 256;

// Exact when the colours number at most `maxColours` (1 … 256). Otherwise
// the `maxColours` most frequent colours are kept (ties: the smaller colour
// value first; colours for which `first` holds before all others) and every
// other pixel takes the nearest of them in RGB distance (ties: the lower
// index), so the same pixels always give the same file. The alpha bits are
// ignored.
IndexedFrame IndexColours(const std::vector<canvas::Color>& pixels, std::size_t maxColours = kMaxPaletteSize,
                          const std::function<bool(canvas::Color)>& first = {});

// The index of the palette colour nearest to `colour` in RGB distance (ties:
// the lower index); the palette holds 1 … 256 colours.
std::uint8_t Nearest(std::span<const canvas::Color> palette, canvas::Color colour);

// The whole image, row by row, into up to 256 colours.
IndexedFrame IndexFrame(const canvas::Image& image);

// How often each colour is drawn in an animation: the pixels within each
// frame's damage, which for a frame home's first frame is the whole picture.
// Its most frequent colours make a palette for the whole animation.
class ColourCount {
public:
    void Add(const canvas::Image& image, std::span<const canvas::Rect> damage);
    // The `maxColours` most frequent (ties: the smaller colour value first),
    // sorted by colour value.
    std::vector<canvas::Color> MostFrequent(std::size_t maxColours) const;

private:
    std::unordered_map<canvas::Color, std::uint64_t> counts_;
};

} // namespace imagefiles
