#include "FontService.h"

#include "FontProvider.h"
#include "Image.h"
#include "Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace canvas {

namespace {

// Grey-level anti-aliasing with light (vertical-only) hinting: glyph shapes stay
// true to the design while stems and the baseline sit on whole pixels.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;
constexpr std::size_t kGlyphCacheBudget = 8u << 20;
constexpr std::size_t kMaxCachedSizes = 64;
constexpr std::size_t kMaxCachedFamilies = 256;

// One file for every family name.
class FixedFontProvider : public FontProvider {
public:
    explicit FixedFontProvider(std::string file) : file_(std::move(file)) {}
    FontLocation Find(const std::string&) override { return {file_, 0}; }

private:
    std::string file_;
};

struct Glyph {
    int advance = 0; // whole pixels
    int left = 0;    // bitmap origin relative to the pen position, x to the right
    int top = 0;     // and y upward from the baseline
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> alpha; // width × rows coverage, 0..255

    std::size_t Bytes() const { return sizeof(Glyph) + alpha.size() + 32; }
};

struct SizedFace {
    FT_Face face = nullptr;
    int em = 0;
    FontMetrics metrics;
    // Where any glyph's bitmap may lie, relative to its pen position on the
    // baseline (y down): the face's bounding box at this size, widened for
    // hinting. Empty when the face does not say (bitmap fonts).
    Rect reach;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// The face's bounding box, which holds every glyph's outline, at the size
// set last, in whole pixels and widened by what hinting may move an outline.
Rect GlyphReach(FT_Face face, int em)
{
    if (!FT_IS_SCALABLE(face))
        return {};
    const FT_Fixed xs = face->size->metrics.x_scale;
    const FT_Fixed ys = face->size->metrics.y_scale;
    const auto floorPixels = [](FT_Pos v) { return static_cast<std::int64_t>(v >= 0 ? v / 64 : -((-v + 63) / 64)); };
    const auto ceilPixels = [&floorPixels](FT_Pos v) { return -floorPixels(-v); };
    const std::int64_t slack = 2 + em / 8;
    return {floorPixels(FT_MulFix(face->bbox.xMin, xs)) - slack, -ceilPixels(FT_MulFix(face->bbox.yMax, ys)) - slack,
            ceilPixels(FT_MulFix(face->bbox.xMax, xs)) + slack, -floorPixels(FT_MulFix(face->bbox.yMin, ys)) + slack};
}

int CeilPixels(FT_Pos value26_6) { return static_cast<int>(std::clamp<FT_Pos>((value26_6 + 63) / 64, 0, 1 << 20)); }

// Copies FreeType's bitmap into one byte of coverage per pixel, top row first.
void CopyCoverage(const FT_Bitmap& bitmap, Glyph& glyph)
{
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        return; // colour bitmaps are not drawn; the glyph still advances
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.alpha.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
    const std::ptrdiff_t pitch = bitmap.pitch;
    for (int r = 0; r < glyph.rows; ++r) {
        // A negative pitch means the rows are stored bottom-up.
        const std::ptrdiff_t rowInMemory = pitch >= 0 ? r : glyph.rows - 1 - r;
        const unsigned char* src = bitmap.buffer + rowInMemory * (pitch >= 0 ? pitch : -pitch);
        std::uint8_t* dst = glyph.alpha.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(glyph.width);
        for (int c = 0; c < glyph.width; ++c) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                dst[c] = static_cast<std::uint8_t>(std::min(255, src[c] * 255 / std::max(1, bitmap.num_grays - 1)));
            else
                dst[c] = (src[c / 8] & (0x80 >> (c % 8))) != 0 ? 255 : 0;
        }
    }
}

std::uint32_t BlendPixel(std::uint32_t dst, Color color, unsigned a)
{
    const auto channel = [a](unsigned c, unsigned d) { return (c * a + d * (255 - a) + 127) / 255; };
    return 0xFF000000u | (channel(Red(color), Red(dst)) << 16) | (channel(Green(color), Green(dst)) << 8) |
           channel(Blue(color), Blue(dst));
}

void BlitGlyph(Image& target, const Glyph& glyph, std::int64_t gx, std::int64_t gy, Color color, const Rect& clip)
{
    const std::int64_t x0 = std::max<std::int64_t>({gx, 0, clip.left});
    const std::int64_t y0 = std::max<std::int64_t>({gy, 0, clip.top});
    const std::int64_t x1 = std::min<std::int64_t>({gx + glyph.width, target.Width(), clip.right});
    const std::int64_t y1 = std::min<std::int64_t>({gy + glyph.rows, target.Height(), clip.bottom});
    if (x0 >= x1 || y0 >= y1)
        return;
    const std::uint32_t solid = Image::Opaque(color);
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::uint8_t* src = glyph.alpha.data() + (y - gy) * glyph.width + (x0 - gx);
        std::uint32_t* dst = target.Row(static_cast<int>(y)) + x0;
        for (std::int64_t i = 0; i < x1 - x0; ++i) {
            const unsigned a = src[i];
            if (a == 255)
                dst[i] = solid;
            else if (a != 0)
                dst[i] = BlendPixel(dst[i], color, a);
        }
    }
}

} // namespace

struct FontService::Impl {
    explicit Impl(std::unique_ptr<FontProvider> fontProvider) : provider(std::move(fontProvider)) {}
    ~Impl();

    std::unique_ptr<FontProvider> provider;
    FT_Library library = nullptr;
    bool libraryTried = false;
    std::map<FontLocation, FT_Face> faces; // null when the file could not be loaded
    // The face each family name came to, so a text drawn every frame asks
    // the provider (and copies its file name) only once.
    std::map<std::string, FT_Face, std::less<>> familyFaces;
    std::map<std::pair<FT_Face, int>, SizedFace> sizes;
    std::size_t glyphBytes = 0;
    bool missingReported = false;
    std::function<void()> reportMissing;

    FT_Library Library();
    FT_Face FaceFor(const std::string& family);
    FontLocation Resolve(const std::string& family) { return provider ? provider->Find(family) : FontLocation{}; }
    FT_Face Face(const FontLocation& file);
    SizedFace* Sized(const std::string& family, int emPixels);
    const Glyph* GlyphFor(SizedFace& sized, char32_t codePoint);
    Glyph Render(SizedFace& sized, char32_t codePoint);
    // Calls visit(glyph, left edge of its bitmap) for each glyph of `text`
    // as DrawText places it.
    // Glyphs placed by `placement` that cannot reach `within` are passed
    // over unrendered: a text drawn large mostly off the picture would
    // otherwise render every glyph at its full size.
    template <typename Visit>
    void WalkGlyphs(std::int64_t x, std::int64_t baseline, const std::string& family, int emPixels,
                    std::string_view text, const GlyphPlacement& placement, const Rect& within, Visit visit);
};

FontService::Impl::~Impl()
{
    sizes.clear();
    for (auto& entry : faces)
        if (entry.second != nullptr)
            FT_Done_Face(entry.second);
    if (library != nullptr)
        FT_Done_FreeType(library);
}

FT_Library FontService::Impl::Library()
{
    if (!libraryTried) {
        libraryTried = true;
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    return library;
}

FT_Face FontService::Impl::Face(const FontLocation& file)
{
    if (file.path.empty())
        return nullptr;
    if (const auto it = faces.find(file); it != faces.end())
        return it->second;
    FT_Face face = nullptr;
    FT_Library lib = Library();
    if (lib == nullptr || FT_New_Face(lib, file.path.c_str(), file.index, &face) != 0)
        face = nullptr;
    if (face != nullptr && FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->charmap == nullptr) {
        FT_Done_Face(face); // no way to map text to glyphs
        face = nullptr;
    }
    faces[file] = face;
    return face;
}

FT_Face FontService::Impl::FaceFor(const std::string& family)
{
    if (const auto it = familyFaces.find(family); it != familyFaces.end())
        return it->second;
    FT_Face face = Face(Resolve(family));
    if (familyFaces.size() >= kMaxCachedFamilies)
        familyFaces.clear();
    familyFaces.emplace(family, face);
    if (face == nullptr && !missingReported) {
        missingReported = true;
        if (reportMissing)
            reportMissing();
    }
    return face;
}

SizedFace* FontService::Impl::Sized(const std::string& family, int emPixels)
{
    if (emPixels < 1)
        return nullptr;
    const int em = std::min(emPixels, kMaxEmPixels);
    FT_Face face = FaceFor(family);
    if (face == nullptr)
        return nullptr;
    const auto key = std::make_pair(face, em);
    if (const auto it = sizes.find(key); it != sizes.end())
        return &it->second;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0)
        return nullptr;
    if (sizes.size() >= kMaxCachedSizes) {
        sizes.clear();
        glyphBytes = 0;
    }
    SizedFace& sized = sizes[key];
    sized.face = face;
    sized.em = em;
    sized.metrics = {CeilPixels(face->size->metrics.ascender), CeilPixels(-face->size->metrics.descender)};
    sized.reach = GlyphReach(face, em);
    return &sized;
}

Glyph FontService::Impl::Render(SizedFace& sized, char32_t codePoint)
{
    Glyph glyph;
    // The face is shared by all sizes, so its size is set again before each load.
    if (FT_Set_Pixel_Sizes(sized.face, 0, static_cast<FT_UInt>(sized.em)) != 0)
        return glyph;
    const FT_UInt index = FT_Get_Char_Index(sized.face, codePoint);
    if (FT_Load_Glyph(sized.face, index, kLoadFlags | FT_LOAD_RENDER) != 0)
        return glyph; // drawn as nothing, with no advance
    const FT_GlyphSlot slot = sized.face->glyph;
    glyph.advance = static_cast<int>(std::clamp<FT_Pos>((slot->advance.x + 32) / 64, 0, 1 << 20));
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    CopyCoverage(slot->bitmap, glyph);
    return glyph;
}

const Glyph* FontService::Impl::GlyphFor(SizedFace& sized, char32_t codePoint)
{
    if (const auto it = sized.glyphs.find(codePoint); it != sized.glyphs.end())
        return &it->second;
    Glyph glyph = Render(sized, codePoint);
    if (glyphBytes + glyph.Bytes() > kGlyphCacheBudget) {
        for (auto& entry : sizes)
            entry.second.glyphs.clear();
        glyphBytes = 0;
    }
    glyphBytes += glyph.Bytes();
    return &sized.glyphs.emplace(codePoint, std::move(glyph)).first->second;
}

FontService::FontService() : FontService(MakeSystemFontProvider()) {}

FontService::FontService(std::string fontFile) : FontService(std::make_unique<FixedFontProvider>(std::move(fontFile)))
{
}

FontService::FontService(std::unique_ptr<FontProvider> provider) : impl_(std::make_unique<Impl>(std::move(provider)))
{
}

FontService::~FontService() = default;

void FontService::OnMissingFont(std::function<void()> report) { impl_->reportMissing = std::move(report); }

std::string FontService::ResolvedFile(const std::string& family) { return impl_->Resolve(family).path; }

std::string FontService::FaceName(const std::string& family)
{
    const FT_Face face = impl_->FaceFor(family);
    if (face == nullptr || face->family_name == nullptr)
        return {};
    std::string name = face->family_name;
    if (face->style_name != nullptr && *face->style_name != '\0')
        name += std::string(" ") + face->style_name;
    return name;
}

FontMetrics FontService::Metrics(const std::string& family, int emPixels)
{
    const SizedFace* sized = impl_->Sized(family, emPixels);
    return sized == nullptr ? FontMetrics{} : sized->metrics;
}

int FontService::TextWidth(const std::string& family, int emPixels, std::string_view text)
{
    SizedFace* sized = impl_->Sized(family, emPixels);
    if (sized == nullptr)
        return 0;
    std::int64_t width = 0;
    for (std::size_t pos = 0; pos < text.size();)
        width += impl_->GlyphFor(*sized, NextCodePoint(text, pos))->advance;
    return static_cast<int>(std::min<std::int64_t>(width, std::numeric_limits<int>::max()));
}

template <typename Visit>
void FontService::Impl::WalkGlyphs(std::int64_t x, std::int64_t baseline, const std::string& family, int emPixels,
                                   std::string_view text, const GlyphPlacement& placement, const Rect& within,
                                   Visit visit)
{
    // Layout positions first: looking up another size may flush the caches
    // the drawn size's glyphs live in.
    std::vector<std::int64_t> pens;
    if (placement.toDevice) {
        SizedFace* layout = Sized(family, placement.layoutEm);
        std::int64_t pen = x;
        for (std::size_t pos = 0; pos < text.size();) {
            pens.push_back(placement.toDevice(pen));
            const char32_t codePoint = NextCodePoint(text, pos);
            if (layout != nullptr)
                pen += GlyphFor(*layout, codePoint)->advance;
        }
    }
    SizedFace* sized = Sized(family, emPixels);
    if (sized == nullptr)
        return;
    std::int64_t pen = x;
    for (std::size_t pos = 0, i = 0; pos < text.size(); ++i) {
        const char32_t codePoint = NextCodePoint(text, pos);
        if (i < pens.size()) {
            pen = pens[i];
            const Rect& r = sized->reach;
            if (!r.IsEmpty()
                && Rect{pen + r.left, baseline + r.top, pen + r.right, baseline + r.bottom}.Intersected(within).IsEmpty())
                continue; // the next pen position is known without this glyph
        }
        const Glyph* glyph = GlyphFor(*sized, codePoint);
        visit(*glyph, pen + glyph->left);
        pen += glyph->advance;
    }
}

void FontService::DrawText(Image& target, std::int64_t x, std::int64_t baseline, const std::string& family,
                           int emPixels, std::string_view text, Color color, const Rect& clip,
                           const GlyphPlacement& placement)
{
    const Rect within = clip.Intersected(target.Bounds());
    impl_->WalkGlyphs(x, baseline, family, emPixels, text, placement, within,
                      [&](const Glyph& glyph, std::int64_t left) {
                          BlitGlyph(target, glyph, left, baseline - glyph.top, color, clip);
                      });
}

Rect FontService::InkBox(std::int64_t x, std::int64_t baseline, const std::string& family, int emPixels,
                         std::string_view text, const GlyphPlacement& placement, const Rect& within)
{
    Rect box;
    impl_->WalkGlyphs(x, baseline, family, emPixels, text, placement, within, [&](const Glyph& glyph, std::int64_t left) {
        if (glyph.width <= 0 || glyph.rows <= 0)
            return;
        const Rect ink{left, baseline - glyph.top, left + glyph.width, baseline - glyph.top + glyph.rows};
        box = box.United(ink);
    });
    return box;
}

} // namespace canvas
