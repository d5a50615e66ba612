#pragma once

#include "Color.h"
#include "Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace canvas {

class FontProvider;
class Image;

// Vertical extent of a font's line, in whole pixels above and below the baseline.
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    friend bool operator==(FontMetrics, FontMetrics) = default;
};

// How to place the glyphs of a text drawn at another size than it is laid
// out in: glyph i's pen position is toDevice(x + the advances of the glyphs
// before it at layoutEm).
struct GlyphPlacement {
    int layoutEm = 0;
    std::function<std::int64_t(std::int64_t)> toDevice; // empty: advances of the drawn size
};

// Loads fonts and draws text with FreeType. A font provider says which file a
// family name stands for: by default the platform's (fontconfig's best
// installed match on the desktop, in normal weight and upright style).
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
// The first time a family finds no usable font, the report set by
// OnMissingFont runs, since the picture then silently loses its texts.
// Em heights above kMaxEmPixels are drawn at kMaxEmPixels.
class FontService {
public:
    static constexpr int kMaxEmPixels = 1024;

    // Resolves family names through the platform's provider.
    FontService();
    // Uses the given font file for every family name (index 0 of the file).
    explicit FontService(std::string fontFile);
    explicit FontService(std::unique_ptr<FontProvider> provider);
    ~FontService();
    FontService(const FontService&) = delete;
    FontService& operator=(const FontService&) = delete;

    // Runs `report` the first time a family finds no usable font.
    void OnMissingFont(std::function<void()> report);

    // The file a family name resolves to, empty when none.
    std::string ResolvedFile(const std::string& family);
    // The family and style of the face text in `family` is drawn with
    // ("DejaVu Sans Book"), empty when no usable font was found.
    std::string FaceName(const std::string& family);
    FontMetrics Metrics(const std::string& family, int emPixels);
    int TextWidth(const std::string& family, int emPixels, std::string_view text);
    // Blends the glyphs in `color` over the image, the first glyph's pen
    // position at (x, baseline); clipped to the image and to `clip`.
    void DrawText(Image& target, std::int64_t x, std::int64_t baseline, const std::string& family, int emPixels,
                  std::string_view text, Color color, const Rect& clip = kNoClip,
                  const GlyphPlacement& placement = {});
    // The pixels within `within` that DrawText with the same arguments may
    // change: the union of its glyphs' bitmaps that can reach `within`
    // (it may stick out of it), empty when none does.
    Rect InkBox(std::int64_t x, std::int64_t baseline, const std::string& family, int emPixels, std::string_view text,
                const GlyphPlacement& placement = {}, const Rect& within = kNoClip);

    static constexpr Rect kNoClip{INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX};

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace canvas
