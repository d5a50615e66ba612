#pragma once

#include "Image.h"

#include <cstdint>
#include <vector>

namespace exporter {

// A GIF frame: up to 256 palette colours (0xRRGGBB) and one index per pixel.
struct IndexedFrame {
    std::vector<canvas::Color> palette;
    std::vector<std::uint8_t> indices;
    bool exact = true; // every pixel kept its colour
};

// Exact when the image has at most 256 colours. Otherwise the 256 most
// frequent colours are kept (ties: the smaller colour value first) and every
// other pixel takes the nearest of them in RGB distance (ties: the lower
// index), so the same picture always gives the same file.
IndexedFrame IndexFrame(const canvas::Image& image);

} // namespace exporter
