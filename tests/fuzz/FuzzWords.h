#pragma once

#include "Captions.h"

#include <string>

// The picture's words lengthened by `groups` times five accented capitals,
// as a longer language's would be: where they no longer fit, the layout
// sets the captions smaller.
inline scene::Captions Lengthened(scene::Captions words, int groups)
{
    for (std::string* text : {&words.movingClock, &words.restingClock, &words.observedTime, &words.atRest,
                              &words.moving, &words.dilatation, &words.timeDifference, &words.movingLetter,
                              &words.restingLetter})
        for (int i = 0; i < groups; ++i)
            *text += "ÅÉÎÖÛ";
    return words;
}
