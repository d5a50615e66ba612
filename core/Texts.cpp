#include "Texts.h"

#include <array>
#include <utility>

namespace core::text {

std::string_view Lookup(std::string_view key)
{
    // The texts a page shows before its first frame or sets as attributes.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kByKey{{
        {"Title", kTitle},
        {"SpeedCaption", kSpeedCaption},
        {"Start", kStart},
        {"Stop", kStop},
        {"TimeCaption", kTimeCaption},
        {"Explanation", kExplanation},
        {"SpeedDescription", kSpeedDescription},
        {"ButtonDescription", kButtonDescription},
        {"PictureName", kPictureName},
        {"PictureSummary", kPictureSummary},
        {"CopyPicture", kCopyPicture},
        {"Presentation", kPresentation},
        {"NoFont", kNoFont},
        {"PageHeading", kPageHeading},
        {"HelpButton", kHelpButton},
    }};
    for (const auto& [name, text] : kByKey)
        if (name == key)
            return text;
    return {};
}

} // namespace core::text
