#include "Language.h"

#include "Texts.h"

#include <clocale>
#include <cstdlib>
#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core::language {

namespace {

std::string& CurrentLanguage()
{
    static std::string language(kSource);
    return language;
}

MoCatalogue& LoadedCatalogue()
{
    static MoCatalogue catalogue;
    return catalogue;
}

// "en_US.UTF-8@euro" and "en-US" become "en_US"; "C", "POSIX" and "" stay.
std::string Bare(std::string_view tag)
{
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::string bare(tag);
    for (char& c : bare)
        if (c == '-')
            c = '_';
    return bare;
}

bool IsPlainC(std::string_view locale) { return locale == "C" || locale == "POSIX"; }

} // namespace

std::vector<std::string> FromEnvironment(const std::function<const char*(const char*)>& getenv)
{
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    std::vector<std::string> requested;
    const char* list = getenv("LANGUAGE");
    if (list != nullptr && !IsPlainC(locale)) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (const std::string_view entry = rest.substr(0, colon); !entry.empty())
                requested.emplace_back(entry);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    if (!locale.empty())
        requested.emplace_back(locale);
    return requested;
}

std::string Choose(const std::vector<std::string>& requested,
                   const std::function<bool(const std::string&)>& hasCatalogue)
{
    for (const std::string& tag : requested) {
        const std::string bare = Bare(tag);
        if (bare.empty() || IsPlainC(bare))
            continue;
        const std::string language = bare.substr(0, bare.find('_'));
        if (language == kSource)
            return std::string(kSource);
        if (hasCatalogue(bare))
            return bare;
        if (language != bare && hasCatalogue(language))
            return language;
    }
    return std::string(kSource);
}

bool HasCatalogue(const std::string& folder, const std::string& language)
{
    struct stat info {};
    const std::string path = folder + "/" + language + "/LC_MESSAGES/" + kDomain + ".mo";
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string CatalogueFolder()
{
#ifdef __EMSCRIPTEN__
    return "/locale"; // the catalogues are compiled into the module there
#else
    // The program lives in <prefix>/bin (or /usr/games); its catalogues in
    // <prefix>/share/locale.
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) {
        std::string program(path, static_cast<std::size_t>(length));
        program.erase(program.rfind('/'));
        const std::string installed = program.substr(0, program.rfind('/')) + "/share/locale";
        if (HasCatalogue(installed, "en"))
            return installed;
    }
    return MORVALIS_BUILD_LOCALEDIR;
#endif
}

void Use(const std::string& language, const std::string& folder)
{
    CurrentLanguage() = language;
    if (IsSource())
        return; // the texts are the sources' own
#ifdef __GLIBC__
    ::bindtextdomain(kDomain, folder.c_str());
    ::bind_textdomain_codeset(kDomain, "UTF-8");
    // glibc takes the language from LANGUAGE, but ignores it while the
    // LC_MESSAGES locale is "C", which it is whenever the locale asked for
    // is not installed. C.UTF-8 is always there.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages == nullptr || IsPlainC(messages))
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    ::setenv("LANGUAGE", language.c_str(), 1);
    // Setting the domain again drops the translations glibc has cached.
    ::textdomain(::textdomain(nullptr));
#else
    // The web module's C library cannot map the catalogue into memory, so
    // it is read here.
    LoadedCatalogue() = MoCatalogue::Load(folder + "/" + language + "/LC_MESSAGES/" + kDomain + ".mo");
#endif
}

std::string UseFromEnvironment()
{
    const std::string folder = CatalogueFolder();
    const std::string language = Choose(FromEnvironment([](const char* name) { return std::getenv(name); }),
                                        [&](const std::string& l) { return HasCatalogue(folder, l); });
    Use(language, folder);
    return language;
}

const std::string& Current() { return CurrentLanguage(); }

const MoCatalogue& Catalogue() { return LoadedCatalogue(); }

bool IsSource() { return Current() == kSource; }

std::string DecimalSeparatorText(std::string_view localeSeparator)
{
    return std::string(IsSource() ? localeSeparator : text::Tr(text::kDecimalPoint));
}

char32_t DecimalSeparator(char32_t localeSeparator)
{
    if (IsSource())
        return localeSeparator;
    const std::string point = DecimalSeparatorText({});
    return point.size() == 1 ? static_cast<char32_t>(point[0]) : U'.';
}

} // namespace core::language
