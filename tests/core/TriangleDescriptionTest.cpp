// With the light-clock triangle on the picture, its description ends with
// the derivation in words and this frame's numbers; what is told unasked
// stays brief.
#include "PictureDescription.h"
#include "SceneModel.h"

#include "ScopedLanguage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(TriangleDescription, EndsTheDescriptionWithTheDerivationAndItsNumbers)
{
    const scene::SceneState at = scene::EvaluateScene(0, 2500, 0.3, 1008, 615);
    core::PictureDescription description;
    description.Frame(at, ",", 2500);
    const std::string plain = description.Text();
    EXPECT_EQ(plain, core::PictureDescription::Describe(at, ","));

    description.ShowTriangle(true);
    const std::string with = description.Text();
    EXPECT_THAT(with, StartsWith(plain + " Das Licht der bewegten Uhr l\u00e4uft schr\u00e4g: c mal \u0394t ist die "
                                         "Hypotenuse"));
    EXPECT_THAT(with, EndsWith("hier 1,048 mal \u0394t null, 1,048 Sekunden f\u00fcr einen Weg des Lichts von "
                               "Spiegel zu Spiegel."));
    // Told unasked, the frame stays brief.
    EXPECT_THAT(description.Announcement(), Not(HasSubstr("Pythagoras")));

    // At rest a crossing takes one second.
    EXPECT_THAT(core::PictureDescription::DescribeTriangle(scene::EvaluateScene(0, 700, 0.0, 1008, 615)),
                EndsWith("hier 1 mal \u0394t null, 1 Sekunde f\u00fcr einen Weg des Lichts von Spiegel zu Spiegel."));
    description.ShowTriangle(false);
    EXPECT_EQ(description.Text(), plain);
}

TEST(TriangleDescription, SpeaksEnglish)
{
    const ScopedLanguage english("en");
    const std::string text = core::PictureDescription::DescribeTriangle(scene::EvaluateScene(0, 2500, 0.9, 1008, 615));
    EXPECT_THAT(text, StartsWith("The moving clock's light runs slantwise: c times \u0394t is the hypotenuse"));
    EXPECT_THAT(text, EndsWith("here 2.294 times \u0394t zero, 2.294 seconds for one way of the light from mirror to "
                               "mirror."));
}

} // namespace
