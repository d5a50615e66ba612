#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Takes the next value of type T from the fuzzer's bytes; missing bytes
// read as zero, so every input, however short, decodes.
template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size)
{
    T value{};
    const std::size_t n = std::min(sizeof value, size);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}
