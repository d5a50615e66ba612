#pragma once

#include "Image.h"

#include <string>

namespace canvas {

// Writes the image as a binary PPM (P6, 8 bits per channel). Returns false if
// the file cannot be written. An empty image gives a valid 0 x 0 file.
bool WritePpm(const Image& image, const std::string& path);

} // namespace canvas
