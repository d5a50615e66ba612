// Fuzzes the speed field's text rules (SpinEditText) the way the field uses
// them: a small model of the one-line edit (text, cursor, selection) takes a
// random sequence of keystrokes, pastes, steps, focus losses, programmatic
// writes and separator changes, each decoded from one or a few input bytes.
// The widget emits its change event exactly when its text changes (Qt's
// line edit reports no change for a text set to what it already is), so
// "no change event" here means "the same text".
//
// After every operation:
//  - reading the text gives a finite number (a text that does not parse
//    reads as 0), whatever the text;
//  - the text never holds two separators or two exponent letters;
//  - a refused keystroke or paste leaves the text as it was (no event).
// After every write (step, leaving the field, setting the value):
//  - the text is digits, the separator and exactly two decimals, reading
//    within 0 ... 0.9;
//  - writing what it reads gives the same text, so leaving the field again
//    or stepping against a limit it sits at changes nothing (no event).
#include "SpinEditText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Characters a student might type: digits, both separators and a non-ASCII
// one, signs, exponents, blanks, letters and symbols that must be refused.
constexpr char32_t kTyped[] = {U'0', U'1', U'2', U'5', U'9', U'.', U',', U'\u066B', U'+', U'-', U'e', U'E',
                               U' ', U'x', U'\u00A0', U'\t', U'%', U'\uFFFD', U'\U0001F600', U'3'};
// Separators a locale might have, including unusable ones that fall back.
constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B', U'5', U'e', U'-', U' ', U'\U0001F600'};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return size_ == 0; }
    std::uint8_t Byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    double Double()
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | Byte();
        return std::bit_cast<double>(bits);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

[[noreturn]] void Fail(const char* what, const std::u32string& text)
{
    std::fprintf(stderr, "%s: \"", what);
    for (char32_t c : text)
        std::fprintf(stderr, c < 0x80 ? "%c" : "\\u%04X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\"\n");
    std::abort();
}

// The edit: its text, the cursor and a selection [selStart, selStart + selLength).
class Field {
public:
    explicit Field(char32_t separator) : rules_(separator), text_(rules_.Write(0.3)) {}

    void Apply(Input& in)
    {
        const std::uint8_t op = in.Byte();
        const std::u32string before = text_;
        switch (op % 16) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            Type(std::u32string(1, kTyped[in.Byte() % std::size(kTyped)]), before);
            break;
        case 6: Paste(in, before); break;
        case 7: Backspace(); break;
        case 8: Delete(); break;
        case 9: MoveCursor(in.Byte()); break;
        case 10: Written(rules_.Step(text_, core::SpinEditText::Increment)); break;
        case 11: Written(rules_.Step(text_, -core::SpinEditText::Increment)); break;
        case 12: Written(rules_.Write(rules_.Read(text_))); break; // leaving the field
        case 13: Written(rules_.Write(in.Double())); break;
        case 14: ChangeSeparator(kSeparators[in.Byte() % std::size(kSeparators)]); break;
        default: Select(in.Byte(), in.Byte()); break;
        }
        Check();
    }

private:
    void Type(const std::u32string& typed, const std::u32string& before)
    {
        const auto entered = rules_.Filter(text_, selStart_, selLength_, typed);
        if (!entered) {
            if (text_ != before)
                Fail("a refused input changed the text", text_);
            return;
        }
        text_.replace(selStart_, selLength_, *entered);
        cursor_ = selStart_ + entered->size();
        Deselect();
    }

    void Paste(Input& in, const std::u32string& before)
    {
        std::u32string clip;
        for (int n = in.Byte() % 8; n > 0; --n)
            clip.push_back(kTyped[in.Byte() % std::size(kTyped)]);
        Type(clip, before);
    }

    void Backspace()
    {
        if (selLength_ == 0 && cursor_ > 0)
            Select(cursor_ - 1, 1);
        text_.erase(selStart_, selLength_);
        cursor_ = selStart_;
        Deselect();
    }

    void Delete()
    {
        if (selLength_ == 0 && cursor_ < text_.size())
            Select(cursor_, 1);
        text_.erase(selStart_, selLength_);
        cursor_ = selStart_;
        Deselect();
    }

    void MoveCursor(std::size_t to)
    {
        cursor_ = std::min(to, text_.size());
        Deselect();
    }

    void Select(std::size_t start, std::size_t length)
    {
        selStart_ = std::min(start, text_.size());
        selLength_ = std::min(length, text_.size() - selStart_);
        cursor_ = selStart_ + selLength_;
    }

    void Deselect()
    {
        selStart_ = cursor_;
        selLength_ = 0;
    }

    // As the widget does it: a separator already in the text is replaced too.
    void ChangeSeparator(char32_t separator)
    {
        const char32_t old = rules_.Separator();
        rules_.SetSeparator(separator);
        std::replace(text_.begin(), text_.end(), old, rules_.Separator());
    }

    void Written(std::u32string text)
    {
        text_ = std::move(text);
        MoveCursor(text_.size());
        const std::size_t point = text_.find(rules_.Separator());
        const bool digitsOnly = std::all_of(text_.begin(), text_.end(),
                                            [&](char32_t c) { return (c >= U'0' && c <= U'9') || c == rules_.Separator(); });
        if (point == std::u32string::npos || point == 0 || text_.size() - point != 3 || !digitsOnly)
            Fail("a written text is not digits with two decimals", text_);
        const double value = rules_.Read(text_);
        if (!(value >= core::SpinEditText::MinValue && value <= core::SpinEditText::MaxValue))
            Fail("a written text is outside 0 ... 0.9", text_);
        if (rules_.Write(value) != text_)
            Fail("writing a written text again changes it", text_);
        if (text_ == rules_.Write(core::SpinEditText::MaxValue) && rules_.Step(text_, core::SpinEditText::Increment) != text_)
            Fail("a step beyond the upper limit changes the text", text_);
        if (text_ == rules_.Write(core::SpinEditText::MinValue) && rules_.Step(text_, -core::SpinEditText::Increment) != text_)
            Fail("a step below the lower limit changes the text", text_);
    }

    void Check() const
    {
        if (!std::isfinite(rules_.Read(text_)))
            Fail("reading gives a non-finite value", text_);
        if (std::count(text_.begin(), text_.end(), rules_.Separator()) > 1)
            Fail("two separators", text_);
        if (std::count_if(text_.begin(), text_.end(), [](char32_t c) { return c == U'e' || c == U'E'; }) > 1)
            Fail("two exponents", text_);
    }

    core::SpinEditText rules_;
    std::u32string text_;
    std::size_t cursor_ = 0;
    std::size_t selStart_ = 0;
    std::size_t selLength_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    Field field(kSeparators[in.Byte() % std::size(kSeparators)]);
    while (!in.Empty())
        field.Apply(in);

    // Reading arbitrary text, not only what typing lets through.
    std::u32string raw;
    for (std::size_t i = 0; i + 4 <= size && raw.size() < 64; i += 4) {
        char32_t c = 0;
        std::memcpy(&c, data + i, 4);
        raw.push_back(c % 0x110000);
    }
    if (!std::isfinite(core::SpinEditText(U',').Read(raw)))
        Fail("reading gives a non-finite value", raw);
    return 0;
}
