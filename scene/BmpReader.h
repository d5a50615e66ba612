#pragma once

#include "Image.h"

#include <cstdint>
#include <optional>
#include <span>

namespace scene {

inline constexpr int kMaxBmpSide = 4096;

// Decodes a Windows BMP with 8 bits per pixel, a palette and no compression
// (rows bottom-up or top-down). Anything else, and anything that does not
// hold together (short data, sizes past the end, a pixel naming a palette
// entry that is not there, a side beyond kMaxBmpSide), gives nullopt.
std::optional<canvas::Image> ReadBmp8(std::span<const std::uint8_t> data);

} // namespace scene
