#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace canvas {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point at `pos` and advances `pos` past it. A byte that does
// not start a well-formed sequence (stray continuation, overlong form,
// surrogate, value above U+10FFFF, sequence cut short) gives U+FFFD and
// advances by one byte, so decoding never reads past the end and always makes
// progress. Requires pos < text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// One code point as UTF-8; a surrogate or a value above U+10FFFF, which
// UTF-8 cannot carry, gives U+FFFD.
std::string EncodeCodePoint(char32_t c);

} // namespace canvas
