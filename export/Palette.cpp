/*
 * Reduces a picture to a palette and one byte per pixel. IndexFrame counts the colours, keeps the
 * most frequent, maps each distinct colour to a palette entry once, and then looks the pixels up
 * in that map. Sorting with fixed tie rules keeps the hash map's iteration order out of the
 * result.
 */
#include "Palette.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <utility>

namespace exporter {

namespace {

constexpr std::size_t kPaletteSize = 256;

// Drops the top byte, so pixels differing only there count as one colour. IndexFrame must mask the
// same way, or its at() would throw.
std::unordered_map<canvas::Color, std::uint64_t> CountColours(const canvas::Image& image)
{
    std::unordered_map<canvas::Color, std::uint64_t> counts;
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x)
            ++counts[row[x] & 0xFFFFFFu];
    }
    return counts;
}

std::vector<canvas::Color> MostFrequent(const std::unordered_map<canvas::Color, std::uint64_t>& counts)
{
    std::vector<std::pair<canvas::Color, std::uint64_t>> byCount(counts.begin(), counts.end());
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    byCount.resize(std::min(byCount.size(), kPaletteSize));
    std::vector<canvas::Color> palette;
    for (const auto& entry : byCount)
        palette.push_back(entry.first);
    // Sorted again by value, so an index says nothing about frequency.
    std::sort(palette.begin(), palette.end());
    return palette;
}

// A colour in the palette has distance 0 and finds itself, so exact frames need no separate path.
// With at most 256 entries the index fits a byte.
std::uint8_t Nearest(const std::vector<canvas::Color>& palette, canvas::Color colour)
{
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = int{canvas::Red(palette[i])} - canvas::Red(colour);
        const int dg = int{canvas::Green(palette[i])} - canvas::Green(colour);
        const int db = int{canvas::Blue(palette[i])} - canvas::Blue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace

IndexedFrame IndexFrame(const canvas::Image& image)
{
    const auto counts = CountColours(image);
    IndexedFrame frame;
    frame.palette = MostFrequent(counts);
    frame.exact = counts.size() <= kPaletteSize;
    // A picture without pixels still gets one entry, so the palette is not empty.
    if (frame.palette.empty())
        frame.palette.push_back(canvas::clWhite);

    std::unordered_map<canvas::Color, std::uint8_t> indexOf;
    for (const auto& [colour, count] : counts)
        indexOf.emplace(colour, Nearest(frame.palette, colour));

    frame.indices.reserve(static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x)
            frame.indices.push_back(indexOf.at(row[x] & 0xFFFFFFu));
    }
    return frame;
}

} // namespace exporter
