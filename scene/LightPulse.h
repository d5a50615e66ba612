#pragma once

#include "Image.h"

#include <cstdint>
#include <span>

namespace scene {

// The light pulse the clocks bounce between their mirrors: a 15 x 15 shaded
// ball on white, compiled in from resources/lightpulse.bmp and decoded on
// first use. Always drawn opaque, white corners included.
const canvas::Image& LightPulse();

// The embedded file itself (an 8-bit palette BMP).
std::span<const std::uint8_t> LightPulseBmp();

} // namespace scene
