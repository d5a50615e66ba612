#include "FontProvider.h"

namespace canvas {

namespace {

// The web build carries one face, DejaVu Sans (what fontconfig picks for
// Verdana on Debian), at this path of its in-memory file system.
constexpr const char* kEmbeddedFont = "/fonts/DejaVuSans.ttf";

class EmbeddedFontProvider : public FontProvider {
public:
    FontLocation Find(const std::string&) override { return {kEmbeddedFont, 0}; }
};

} // namespace

std::unique_ptr<FontProvider> MakeSystemFontProvider() { return std::make_unique<EmbeddedFontProvider>(); }

} // namespace canvas
