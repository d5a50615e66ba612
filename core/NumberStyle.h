#pragma once

#include "FrameHome.h"

#include <string>
#include <string_view>

namespace core {

// Which decimal separator each number the program writes takes, decided
// here and nowhere else. The language's own (its catalogue's ",") writes
// the dilatation factor, the time label and every sentence. The speed field
// and the time difference take the regional separator where the front end
// has regional settings apart from its language (the desktop's locale) and
// the program speaks its source language; in another language a mix of
// separators in one sentence would read as a fault. A web page has no
// regional settings apart from its language, so there the language decides
// every separator.
struct NumberStyle {
    char32_t field = U','; // the speed field and the time difference

    // The language's separator (UTF-8): the factor's, the time label's and
    // every sentence's, whatever the front end.
    static std::string_view LanguagePoint();

    // With the locale's separator, for a front end that has a locale.
    static NumberStyle WithLocale(char32_t localeSeparator);
    // The language's separator for every number: a web page's.
    static NumberStyle OfLanguage();

    // The time difference's separator in a frame drawn in this style.
    void Apply(scene::FrameRequest& view) const;
    // The field's separator as UTF-8.
    std::string FieldText() const;

    friend bool operator==(const NumberStyle&, const NumberStyle&) = default;
};

} // namespace core
