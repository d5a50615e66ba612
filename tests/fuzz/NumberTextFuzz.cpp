// Fuzzes both number texts against the exact reference in
// tests/support/NumberTextReference.h.
//
// Input: 8 bytes of the double's bit pattern (any: NaN payloads, infinities,
// subnormals, the largest values), 2 bytes of width and 2 of decimals (as
// signed 16-bit, so negative and beyond-the-clamp arguments occur), then up
// to 8 bytes of decimal separator for the difference text.
#include "FuzzInput.h"
#include "NumberText.h"
#include "NumberTextReference.h"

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

// Both conversions clamp width and decimals to this.
constexpr int kMaxField = 340;

[[noreturn]] void Fail(const char* what, double x, int width, int decimals, const std::string& got,
                       const std::string& expected)
{
    std::fprintf(stderr, "%s(%a, %d, %d): got \"%s\", expected \"%s\"\n", what, x, width, decimals, got.c_str(),
                 expected.c_str());
    std::abort();
}

// What the conversions write for NaN and the infinities, padded to `width`.
std::string NonFinite(double x, int width)
{
    const std::string text = std::isnan(x) ? "NaN" : (x < 0 ? "-∞" : "∞");
    const int characters = std::isnan(x) ? 3 : (x < 0 ? 2 : 1);
    return std::string(static_cast<std::size_t>(std::max(0, width - characters)), ' ') + text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const double x = std::bit_cast<double>(Take<std::uint64_t>(data, size));
    const int width = Take<std::int16_t>(data, size);
    const int decimals = Take<std::int16_t>(data, size);
    const std::string_view separator(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 8));

    const std::string number = scene::FormatNumber(x, width, decimals);
    const std::string difference = scene::FormatDifference(x, separator);

    const int w = std::clamp(width, 0, kMaxField);
    const int d = std::clamp(decimals, 0, kMaxField);
    if (!std::isfinite(x)) {
        if (number != NonFinite(x, w))
            Fail("FormatNumber", x, width, decimals, number, NonFinite(x, w));
        if (difference != NonFinite(x, 0))
            Fail("FormatDifference", x, 0, 2, difference, NonFinite(x, 0));
        return 0;
    }
    const reference::Decimal exact = reference::Exact(std::fabs(x));
    const std::string expectedNumber = reference::FormatNumber(x, w, d, exact);
    if (number != expectedNumber)
        Fail("FormatNumber", x, width, decimals, number, expectedNumber);
    const std::string expectedDifference = reference::FormatDifference(x, exact, separator);
    if (difference != expectedDifference)
        Fail("FormatDifference", x, 0, 2, difference, expectedDifference);
    return 0;
}
