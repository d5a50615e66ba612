/*
 * Measures two texts with a font service whose file does not exist: both widths are 0, and only
 * one German line reaches stderr.
 */
#include "FontService.h"
#include "MissingFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MissingFont, IsReportedOnceInGerman)
{
    canvas::FontService missing("/nonexistent/font.ttf");
    core::ReportMissingFont(missing);
    testing::internal::CaptureStderr();
    EXPECT_EQ(missing.TextWidth("Verdana", 19, "Uhr"), 0);
    EXPECT_EQ(missing.TextWidth("Verdana", 19, "Zeit"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Morvalis: Keine verwendbare Schrift gefunden; das Bild zeigt keine Texte.\n");
}

} // namespace
