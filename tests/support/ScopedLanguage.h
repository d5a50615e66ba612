#pragma once

#include "Language.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// Speaks `language` (with the build's catalogues) until it goes out of
// scope, then German again.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const std::string& language)
    {
        core::language::Use(language, core::language::CatalogueFolder());
    }
    ~ScopedLanguage() { core::language::Use(std::string(core::language::kSource), ""); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

// The languages of a comma-separated list ("en,fr"), as the build hands the
// shipped ones to the tests.
inline std::vector<std::string> LanguageList(std::string_view list)
{
    std::vector<std::string> languages;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(',', at), list.size());
        languages.emplace_back(list.substr(at, end - at));
        at = end + 1;
    }
    return languages;
}
