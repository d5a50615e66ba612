#pragma once

#include <memory>
#include <string>
#include <tuple>

namespace canvas {

// A font face: its file and its index within the file. An empty path means
// no font.
struct FontLocation {
    std::string path;
    int index = 0;
    friend bool operator<(const FontLocation& a, const FontLocation& b)
    {
        return std::tie(a.path, a.index) < std::tie(b.path, b.index);
    }
};

// Tells the font service where a family's regular upright face lives.
class FontProvider {
public:
    virtual ~FontProvider() = default;
    virtual FontLocation Find(const std::string& family) = 0;
};

// The platform's own: fontconfig's best match on the desktop, the one face
// built into the module on the web.
std::unique_ptr<FontProvider> MakeSystemFontProvider();

} // namespace canvas
