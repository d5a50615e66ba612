#pragma once

#include "Language.h"

#include <string>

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
