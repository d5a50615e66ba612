#pragma once

#include <cstdint>

namespace canvas {

// An opaque colour as 0x00RRGGBB.
using Color = std::uint32_t;

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (Color{r} << 16) | (Color{g} << 8) | Color{b};
}

constexpr std::uint8_t Red(Color c) { return static_cast<std::uint8_t>(c >> 16); }
constexpr std::uint8_t Green(Color c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t Blue(Color c) { return static_cast<std::uint8_t>(c); }

inline constexpr Color clBlack = Rgb(0, 0, 0);
inline constexpr Color clWhite = Rgb(255, 255, 255);
inline constexpr Color clBlue = Rgb(0, 0, 255);
inline constexpr Color clGreen = Rgb(0, 128, 0);
inline constexpr Color clLime = Rgb(0, 255, 0);
inline constexpr Color clAqua = Rgb(0, 255, 255);
inline constexpr Color clGray = Rgb(128, 128, 128);

// Text is drawn in the window-text colour of the standard scheme unless a
// canvas's text colour says otherwise.
inline constexpr Color clWindowText = clBlack;

} // namespace canvas
