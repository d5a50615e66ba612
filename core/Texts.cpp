/*
 * Gives the program's texts in the language in use, with the German text serving both as the
 * catalogue key and as the fallback. Tr does the lookup, and Lookup and PictureCaptions go through
 * it on each call, so they follow the language set at that moment. Fill and PluralCount deal with
 * the numbers in a text: one puts them in, the other finds the count that selects a plural form.
 */
#include "Texts.h"

#include "Language.h"
#include "NumberStyle.h"

#include <array>
#include <climits>
#include <utility>

namespace core::text {

std::string_view Tr(std::string_view text)
{
    // German is the texts' own language: no catalogue is asked.
    if (text.empty() || language::IsSource())
        return text;
    // A text without a translation is shown in German. A translated result is a view into the
    // catalogue's own string, so it must not outlive that string.
    const std::string* translated = language::Catalogue().Find(text);
    return translated != nullptr ? std::string_view(*translated) : text;
}

std::string_view Tr(Plural text, unsigned long n)
{
    // German has two forms: 1 takes the singular, and 0 takes the plural like any larger count.
    if (language::IsSource())
        return n == 1 ? text.one : text.many;
    // The singular alone is the key and n selects among the catalogue's forms; text.many serves
    // only German and the fallback.
    if (const std::string* translated = language::Catalogue().Find(text.one, n))
        return *translated;
    return n == 1 ? text.one : text.many;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    return FillPlaces(pattern, "%", [&args](char, std::size_t index) -> std::optional<std::string> {
        // A place without an argument stays visible: with two arguments, "%3" is left as written.
        if (index >= args.size())
            return std::nullopt;
        // std::initializer_list has no index operator, hence the pointer from begin().
        return std::string(args.begin()[index]);
    });
}

unsigned long PluralCount(std::string_view number)
{
    unsigned long n = 0;
    for (const char c : number) {
        // Skips a leading minus, so "-1" counts as 1. Once n is above 0 a minus is refused like
        // any other non-digit.
        if (c == '-' && n == 0)
            continue;
        // The comma in "2,5" ends the count here, and "1,0" gives 2 as well, although its value is
        // whole.
        if (c < '0' || c > '9')
            return 2;
        // A number beyond the range counts as the largest there is.
        const unsigned long digit = static_cast<unsigned long>(c - '0');
        // The test comes before the multiplication, which would otherwise wrap round to a small
        // count. Once n is ULONG_MAX, further digits keep it there.
        n = n > (ULONG_MAX - digit) / 10 ? ULONG_MAX : n * 10 + digit;
    }
    // An empty number reaches this point with n still 0.
    return n;
}

// Keys match exactly, case included. The table holds the German texts and translates only the one
// found, so it can be static and still follow a change of language. A new entry needs the array's
// size raised with it, or the initializer no longer compiles.
std::string_view Lookup(std::string_view key)
{
    // The texts a page shows before its first frame or sets as attributes;
    // tests/po/text_keys_test.py keeps these keys and the page's alike.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 48> kByKey{{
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
        {"Triangle", kTriangle},
        {"PictureCopied", kPictureCopied},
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
        {"AboutPrivacy", kAboutPrivacy},
        {"CopyLink", kCopyLink},
        {"LinkCopied", kLinkCopied},
        {"Embed", kEmbed},
        {"EmbedCodeLabel", kEmbedCodeLabel},
        {"CopyEmbedCode", kCopyEmbedCode},
        {"EmbedCodeCopied", kEmbedCodeCopied},
        {"CloseEmbed", kCloseEmbed},
        {"CopyRefused", kCopyRefused},
        {"SlowMotion", kSlowMotion},
        {"StepBack", kStepBack},
        {"StepForward", kStepForward},
        {"PreviousReflection", kPreviousReflection},
        {"NextReflection", kNextReflection},
        {"Continue", kContinue},
        {"SeenFromMovingClock", kSeenFromMovingClock},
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
    words.point = NumberStyle::LanguagePoint();
    // These are filled by position, so changing the order would put a formula in another one's
    // place.
    words.triangle = {std::string(Tr(kTriangleHypotenuse)), std::string(Tr(kTriangleVertical)),
                      std::string(Tr(kTriangleWay)),        std::string(Tr(kTriangleNoWay)),
                      std::string(Tr(kTrianglePythagoras)), std::string(Tr(kTriangleSolved)),
                      std::string(Tr(kTriangleResult))};
    return words;
}

scene::Captions PictureCaptions(bool movingFrame, bool nameClocks)
{
    scene::Captions words = PictureCaptions();
    // With both flags off the letters keep their defaults. Either flag alone brings the lettered
    // captions, so movingFrame names the clocks even when nameClocks is false.
    if (!movingFrame && !nameClocks)
        return words;
    // Seen from the moving clock, B moves in the upper row and A rests below.
    words.movingClock = Tr(movingFrame ? kMovingClockB : kMovingClockA);
    words.restingClock = Tr(movingFrame ? kRestingClockA : kRestingClockB);
    // The letters swap together with the captions: the moving clock is A in the usual view and B
    // when seen from the moving clock.
    words.movingLetter = Tr(movingFrame ? kClockB : kClockA);
    words.restingLetter = Tr(movingFrame ? kClockA : kClockB);
    return words;
}

} // namespace core::text
