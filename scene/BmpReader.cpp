/*
 * Decodes a palette bitmap in two stages. ReadLayout turns the header fields into sizes and
 * offsets and accepts them only if the colour table and all rows lie within the data; ReadBmp8
 * then reads at those offsets, leaving only each pixel's palette index to check.
 */
#include "BmpReader.h"

#include <array>
#include <cstdlib>

namespace scene {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kMinSize = kFileHeaderSize + kInfoHeaderSize;

// Little-endian readers; callers have checked that the bytes exist.
std::uint32_t U16(std::span<const std::uint8_t> d, std::size_t at)
{
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8;
}

std::uint32_t U32(std::span<const std::uint8_t> d, std::size_t at)
{
    return U16(d, at) | U16(d, at + 2) << 16;
}

// Two's complement by hand: 0xFFFFFFFE is 4294967294, less 4294967296 gives -2. The 64-bit result
// lets the caller take the magnitude of even the lowest 32-bit value.
std::int64_t I32(std::span<const std::uint8_t> d, std::size_t at)
{
    const std::uint32_t u = U32(d, at);
    return u >= 0x80000000u ? static_cast<std::int64_t>(u) - 0x100000000LL : static_cast<std::int64_t>(u);
}

struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    std::uint64_t pixels = 0;  // offset of the first stored row
    std::uint64_t stride = 0;  // bytes per stored row, padded to 4
    std::uint64_t palette = 0; // offset of the colour table
    // Entries in the colour table, 1 to 256 once ReadLayout has filled it in.
    std::uint32_t colours = 0;
};

// Everything is checked in 64 bits against the data's size before a pixel is
// read, so no field can make the decoder read past the end.
std::optional<Layout> ReadLayout(std::span<const std::uint8_t> d)
{
    if (d.size() < kMinSize || d[0] != 'B' || d[1] != 'M')
        return std::nullopt;
    const std::uint32_t infoSize = U32(d, 14);
    const std::int64_t w = I32(d, 18);
    const std::int64_t h = I32(d, 22);
    const std::uint32_t used = U32(d, 46);
    if (infoSize < kInfoHeaderSize || U16(d, 26) != 1 || U16(d, 28) != 8 || U32(d, 30) != 0)
        return std::nullopt;
    // Bounding both sides here is what lets the casts to int below keep their values.
    if (w <= 0 || w > kMaxBmpSide || h == 0 || std::llabs(h) > kMaxBmpSide || used > 256)
        return std::nullopt;

    Layout l;
    l.width = static_cast<int>(w);
    l.height = static_cast<int>(std::llabs(h));
    l.topDown = h < 0;
    // A count of zero in the header stands for the full table of 256.
    l.colours = used == 0 ? 256 : used;
    // The table follows the info header, whose stated size may exceed 40 bytes.
    l.palette = kFileHeaderSize + std::uint64_t{infoSize};
    l.pixels = U32(d, 10);
    // Rounds up to a multiple of 4: width 5 gives 8 / 4 * 4 = 8, and width 8 gives 11 / 4 * 4 = 8.
    l.stride = (static_cast<std::uint64_t>(w) + 3) / 4 * 4;
    const std::uint64_t paletteEnd = l.palette + 4ull * l.colours;
    // The table must end before the pixels start, and the pixels must end within the data, so
    // together these bound the table too. A gap between them is accepted.
    if (paletteEnd > l.pixels || l.pixels + l.stride * static_cast<std::uint64_t>(l.height) > d.size())
        return std::nullopt;
    return l;
}

} // namespace

std::optional<canvas::Image> ReadBmp8(std::span<const std::uint8_t> data)
{
    const std::optional<Layout> l = ReadLayout(data);
    if (!l)
        return std::nullopt;

    std::array<canvas::Color, 256> palette{};
    for (std::uint32_t i = 0; i < l->colours; ++i) {
        const std::size_t at = static_cast<std::size_t>(l->palette) + 4 * i; // blue, green, red, unused
        palette[i] = canvas::Rgb(data[at + 2], data[at + 1], data[at]);
    }

    canvas::Image image(l->width, l->height);
    for (int row = 0; row < l->height; ++row) {
        // Bottom-up files store the lowest row first: with height 3, stored row 0 lands on y = 2.
        const int y = l->topDown ? row : l->height - 1 - row;
        const std::size_t at = static_cast<std::size_t>(l->pixels + l->stride * static_cast<std::uint64_t>(row));
        std::uint32_t* out = image.Row(y);
        for (int x = 0; x < l->width; ++x) {
            const std::uint8_t index = data[at + static_cast<std::size_t>(x)];
            // A table may hold fewer than 256 colours, so a byte can point past it; one such pixel
            // rejects the whole image.
            if (index >= l->colours)
                return std::nullopt;
            out[x] = canvas::Image::Opaque(palette[index]);
        }
    }
    return image;
}

} // namespace scene
