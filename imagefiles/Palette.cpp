/*
 * Reduces pictures to a limited palette and one-byte indices into it. Colours are counted with
 * their top byte masked off, the most frequent are chosen, and every distinct colour is then
 * mapped to its nearest palette entry. ColourCount gathers counts over several pictures for a
 * shared palette, while IndexColours does the whole job for one list of pixels.
 */
#include "Palette.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>

namespace imagefiles {

namespace {

std::unordered_map<canvas::Color, std::uint64_t> CountColours(const std::vector<canvas::Color>& pixels)
{
    std::unordered_map<canvas::Color, std::uint64_t> counts;
    for (const canvas::Color pixel : pixels)
        ++counts[pixel & 0xFFFFFFu];
    return counts;
}

std::vector<canvas::Color> MostFrequent(const std::unordered_map<canvas::Color, std::uint64_t>& counts,
                                        std::size_t maxColours, const std::function<bool(canvas::Color)>& first = {})
{
    struct Counted {
        canvas::Color colour;
        std::uint64_t count;
        bool first;
    };
    std::vector<Counted> byCount;
    byCount.reserve(counts.size());
    for (const auto& [colour, count] : counts)
        byCount.push_back({colour, count, first && first(colour)});
    // Preferred colours come first however rare they are, then higher counts. With room for two, a
    // preferred colour seen once and others seen 9 and 5 times, the one seen 5 times drops out.
    // Equal counts fall back to the colour value, so the result does not depend on the hash map's
    // order.
    std::sort(byCount.begin(), byCount.end(), [](const Counted& a, const Counted& b) {
        if (a.first != b.first)
            return a.first;
        return a.count != b.count ? a.count > b.count : a.colour < b.colour;
    });
    byCount.resize(std::min(byCount.size(), maxColours));
    std::vector<canvas::Color> palette;
    for (const Counted& entry : byCount)
        palette.push_back(entry.colour);
    // From here the order is by colour value, so a position in the palette says nothing about
    // frequency.
    std::sort(palette.begin(), palette.end());
    return palette;
}

} // namespace

// Smallest squared distance over the three channels; on a tie the lower index wins. An empty
// palette gives 0, which the caller must not use as an index, and an index above 255 would not
// survive the cast.
std::uint8_t Nearest(std::span<const canvas::Color> palette, canvas::Color colour)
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

void ColourCount::Add(const canvas::Image& image, std::span<const canvas::Rect> damage)
{
    const canvas::Rect whole{0, 0, image.Width(), image.Height()};
    // Counts add up over calls, and a pixel under two overlapping rectangles counts twice.
    for (const canvas::Rect& rect : damage) {
        const canvas::Rect within = rect.Intersected(whole);
        if (within.IsEmpty())
            continue;
        for (auto y = static_cast<int>(within.top); y < within.bottom; ++y)
            for (auto x = static_cast<int>(within.left); x < within.right; ++x)
                ++counts_[image.Row(y)[x] & 0xFFFFFFu];
    }
}

std::vector<canvas::Color> ColourCount::MostFrequent(std::size_t maxColours) const
{
    // Qualified, because the plain name would find this member instead of the function above.
    return imagefiles::MostFrequent(counts_, maxColours);
}

IndexedFrame IndexColours(const std::vector<canvas::Color>& pixels, std::size_t maxColours,
                          const std::function<bool(canvas::Color)>& first)
{
    // A limit of 0 becomes 1.
    maxColours = std::clamp<std::size_t>(maxColours, 1, kMaxPaletteSize);
    const auto counts = CountColours(pixels);
    IndexedFrame frame;
    frame.palette = MostFrequent(counts, maxColours, first);
    // Judged by distinct colours, not pixels: three colours under a limit of two are not exact.
    frame.exact = counts.size() <= maxColours;
    if (frame.palette.empty())
        frame.palette.push_back(canvas::clWhite);

    // Nearest scans the whole palette, so it runs once per distinct colour instead of once per
    // pixel. A colour that made it into the palette finds itself at distance 0.
    std::unordered_map<canvas::Color, std::uint8_t> indexOf;
    for (const auto& [colour, count] : counts)
        indexOf.emplace(colour, Nearest(frame.palette, colour));

    frame.indices.reserve(pixels.size());
    for (const canvas::Color pixel : pixels)
        frame.indices.push_back(indexOf.at(pixel & 0xFFFFFFu));
    return frame;
}

IndexedFrame IndexFrame(const canvas::Image& image)
{
    std::vector<canvas::Color> pixels;
    pixels.reserve(static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()));
    // Rows are joined top to bottom without gaps, so the index of pixel (x, y) ends up at y *
    // width + x.
    for (int y = 0; y < image.Height(); ++y)
        pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.Width());
    return IndexColours(pixels);
}

} // namespace imagefiles
