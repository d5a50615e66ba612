#include "Texts.h"

#include <array>
#include <utility>

namespace core::text {

std::string_view Lookup(std::string_view key)
{
    // The texts a page shows before its first frame or sets as attributes.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kByKey{{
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
        {"SaveAnimation", kSaveAnimation},
        {"AnimationLength", kAnimationLength},
        {"SavingAnimation", kSavingAnimation},
        {"SaveFailed", kSaveFailed},
        {"Sound", kSound},
        {"SoundOn", kSoundOn},
        {"SoundOff", kSoundOff},
        {"NoSound", kNoSound},
    }};
    for (const auto& [name, text] : kByKey)
        if (name == key)
            return text;
    return {};
}

} // namespace core::text
