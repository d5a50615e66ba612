// The language choice and the program's behaviour in English: the same
// clocks, labels and descriptions as in German, in the English catalogue's
// words and with a decimal point.
#include "Language.h"
#include "NumberStyle.h"
#include "Program.h"
#include "Utf8.h"
#include "MoCatalogue.h"
#include "ScopedLanguage.h"
#include "Clocks.h"
#include "PictureDescription.h"
#include "Zoom.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <climits>

#include <map>
#include <string>

namespace {

TEST(Language, TheEnvironmentChoosesACatalogueOrGerman)
{
    // LANGUAGE is a list tried in order, ahead of the locale variables: "fr:en" gives en because
    // fr has no catalogue, while "de:en" stops at de, which needs none. Empty entries, as in
    // "::en_AU::", are passed over. LC_ALL and LC_MESSAGES each win over LANG.
    const struct {
        std::map<std::string, std::string> env;
        const char* chosen;
    } cases[] = {
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "en-GB"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_FR.UTF-8"}}, "de"}, // no catalogue: German
        {{}, "de"},
        {{{"LANG", "C.UTF-8"}}, "de"},
        {{{"LANGUAGE", "fr:en"}, {"LANG", "fr_FR.UTF-8"}}, "en"},
        {{{"LANGUAGE", "de:en"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {{{"LANGUAGE", "en"}, {"LANG", "C"}}, "de"}, // gettext passes LANGUAGE over in "C"
        {{{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, "en"},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LC_MESSAGES", "de_CH.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "de"},
        {{{"LANGUAGE", "::en_AU::"}, {"LANG", "fr_FR"}}, "en"},
    };
    for (const auto& c : cases) {
        // Answers like getenv, with null for an unset variable, so the result does not depend on
        // the machine running the test. The pointer leads into c.env, which outlives the call.
        const auto get = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : c.env)
            shown += name + "=" + value + " ";
        // The predicate admits en alone, so the German results show that de is accepted without
        // being looked up as a catalogue.
        EXPECT_EQ(core::language::Choose(core::language::FromEnvironment(get),
                                         [](const std::string& l) { return l == "en"; }),
                  c.chosen)
            << shown;
    }
}

TEST(Language, EnglishClocksLabelsAndDescriptions)
{
    const ScopedLanguage english("en");
    std::uint32_t now = 1000;
    core::Clocks clocks([&] { return now; }, nullptr, 96);
    EXPECT_EQ(clocks.TimeLabel(), "Time");
    EXPECT_EQ(clocks.ButtonCaption(), "Start clocks");
    clocks.PressButton();
    EXPECT_EQ(clocks.ButtonCaption(), "Stop clocks");
    now = 3500;
    scene::FrameRequest view;
    view.speed = 0.3;
    view.deviceWidth = 1008;
    view.deviceHeight = 615;
    core::NumberStyle::WithLocale(U',').Apply(view);
    const scene::SceneState& at = clocks.MakeFrame(view);
    EXPECT_EQ(clocks.TimeLabel(), "Time: 2.5 s");
    EXPECT_EQ(core::PictureDescription::Describe(at, clocks.Separator()),
              "Time 2.5 seconds. Dilation factor 1.048: the moving clock runs that much slower. Time difference 5.76 "
              "fiftieths of a second: the moving clock is 0.12 seconds behind. Dials in fiftieths of a second: clock at "
              "rest 125, moving clock 119.");
    EXPECT_EQ(core::PictureDescription::BriefTime(at), "Time 2 seconds.");
    EXPECT_EQ(core::PictureDescription::BriefLag(at), "Lag 0.12 seconds.");
    EXPECT_EQ(core::PictureDescription::Factor(at), "Dilation factor 1.048.");
    EXPECT_EQ(core::SpokenZoom(150, true), "Zoom 150 %");
    EXPECT_EQ(core::SpokenZoom(300, false), "Zoom stays at 300 %");
    const scene::SceneState still = scene::EvaluateScene(0, 1000, 0.0, 1008, 615);
    EXPECT_EQ(core::SpokenTime(still), "Time 1 second");

    const scene::Captions words = core::text::PictureCaptions();
    EXPECT_EQ(words.movingClock, "Moving clock");
    EXPECT_EQ(words.restingClock, "Clock at rest");
    EXPECT_EQ(words.observedTime, "Observed time");
    EXPECT_EQ(words.point, ".");
}

TEST(Language, GermanNeedsNoCatalogueAndKeepsTheLocalesSeparator)
{
    { const ScopedLanguage english("en"); }
    EXPECT_EQ(core::language::Current(), "de");
    EXPECT_EQ(core::text::Tr(core::text::kStart), "Uhren starten");
    EXPECT_EQ(core::text::PictureCaptions().movingClock, "Bewegte Uhr");
}

// Which separator each number takes. The speed field and the time difference
// follow a locale only where there is one (the desktop's) and the program
// speaks German; the factor, the time label and every sentence take the
// language's, and a web page's language decides all of them.
TEST(NumberStyle, TheLocaleDecidesOnlyTheGermanDesktopsFieldAndDifference)
{
    constexpr char32_t kPage = 0; // no locale: a web page
    const struct {
        const char* language;
        char32_t locale;
        char32_t field;
        std::string_view label;
        std::string_view point; // the factor's
    } cases[] = {
        {"de", U'.', U'.', "Zeit: 2,5 s", ","},
        {"de", U',', U',', "Zeit: 2,5 s", ","},
        {"de", U'\u066B', U'\u066B', "Zeit: 2,5 s", ","}, // the Arabic separator
        {"de", U'5', U'.', "Zeit: 2,5 s", ","},           // a digit cannot separate
        {"de", kPage, U',', "Zeit: 2,5 s", ","},
        {"en", U',', U'.', "Time: 2.5 s", "."},
        {"en", kPage, U'.', "Time: 2.5 s", "."},
    };
    for (const auto& c : cases) {
        const ScopedLanguage speaking(c.language);
        const core::NumberStyle style =
            c.locale == kPage ? core::NumberStyle::OfLanguage() : core::NumberStyle::WithLocale(c.locale);
        EXPECT_EQ(style.field, c.field) << c.language << " " << static_cast<std::uint32_t>(c.locale);
        std::uint32_t now = 0;
        core::Program program([&] { return now; }, nullptr, 96, style);
        program.PressButton();
        now = 2500;
        scene::FrameRequest view;
        view.speed = 0.3;
        view.deviceWidth = 1008;
        view.deviceHeight = 615;
        const core::Result frame = program.Frame(view);
        EXPECT_EQ(frame.timeLabel, c.label) << c.language;
        // The difference is written with the field's separator.
        EXPECT_EQ(program.Scene().Separator(), canvas::EncodeCodePoint(c.field)) << c.language;
        EXPECT_EQ(core::text::PictureCaptions().point, c.point) << c.language;
    }
}

// A catalogue read from its file finds what the language in use finds.
TEST(MoCatalogue, FindsWhatGettextFinds)
{
    const core::MoCatalogue catalogue =
        core::MoCatalogue::Load(core::language::CatalogueFolder() + "/en/LC_MESSAGES/morvalis.mo");
    ASSERT_FALSE(catalogue.Empty());
    const ScopedLanguage english("en");
    using namespace core::text;
    for (const std::string_view text : {kStart, kStop, kSpeedCaption, kExplanation, kMovingClock, kDecimalPoint,
                                        kPageHeading, kSaveFailed, kSelectAll}) {
        const std::string* found = catalogue.Find(text);
        ASSERT_NE(found, nullptr) << text;
        EXPECT_EQ(*found, Tr(text));
    }
    for (const unsigned long n : {0ul, 1ul, 2ul, 5ul})
        EXPECT_EQ(*catalogue.Find(kSpokenTime.one, n), Tr(kSpokenTime, n)) << n;
    EXPECT_EQ(catalogue.Find("nicht im Katalog"), nullptr);
    EXPECT_TRUE(core::MoCatalogue::Load("/no/such/file.mo").Empty());
    EXPECT_TRUE(core::MoCatalogue(std::string_view("\x95\x04\x12\xde garbage")).Empty());
}

// A translation may put a text's numbers in any order; what is not a place
// of a number stays as written.
TEST(Texts, FillPutsEachNumberInItsPlace)
{
    const struct {
        std::string_view pattern;
        std::string_view expected;
    } cases[] = {
        {"Zeit: %1 s", "Zeit: 2,5 s"},
        {"%2 vor %1, wieder %2", "0,12 vor 2,5, wieder 0,12"},
        {"Vergrößerung %1 %", "Vergrößerung 2,5 %"},
        {"100 % und %3 bleiben", "100 % und %3 bleiben"}, // no third number
        {"%0 %a %", "%0 %a %"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::text::Fill(c.pattern, {"2,5", "0,12"}), c.expected) << c.pattern;
}

// Languages such as Polish or Russian choose a form by the whole number
// itself (2, 5 and 21 differ); a fraction takes the form of 2.
TEST(Texts, APluralFormIsChosenByTheNumberAsWritten)
{
    const struct {
        std::string_view number;
        unsigned long count;
    } cases[] = {
        {"0", 0}, {"1", 1}, {"5", 5}, {"21", 21}, {"-1", 1}, {"1,5", 2}, {"1.00", 2},
        {"99999999999999999999999", ULONG_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::text::PluralCount(c.number), c.count) << c.number;
}

TEST(MoCatalogue, PluralRulesAsCEvaluatesThem)
{
    const char* const polish = "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
    const char* const arabic =
        "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5)";
    const struct {
        const char* rule;
        unsigned long n, form;
    } cases[] = {
        {"n != 1", 1, 0}, {"n != 1", 0, 1}, {"(n != 1)", 7, 1}, {"0", 5, 0}, {"n>1", 1, 0}, {"n>1", 2, 1},
        {polish, 1, 0}, {polish, 3, 1}, {polish, 13, 2}, {polish, 22, 1}, {polish, 25, 2},
        {arabic, 0, 0}, {arabic, 2, 2}, {arabic, 105, 3}, {arabic, 111, 4}, {arabic, 100, 5},
        {"!(n%10) || n/0", 20, 1}, // a division by zero gives 0, not a crash
        {"n ? 1", 3, 0},            // malformed: form 0
        {"(n", 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::EvaluatePlural(c.rule, c.n), c.form) << c.rule << " for n = " << c.n;
}

} // namespace
