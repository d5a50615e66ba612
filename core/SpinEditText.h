#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Keys the speed field answers itself; the rest are the edit's.
enum class FieldKey { Up, Down, PageUp, PageDown, Enter, Other };

// The text rules of the speed field, the same for every front end and kept
// apart from any widget so they can be tested without one. The field holds its value only as text: every read
// parses the text again, every write replaces it.
//
// Texts are UTF-32 so that a locale whose decimal separator lies outside
// ASCII still has one character per position.
class SpinEditText {
public:
    static constexpr double MinValue = 0.0;
    static constexpr double MaxValue = 0.9;
    static constexpr double Increment = 0.05;
    static constexpr int Decimal = 2;
    // The value the field shows when the window opens.
    static constexpr double StartValue = 0.3;

    explicit SpinEditText(char32_t separator = U'.');

    char32_t Separator() const { return separator_; }
    // A separator that could be mistaken for a digit, sign, exponent or blank
    // falls back to '.'.
    void SetSeparator(char32_t separator);
    // The locale's separator changed while the field shows `text`: the text
    // with the old separator replaced by the new one, so it keeps reading as
    // the same value, or nothing when the separator stays as it was.
    std::optional<std::u32string> ChangeSeparator(char32_t separator, std::u32string_view text);

    // Blanks at both ends, an optional sign, digits with at most one
    // separator, an optional exponent. Anything else, and any number beyond
    // the range of a double, reads as MinValue. Not clamped.
    double Read(std::u32string_view text) const;

    // Clamped to MinValue ... MaxValue, fixed with Decimal places.
    std::u32string Write(double value) const;

    // The value read from `text`, plus `delta`, written.
    std::u32string Step(std::u32string_view text, double delta) const;
    std::u32string StepUp(std::u32string_view text) const { return Step(text, Increment); }
    std::u32string StepDown(std::u32string_view text) const { return Step(text, -Increment); }
    // Leaving the field writes its value back, clamped and formatted.
    std::u32string Leave(std::u32string_view text) const { return Write(Read(text)); }
    // Whether the write on leaving a field that shows `text` is a new speed,
    // one that restarts the time: only where the value it writes differs
    // from the one the picture was drawn at ("0,8" rewritten "0,80" is none,
    // "5" rewritten "0,90" is). Typing restarts at every change of the text.
    bool LeaveRestarts(std::u32string_view text) const { return Read(Leave(text)) != Read(text); }

    // What a key press makes of `text`: Up and Down step once, the page
    // keys and Enter leave it as it is (they are swallowed), and any other
    // key is not the field's rule (nothing).
    std::optional<std::u32string> Key(FieldKey key, std::u32string_view text) const;

    // The typing filter. `typed` is entered one character after another at
    // the cursor, the first replacing the selection [selStart, selStart +
    // selLength) of `text`. Returns what goes into the field ('.' becomes the
    // separator, and so does ',' where the separator is '.'), or nothing
    // when any character is refused: the whole input is then dropped. A
    // paste passes here as if typed.
    std::optional<std::u32string> Filter(std::u32string_view text, std::size_t selStart, std::size_t selLength,
                                         std::u32string_view typed) const;

private:
    // The character a typed one is entered as.
    char32_t Typed(char32_t c) const;
    // `outside`: the text that stays of `text` beside what the key replaces.
    bool Accepts(std::u32string_view text, char32_t c, std::u32string_view outside) const;

    char32_t separator_;
};

} // namespace core
