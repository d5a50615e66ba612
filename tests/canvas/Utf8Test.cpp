/*
 * Checks the conversion between UTF-8 bytes and code points in both directions. NextCodePoint
 * reads one code point at a position and moves that position on; Decode repeats it over a whole
 * text, so that malformed input can be compared as a string. EncodeCodePoint is checked against
 * fixed bytes, which are then decoded again.
 */
#include "Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace canvas {
namespace {

std::u32string Decode(std::string_view text)
{
    std::u32string out;
    // Ends only because each call moves pos on by at least one byte, malformed input included.
    for (std::size_t pos = 0; pos < text.size();)
        out += NextCodePoint(text, pos);
    return out;
}

TEST(Utf8Test, DecodesWellFormedText)
{
    EXPECT_EQ(Decode("Uhr"), U"Uhr");
    EXPECT_EQ(Decode("kürzer ä ∞"), U"kürzer ä ∞");
    EXPECT_EQ(Decode("\xF0\x9F\x95\x90"), U"\U0001F550");
    // The explicit lengths keep the zero byte and the "b" after it; a plain literal would end at
    // the zero.
    EXPECT_EQ(Decode(std::string_view("a\0b", 3)), std::u32string(U"a\0b", 3));
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters)
{
    // Each rejected byte gives its own U+FFFD, and decoding resumes at the next byte: in E2 'x' 88
    // the 'x' survives between two replacements.
    const struct {
        std::string_view bytes;
        std::u32string expected;
    } cases[] = {
        {"\xFF", U"\uFFFD"},
        {"\x80z", U"\uFFFDz"},                   // stray continuation byte
        {"\xE2\x88", U"\uFFFD\uFFFD"},           // cut short at the end
        {"\xE2x\x88", U"\uFFFDx\uFFFD"},         // interrupted
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"}, // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
}

TEST(Utf8Test, NeverReadsPastTheEnd)
{
    // A lead byte as the last byte of a view into a longer buffer.
    const std::string buffer = "ab\xE2\x88\x9E";
    // The view ends after E2, but the buffer goes on with 88 9E; a decoder that read on would
    // return "∞".
    EXPECT_EQ(Decode(std::string_view(buffer).substr(0, 3)), U"ab\uFFFD");
    EXPECT_EQ(Decode(std::string_view(buffer).substr(0, 4)), U"ab\uFFFD\uFFFD");
    EXPECT_EQ(Decode(buffer), U"ab∞");
}

TEST(Utf8Test, EncodesWhatItDecodes)
{
    const struct {
        char32_t code;
        std::string_view bytes;
    } cases[] = {
        {U',', ","},
        {U'\u066B', "\xD9\xAB"},         // Arabic decimal separator
        {U'\u2212', "\xE2\x88\x92"},     // minus sign
        {U'\U0001F550', "\xF0\x9F\x95\x90"},
        {0xD800, "\xEF\xBF\xBD"},        // a surrogate cannot be encoded
        {0x110000, "\xEF\xBF\xBD"},      // beyond Unicode
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeCodePoint(c.code), c.bytes) << static_cast<std::uint32_t>(c.code);
        std::size_t pos = 0;
        // Codes that cannot be encoded were written as EF BF BD, the bytes of U+FFFD, so they come
        // back as the replacement character.
        EXPECT_EQ(NextCodePoint(c.bytes, pos), c.code <= 0x10FFFF && (c.code < 0xD800 || c.code > 0xDFFF)
                                                  ? c.code
                                                  : kReplacementCharacter);
    }
}

} // namespace
} // namespace canvas
