#pragma once

#include "Image.h"

#include <cstdio>

namespace exporter {

// Writes the image as an 8-bit RGB PNG to an open file. Returns false on
// any libpng or write error; the file is then incomplete.
bool WritePng(std::FILE* file, const canvas::Image& image);

} // namespace exporter
