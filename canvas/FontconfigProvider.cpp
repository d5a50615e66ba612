/*
 * Turns a family name into a font file path and face index by asking fontconfig for its nearest
 * match. Find answers from a cache and calls Match on a miss; Match loads the configuration on
 * first use and keeps it for later lookups. A failed lookup gives an empty location, which is
 * cached like any other answer.
 */
#include "FontProvider.h"

#include <fontconfig/fontconfig.h>

#include <unordered_map>

namespace canvas {

namespace {

constexpr std::size_t kMaxCachedFamilies = 256;

// Resolves family names to fontconfig's best installed match, in normal
// weight and upright style, and remembers the answers.
class FontconfigProvider : public FontProvider {
public:
    ~FontconfigProvider() override
    {
        if (config_ != nullptr)
            FcConfigDestroy(config_);
    }

    FontLocation Find(const std::string& family) override
    {
        if (const auto it = families_.find(family); it != families_.end())
            return it->second;
        // Starting over bounds the memory: the 257th distinct family empties the map and is then
        // stored alone.
        if (families_.size() >= kMaxCachedFamilies)
            families_.clear();
        return families_[family] = Match(family);
    }

private:
    FontLocation Match(const std::string& family);

    FcConfig* config_ = nullptr;
    bool configTried_ = false;
    std::unordered_map<std::string, FontLocation> families_;
};

FontLocation FontconfigProvider::Match(const std::string& family)
{
    // Loading is tried once, so after a failure later lookups return empty without loading again.
    if (!configTried_) {
        configTried_ = true;
        config_ = FcInitLoadConfigAndFonts();
    }
    if (config_ == nullptr)
        return {};
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have run on the pattern first.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return {};
    FontLocation found;
    FcChar8* path = nullptr;
    // The string belongs to match, so path must be used before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
        found.path = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &found.index) != FcResultMatch)
        found.index = 0;
    FcPatternDestroy(match);
    return found;
}

} // namespace

std::unique_ptr<FontProvider> MakeSystemFontProvider() { return std::make_unique<FontconfigProvider>(); }

} // namespace canvas
