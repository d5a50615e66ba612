#include "Texts.h"

#include "Language.h"

#include <array>
#include <climits>
#include <libintl.h>
#include <utility>

namespace core::text {

std::string_view Tr(std::string_view text)
{
    // German is the texts' own language: no catalogue is asked.
    if (text.empty() || language::IsSource())
        return text;
#ifdef __GLIBC__
    return ::dgettext(language::kDomain, text.data());
#else
    const std::string* translated = language::Catalogue().Find(text);
    return translated != nullptr ? std::string_view(*translated) : text;
#endif
}

std::string_view Tr(Plural text, unsigned long n)
{
    if (language::IsSource())
        return n == 1 ? text.one : text.many;
#ifdef __GLIBC__
    return ::dngettext(language::kDomain, text.one.data(), text.many.data(), n);
#else
    if (const std::string* translated = language::Catalogue().Find(text.one, n))
        return *translated;
    return n == 1 ? text.one : text.many;
#endif
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t place = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && place < args.size()) {
            out += args.begin()[place];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

unsigned long PluralCount(std::string_view number)
{
    unsigned long n = 0;
    for (const char c : number) {
        if (c == '-' && n == 0)
            continue;
        if (c < '0' || c > '9')
            return 2;
        // A number beyond the range counts as the largest there is.
        const unsigned long digit = static_cast<unsigned long>(c - '0');
        n = n > (ULONG_MAX - digit) / 10 ? ULONG_MAX : n * 10 + digit;
    }
    return n;
}

std::string_view Lookup(std::string_view key)
{
    // The texts a page shows before its first frame or sets as attributes.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 36> kByKey{{
        {"SpeedCaption", kSpeedCaption},
        {"Start", kStart},
        {"Stop", kStop},
        {"TimeCaption", kTimeCaption},
        {"Explanation", kExplanation},
        {"PictureName", kPictureName},
        {"PictureSummary", kPictureSummary},
        {"Presentation", kPresentation},
        {"PageHeading", kPageHeading},
        {"HelpButton", kHelpButton},
        {"SaveMenu", kSaveMenu},
        {"SavePicture", kSavePicture},
        {"CopyPicture", kCopyPicture},
        {"SaveAnimation", kSaveAnimation},
        {"AnimationLength", kAnimationLength},
        {"SavingAnimation", kSavingAnimation},
        {"SaveFailed", kSaveFailed},
        {"Sound", kSound},
        {"SoundOn", kSoundOn},
        {"SoundOff", kSoundOff},
        {"NoSound", kNoSound},
        {"PictureCopied", kPictureCopied},
        {"PresentationOn", kPresentationOn},
        {"PresentationOff", kPresentationOff},
        {"AboutSummary", kAboutSummary},
        {"AboutCopyright", kAboutCopyright},
        {"AboutIncludes", kAboutIncludes},
        {"AboutFreeType", kAboutFreeType},
        {"AboutImageLibraries", kAboutImageLibraries},
        {"AboutFont", kAboutFont},
        {"AboutDesktop", kAboutDesktop},
        {"NoWasmHeading", kNoWasmHeading},
        {"NoWasm", kNoWasm},
        {"NoScript", kNoScript},
        {"ManifestName", kManifestName},
        {"ManifestDescription", kManifestDescription},
    }};
    for (const auto& [name, text] : kByKey)
        if (name == key)
            return Tr(text);
    return {};
}

scene::Captions PictureCaptions()
{
    scene::Captions words;
    words.movingClock = Tr(kMovingClock);
    words.restingClock = Tr(kRestingClock);
    words.observedTime = Tr(kObservedTime);
    words.atRest = Tr(kAtRest);
    words.moving = Tr(kMoving);
    words.dilatation = Tr(kDilatation);
    words.timeDifference = Tr(kTimeDifference);
    words.point = Tr(kDecimalPoint);
    words.triangle = {std::string(Tr(kTriangleHypotenuse)), std::string(Tr(kTriangleVertical)),
                      std::string(Tr(kTriangleWay)),        std::string(Tr(kTriangleNoWay)),
                      std::string(Tr(kTrianglePythagoras)), std::string(Tr(kTriangleSolved)),
                      std::string(Tr(kTriangleResult))};
    return words;
}

} // namespace core::text
