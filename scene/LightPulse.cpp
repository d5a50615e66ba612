#include "LightPulse.h"

#include "BmpReader.h"

#include <cstddef>

namespace scene {

namespace embedded {
extern const std::uint8_t kLightPulseBmp[];
extern const std::size_t kLightPulseBmpSize;
} // namespace embedded

std::span<const std::uint8_t> LightPulseBmp() { return {embedded::kLightPulseBmp, embedded::kLightPulseBmpSize}; }

const canvas::Image& LightPulse()
{
    // The bytes are fixed at build time and a test decodes them, so the
    // empty fallback only keeps a broken build from crashing.
    static const canvas::Image pulse = ReadBmp8(LightPulseBmp()).value_or(canvas::Image{});
    return pulse;
}

} // namespace scene
