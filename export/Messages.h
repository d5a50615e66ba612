#pragma once

#include <string>
#include <vector>

namespace exporter {

// Chooses the language of the messages and the picture's captions from the
// locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): German where it asks for
// German, another language where it asks for one with a catalogue, English
// otherwise. Returns the choice.
std::string UseLanguageFromEnvironment();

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
    BadFrame,
    GifInterval,
    Exists,
    IsFolder,
    CannotWrite,
    Progress,
    CountingColours,
    Interrupted,
    BadSlow,
};

// The message's text in the language in use, with %1, %2, … replaced by
// `args` in order; #1, #2, … mark numbers of the program's own, written with
// the language's decimal separator (German's comma).
std::string Text(Message message, const std::vector<std::string>& args = {});

} // namespace exporter
