/*
 * Registers a callback that looks up its text only when it runs, then writes one flushed line to
 * standard error.
 */
#include "MissingFont.h"

#include "FontService.h"
#include "Texts.h"

#include <cstdio>
#include <string>

namespace core {

void ReportMissingFont(canvas::FontService& fonts)
{
    fonts.OnMissingFont([] {
        const std::string line = "Morvalis: " + std::string(core::text::Tr(core::text::kNoFont)) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    });
}

} // namespace core
