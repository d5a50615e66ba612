/*
 * Converts between UTF-8 bytes and code points, one code point per call. Decoding takes length,
 * payload and smallest legal value from the lead byte, folds in the continuation bytes, then
 * checks the finished value. The caller's position is the only state carried between calls.
 */
#include "Utf8.h"

namespace canvas {

namespace {

struct LeadByte {
    int length;      // 0 when the byte cannot start a sequence
    char32_t bits;   // payload of the lead byte
    char32_t minimum; // smallest code point this length may encode
};

LeadByte Classify(unsigned char b)
{
    if (b < 0x80)
        return {1, b, 0};
    if ((b & 0xE0) == 0xC0)
        return {2, b & 0x1Fu, 0x80};
    if ((b & 0xF0) == 0xE0)
        return {3, b & 0x0Fu, 0x800};
    if ((b & 0xF8) == 0xF0)
        return {4, b & 0x07u, 0x10000};
    // Continuation bytes 0x80 to 0xBF and the bytes from 0xF8 up end here.
    return {0, 0, 0};
}

} // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    const LeadByte lead = Classify(static_cast<unsigned char>(text[pos]));
    // Checking the length first keeps the loop's reads inside the text.
    if (lead.length == 0 || text.size() - pos < static_cast<std::size_t>(lead.length)) {
        ++pos;
        return lead.length == 1 ? lead.bits : kReplacementCharacter;
    }
    char32_t value = lead.bits;
    for (int i = 1; i < lead.length; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        // Only the lead is skipped, so the offending byte is decoded afresh: C3 41 gives U+FFFD,
        // then 'A'.
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacementCharacter;
        }
        // E2 82 AC grows from 0x2 through 0x82 to 0x20AC.
        value = (value << 6) | (b & 0x3Fu);
    }
    // C0 80 decodes to 0, below its minimum 0x80, and is rejected.
    if (value < lead.minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += static_cast<std::size_t>(lead.length);
    return value;
}

std::string EncodeCodePoint(char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacementCharacter;
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (c < 0x80)
        return std::string(1, byte(c));
    if (c < 0x800)
        return {byte(0xC0 | (c >> 6)), byte(0x80 | (c & 0x3F))};
    if (c < 0x10000)
        return {byte(0xE0 | (c >> 12)), byte(0x80 | ((c >> 6) & 0x3F)), byte(0x80 | (c & 0x3F))};
    return {byte(0xF0 | (c >> 18)), byte(0x80 | ((c >> 12) & 0x3F)), byte(0x80 | ((c >> 6) & 0x3F)),
            byte(0x80 | (c & 0x3F))};
}

} // namespace canvas
