#pragma once

#include "Color.h"
#include "DeviceBox.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace canvas {

class Image;

// Vertical extent of a font's line, in whole pixels above and below the baseline.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    friend bool operator==(FontMetrics, FontMetrics) = default;
};

// Loads fonts and draws text with FreeType. Family names are resolved through
// fontconfig to the best installed match, in normal weight and upright style.
//
// Sizes are em heights in pixels. Each glyph advances the pen by its hinted
// advance rounded to whole pixels, so a text's width is the sum of those
// integer advances and drawing places every glyph at an integer pen position;
// there is no kerning. Text is UTF-8; malformed bytes show as U+FFFD.
//
// Rendered glyphs are cached per face and size, within a fixed memory budget
// (the cache starts afresh when it would grow beyond it).
//
// Whenever no font can be had (no match, unreadable file, FreeType error, an
// em height below 1), text measures 0, has zero metrics and draws nothing.
// Em heights above kMaxEmPixels are drawn at kMaxEmPixels.
class FontService {
public:
    static constexpr int kMaxEmPixels = 1024;

    // Resolves family names through fontconfig.
    FontService();
    // Uses the given font file for every family name (index 0 of the file).
    explicit FontService(std::string fontFile);
    ~FontService();
    FontService(const FontService&) = delete;
    FontService& operator=(const FontService&) = delete;

    // The file a family name resolves to, empty when none.
    std::string ResolvedFile(const std::string& family);
    FontMetrics Metrics(const std::string& family, int emPixels);
    int TextWidth(const std::string& family, int emPixels, std::string_view text);
    // Blends the glyphs in `color` over the image, the first glyph's pen
    // position at (x, baseline); clipped to the image and to `clip`.
    void DrawText(Image& target, std::int64_t x, std::int64_t baseline, const std::string& family, int emPixels,
                  std::string_view text, Color color, const DeviceBox& clip = kNoClip);

    static constexpr DeviceBox kNoClip{INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX};

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace canvas
