#pragma once

#include <string>
#include <vector>

namespace exporter {

enum class Language { English, German };

// German when the first set of LC_ALL, LC_MESSAGES and LANG starts with
// "de", English otherwise.
Language LanguageFromEnvironment();

enum class Message {
    Help,
    TryHelp,
    UnknownOption,
    MissingValue,
    UnexpectedValue,
    NotANumber,
    Negative,
    OutOfRange,
    WholeMilliseconds,
    MissingOutput,
    ExtraOutput,
    UnknownFormat,
    TimeAndSpan,
    FromWithoutTo,
    SpanReversed,
    DeviceTooLarge,
    TooManyFrames,
    BadSeparator,
    GifInterval,
    Exists,
    IsFolder,
    CannotWrite,
    Progress,
    CountingColours,
    Interrupted,
};

// The message's text with %1, %2, … replaced by `args` in order; #1, #2, …
// mark numbers of the program's own, which German writes with a comma.
std::string Text(Language language, Message message, const std::vector<std::string>& args = {});

} // namespace exporter
