#pragma once

#include "MoCatalogue.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Which language the program speaks, and the gettext catalogues it reads
// its texts from. The texts in the sources are German, the program's source
// language: German needs no catalogue, and it is what any language without
// one gets. Every front end chooses once at its start (the web page again
// when the user picks another language) and then asks core::text for texts.
namespace core::language {

// The gettext domain: catalogues are <folder>/<language>/LC_MESSAGES/morvalis.mo.
inline constexpr const char* kDomain = "morvalis";
// The language of the texts in the sources.
inline constexpr std::string_view kSource = "de";

// The languages the environment asks for, best first, as gettext reads
// them: the colon-separated LANGUAGE, then the first set one of LC_ALL,
// LC_MESSAGES and LANG. LANGUAGE counts only while that locale is not
// plainly "C" or "POSIX", as in gettext; the locale need not be installed.
std::vector<std::string> FromEnvironment(const std::function<const char*(const char*)>& getenv);

// The first of `requested` ("en_US.UTF-8", "en-GB", "de", …) that is the
// source language or has a catalogue, tried with its country and then
// without; the source language when none is. `hasCatalogue` is asked with
// names like "en_US" and "en".
std::string Choose(const std::vector<std::string>& requested,
                   const std::function<bool(const std::string&)>& hasCatalogue);

// Whether `folder` holds a catalogue for `language`.
bool HasCatalogue(const std::string& folder, const std::string& language);

// The catalogues' folder: share/locale beside the installed program, else
// the build tree's (tests and uninstalled runs).
std::string CatalogueFolder();

// Speaks `language` from now on, with its catalogue from `folder`. The
// language must be the source or one Choose may return.
void Use(const std::string& language, const std::string& folder);

// Chooses from the environment and uses the choice; returns it.
std::string UseFromEnvironment();

// The catalogue in use where the C library's gettext cannot read one (the
// web module); empty elsewhere.
const MoCatalogue& Catalogue();

// The language in use: "de" until Use says otherwise.
const std::string& Current();
bool IsSource();

// The decimal separator of numbers the program formats itself ("%f" texts:
// the speed field, the time difference): the locale's in German, the
// language's own otherwise, because the German window follows the system's
// number settings.
std::string DecimalSeparatorText(std::string_view localeSeparator);
// The same as one character, '.' where the language's is longer.
char32_t DecimalSeparator(char32_t localeSeparator);

} // namespace core::language
