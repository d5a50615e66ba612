// The language choice and the program's behaviour in English: the same
// clocks, labels and descriptions as in German, in the English catalogue's
// words and with a decimal point.
#include "Language.h"
#include "ScopedLanguage.h"
#include "TClocks.h"
#include "TPictureDescription.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(Language, TheEnvironmentChoosesACatalogueOrGerman)
{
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
        const auto get = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : c.env)
            shown += name + "=" + value + " ";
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
    TClocks clocks([&] { return now; }, nullptr, 96);
    EXPECT_EQ(clocks.TimeLabel(), "Time");
    EXPECT_EQ(clocks.ButtonCaption(), "Start clocks");
    clocks.PressButton();
    EXPECT_EQ(clocks.ButtonCaption(), "Stop clocks");
    now = 3500;
    const TView view{0.3, 1008, 615, 1.0, core::language::DecimalSeparator(U',')};
    const scene::SceneState& at = clocks.MakeFrame(view);
    EXPECT_EQ(clocks.TimeLabel(), "Time: 2.5 s");
    EXPECT_EQ(TPictureDescription::Describe(at, clocks.Separator()),
              "Time 2.5 seconds. Dilation factor 1.048. Time difference 5.76. Clock at rest 125, moving clock 119.");
    const scene::SceneState still = scene::EvaluateScene(0, 1000, 0.0, 1008, 615);
    EXPECT_EQ(SpokenTime(still), "Time 1 second");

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
    EXPECT_EQ(core::language::DecimalSeparator(U'.'), U'.');
    EXPECT_EQ(core::language::DecimalSeparator(U','), U',');
    const ScopedLanguage english("en");
    EXPECT_EQ(core::language::DecimalSeparator(U','), U'.');
}

} // namespace
