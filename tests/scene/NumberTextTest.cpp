/*
 * Pins the text FormatNumber and FormatDifference give for doubles, first with tables of
 * hand-picked rows, then against a slow big-number model. In the second part Sample draws
 * repeatable values, reference::Exact expands each one once, and the model's rounding of that
 * expansion is compared with the formatter's text. Both formatters round twice: first to about 18
 * digits, then half up to the wanted decimals. Sample must yield non-negative values, because
 * Exact turns the mantissa into an unsigned integer; the tests negate them afterwards.
 */
#include "NumberText.h"
#include "NumberTextReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using scene::FormatDifference;
using scene::FormatNumber;

struct NumberCase {
    double x;
    int width;
    int decimals;
    const char* text;
};

void ExpectTexts(const std::vector<NumberCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.x, c.width, c.decimals), c.text)
            << "x = " << c.x << ", width " << c.width << ", decimals " << c.decimals;
}

TEST(FormatNumber, RoundsTheExactExpansionThenHalvesUp)
{
    ExpectTexts({
        {125, 1, 0, "125"},
        {12.5, 1, 0, "13"},
        {13.5, 1, 0, "14"},
        {0.5, 1, 0, "1"},
        {2.5, 1, 0, "3"},
        {-12.5, 1, 0, "-13"},
        {1.0482848367219182, 1, 3, "1,048"},
        {2.294157338705618, 1, 3, "2,294"},
        {19.999, 1, 2, "20"},
        {0.005, 1, 2, "0,01"},
        // Stored as 1.00499999999999989...: the first rounding keeps the 4.
        {1.005, 1, 2, "1"},
        // Stored as 0.01499999999999999944...: the first rounding makes it a half.
        {0.015, 1, 2, "0,02"},
        {999.9995, 1, 3, "1000"},
        {9.9999999999999982, 1, 3, "10"},
    });
}

// With no decimals the zeros belong to the whole part, so 120 must not shrink to 12. In the padded
// row 2.5 is first "  2,50", six wide, then loses one zero.
TEST(FormatNumber, TrimsZerosOnlyWhenThereAreDecimals)
{
    ExpectTexts({
        {120, 1, 0, "120"},
        {0, 1, 0, "0"},
        {1.0, 1, 3, "1"},
        {1.25, 1, 3, "1,25"},
        {2.5, 1, 2, "2,5"},
        {3.0, 1, 2, "3"},
        {0.02, 1, 2, "0,02"},
        {0, 1, 2, "0"},
        {100, 1, 2, "100"},
        {10.1, 1, 3, "10,1"},
        // The field is padded before the zeros go, so the text ends up shorter.
        {2.5, 6, 2, "  2,5"},
        {12, 4, 0, "  12"},
    });
}

// The sign depends on the digits left after rounding, not on the input: -0.004999 has a 4 in the
// third decimal and reads 0, while -0.005 rounds up and keeps its minus.
TEST(FormatNumber, NegativeValueRoundingToZeroReadsZero)
{
    ExpectTexts({
        {-0.2, 1, 0, "0"},
        {-0.001, 1, 2, "0"},
        {-0.0, 1, 0, "0"},
        {-0.0, 1, 3, "0"},
        {-0.004999, 1, 2, "0"},
        {-0.005, 1, 2, "-0,01"},
        {-0.5, 1, 0, "-1"},
        {-0.2, 4, 0, "   0"},
        {-0.001, 6, 2, "  0"},
    });
}

// The place of the first rounding follows the value's power of two. 1e30 lies just above 2^99, a
// number of 30 digits, so it is rounded to a multiple of 10^12: the stored
// 1000000000000000019884624838656 becomes 1000000000000000020 and twelve zeros.
TEST(FormatNumber, FirstRoundingKeepsEighteenOrNineteenDigits)
{
    ExpectTexts({
        // 2^-18 = 0.000003814697265625: a tie at the 18th decimal, to even.
        {0x1p-18, 1, 17, "0,00000381469726562"},
        // Scaled into [10, 16) the value keeps 19 digits, 17 decimals.
        {10 + 0x1p-18, 1, 17, "10,00000381469726562"},
        // 16 + 2^-17 = 16.00000762939453125: 18 digits, a tie at the 17th decimal.
        {16 + 0x1p-17, 1, 16, "16,0000076293945312"},
        {0x1p64, 1, 0, "18446744073709551600"},
        {0x1p64, 1, 2, "18446744073709551600"},
        {1e30, 1, 0, "1000000000000000020000000000000"},
    });
}

TEST(FormatNumber, NonFiniteAndAbsurdArgumentsAreSafe)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity in a field of three gets two spaces, so the width counts ∞ as one character
    // although it takes three bytes in UTF-8.
    ExpectTexts({
        {inf, 1, 3, "∞"},
        {-inf, 1, 3, "-∞"},
        {std::nan(""), 1, 0, "NaN"},
        {inf, 3, 0, "  ∞"},
        {1.5, std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), "2"},
        {0.1, 1, std::numeric_limits<int>::max(), "0,10000000000000001"},
    });
    // Width and decimals are clamped to 340.
    EXPECT_EQ(FormatNumber(1.5, std::numeric_limits<int>::max(), 0).size(), 340U);
    const std::string largest = FormatNumber(-std::numeric_limits<double>::max(), 1, 340);
    EXPECT_EQ(largest.size(), 310U);
    EXPECT_EQ(largest.substr(0, 20), "-1797693134862315708");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::denorm_min(), 1, 340), "0");
}

struct DifferenceCase {
    double x;
    const char* separator;
    const char* text;
};

TEST(FormatDifference, KeepsTwoDecimalsAfterEighteenDigits)
{
    const DifferenceCase cases[] = {
        {5.7576, ",", "5,76"},
        {5.7576, ".", "5.76"},
        {0, ",", "0,00"},
        {-0.0, ",", "0,00"},
        {1.234, ",", "1,23"},
        {2.345, ",", "2,35"},
        {-2.345, ",", "-2,35"},
        {-0.001, ",", "0,00"},
        {-0.005, ",", "-0,01"},
        {1234567.891, ",", "1234567,89"},
        // The same double reads 0,02 through FormatNumber.
        {0.015, ",", "0,01"},
        {0.125, ",", "0,13"},
        {999.995, "٫", "1000٫00"},
        {1e-300, ",", "0,00"},
        {1e20, ".", "100000000000000000000.00"},
        {std::numeric_limits<double>::infinity(), ",", "∞"},
        {std::nan(""), ",", "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDifference(c.x, c.separator), c.text) << "x = " << c.x;
}

// splitmix64: a fixed, portable sequence.
class Random {
public:
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1p-53; }
    std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }

private:
    // The fixed seed makes failures repeatable, and the shorter sample below is a prefix of the
    // longer one.
    std::uint64_t state_ = 20240611;
};

// Values in [0, 10^7): uniform ones, decimal halves (x.xx5, x.xxx5) that
// the double rounding decides, their neighbours, and binary fractions whose
// exact expansions end in a tie at the 17th or 18th decimal.
std::vector<double> Sample(std::size_t count)
{
    Random random;
    std::vector<double> values{0.0, 0.005, 0.015, 1.005, 2.345, 12.5, 9999999.995};
    while (values.size() < count) {
        values.push_back(random.Unit() * 1e7);
        // Steps of 0.0005: a draw of 30 gives 0.015, a draw of 1 gives 0.0005.
        const double half = static_cast<double>(random.Below(20000000000ULL)) / 2000;
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1e7));
        // With 18 bits an odd numerator ends in a 5 at the 18th decimal, a tie when 17 are kept.
        // Numerators stay below 2^44, so their conversion to double is exact.
        const int bits = 10 + static_cast<int>(random.Below(11));
        values.push_back(std::ldexp(static_cast<double>(random.Below(10000000ULL << bits)), -bits));
        values.push_back(random.Unit() * std::pow(10.0, -static_cast<int>(random.Below(9))));
    }
    return values;
}

TEST(NumberTextReference, BothConversionsAgreeOnALargeSample)
{
    int failures = 0;
    for (const double x : Sample(300000)) {
        const reference::Decimal exact = reference::Exact(x);
        for (const int decimals : {0, 2, 3}) {
            const std::string expected = reference::FormatNumber(x, decimals, exact);
            // The count rises only on a mismatch and the first ten are printed; the check after
            // the loop still reports the total.
            if (FormatNumber(x, 1, decimals) != expected && ++failures <= 10)
                ADD_FAILURE() << "FormatNumber(" << x << ", 1, " << decimals << ") should be " << expected;
        }
        // The expansion describes |x|, so it serves both signs; the reference takes it by value
        // and rounds its own copy.
        for (const double signedX : {x, -x}) {
            const std::string expected = reference::FormatDifference(signedX, exact);
            if (FormatDifference(signedX, ",") != expected && ++failures <= 10)
                ADD_FAILURE() << "FormatDifference(" << signedX << ") should be " << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

// More decimals show where the first rounding happens (and its ties); the
// extreme magnitudes check the scaling by 10^k.
TEST(NumberTextReference, FirstRoundingAgreesAcrossMagnitudes)
{
    std::vector<double> values = Sample(30000);
    for (const double x : {1e18, 0x1p64, 123456789012345678901234.0, 1e35, 1e36, 1e200,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::min()})
        values.push_back(x);
    int failures = 0;
    for (const double x : values) {
        const reference::Decimal exact = reference::Exact(x);
        // Twenty decimals exceed the 17 that the first rounding keeps at most, so the remaining
        // ones are zeros that trimming removes.
        for (const int decimals : {0, 3, 15, 16, 17, 20}) {
            const std::string expected = reference::FormatNumber(-x, decimals, exact);
            if (FormatNumber(-x, 1, decimals) != expected && ++failures <= 10)
                ADD_FAILURE() << "FormatNumber(" << -x << ", 1, " << decimals << ") should be " << expected;
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
