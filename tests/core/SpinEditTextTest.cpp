#include "SpinEditText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// Test texts are written with ',' for the decimal separator and '.' for a
// typed point; Localize puts the separator under test in place of ','.
std::u32string Localize(std::string_view text, char32_t separator)
{
    std::u32string out;
    for (char c : text)
        out.push_back(c == ',' ? separator : static_cast<char32_t>(static_cast<unsigned char>(c)));
    return out;
}

class SpinEditTextTest : public testing::TestWithParam<char32_t> {
protected:
    char32_t Sep() const { return GetParam(); }
    std::u32string L(std::string_view text) const { return Localize(text, Sep()); }
    core::SpinEditText rules_{GetParam()};
};

TEST_P(SpinEditTextTest, ReadsNumbersWithTheLocaleSeparator)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0,30", 0.3},  {"  0,5 ", 0.5},   {"+1,5", 1.5},   {"-2", -2},         {"00,90", 0.9},
        {",5", 0.5},    {"5,", 5},         {"1e2", 100},    {"1,5E-1", 0.15},   {"-1e+2", -100},
        {"7", 7},       {"1e-999", 0},     {"0,000", 0},    {"-0,2", -0.2},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(rules_.Read(L(c.text)), c.value) << c.text;
}

TEST_P(SpinEditTextTest, WhatDoesNotParseReadsAsTheMinimum)
{
    const char* const cases[] = {
        "",    " ",    "-",    "+",     ",",     "1e",    "1e+",   "e5",  "1,2,3", "1-2",  "++1", "1 2",
        "0x1", "inf",  "nan",  "1e999", "-1e999", "1,5e1,5", "1e5e5", "a", "1a",
    };
    for (const char* text : cases)
        EXPECT_EQ(rules_.Read(L(text)), 0.0) << text;
    // Too many digits to fit a double.
    EXPECT_EQ(rules_.Read(std::u32string(400, U'9')), 0.0);
    // A point is no separator where the comma is.
    if (Sep() == U',') {
        EXPECT_EQ(rules_.Read(U"1.5"), 0.0);
    }
}

TEST_P(SpinEditTextTest, WritesTwoDecimalsClamped)
{
    struct Case {
        double value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.3, "0,30"},    {0.35, "0,35"},  {0, "0,00"},      {0.9, "0,90"},      {5, "0,90"},
        {-1, "0,00"},     {inf, "0,90"},   {-inf, "0,00"},   {std::nan(""), "0,00"},
        // Halves go up, judged on the decimal digits the user typed.
        {0.125, "0,13"},  {0.145, "0,15"}, {0.005, "0,01"},  {0.004999, "0,00"}, {0.8999999, "0,90"},
        {0.1 + 0.2, "0,30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules_.Write(c.value), L(c.text)) << c.value;
}

TEST_P(SpinEditTextTest, LeavingRestartsOnlyWhereTheWrittenValueDiffers)
{
    struct Case {
        const char* text;
        bool restarts;
    };
    const Case cases[] = {
        // The same speed in other digits: the running clocks go on.
        {"0,8", false}, {"0,80", false}, {" 0,5 ", false}, {",5", false}, {"0", false}, {"", false},
        {"-0", false},  {"8e-1", false},
        // Clamped or rounded: the picture was drawn at another speed.
        {"5", true}, {"0,805", true}, {"-0,2", true}, {"1e999", false}, {"abc", false}, {"0,3333", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules_.LeaveRestarts(L(c.text)), c.restarts) << '"' << c.text << '"';
}

TEST_P(SpinEditTextTest, StepsWalkTheRangeAndStopAtItsEnds)
{
    std::u32string text = L("0,30");
    for (const char* expected : {"0,35", "0,40", "0,45", "0,50", "0,55", "0,60", "0,65", "0,70", "0,75", "0,80",
                                 "0,85", "0,90", "0,90"}) {
        text = rules_.Step(text, core::SpinEditText::Increment);
        EXPECT_EQ(text, L(expected));
    }
    for (int i = 0; i < 18; ++i)
        text = rules_.Step(text, -core::SpinEditText::Increment);
    EXPECT_EQ(text, L("0,00"));
    EXPECT_EQ(rules_.Step(text, -core::SpinEditText::Increment), L("0,00"));
}

TEST_P(SpinEditTextTest, StepsStartFromWhateverTheTextReads)
{
    EXPECT_EQ(rules_.Step(L("5"), core::SpinEditText::Increment), L("0,90"));
    EXPECT_EQ(rules_.Step(L("5"), -core::SpinEditText::Increment), L("0,90"));
    EXPECT_EQ(rules_.Step(L(""), core::SpinEditText::Increment), L("0,05"));
    EXPECT_EQ(rules_.Step(L("-3"), core::SpinEditText::Increment), L("0,00"));
    EXPECT_EQ(rules_.Step(L("0,123"), core::SpinEditText::Increment), L("0,17"));
}

struct FilterCase {
    const char* text;
    std::size_t selStart;
    std::size_t selLength;
    const char* typed;
    const char* entered; // nullptr: refused
};

TEST_P(SpinEditTextTest, TypingFilter)
{
    const FilterCase cases[] = {
        {"0,30", 4, 0, "5", "5"},
        {"", 0, 0, "0123456789", "0123456789"},
        {"12", 1, 0, "+", "+"},
        {"12", 0, 0, "-", "-"},
        {"12", 2, 0, "-+-", "-+-"},
        // One separator; a typed point is entered as the locale's separator.
        {"12", 1, 0, ",", ","},
        {"12", 1, 0, ".", ","},
        {"0,30", 4, 0, ",", nullptr},
        {"0,30", 4, 0, ".", nullptr},
        // A separator counts against the text outside the selection it
        // replaces: ",5" typed over a selected "0,30" means 0,5.
        {"0,30", 0, 4, ",", ","},
        {"0,30", 0, 4, ",5", ",5"},
        {"0,30", 1, 3, ".", ","},
        {"0,30", 2, 2, ",", nullptr},
        {"0,30", 0, 4, "1", "1"},
        // An exponent letter is judged against the whole text, the selection
        // included.
        {"1e5", 0, 3, "e", nullptr},
        // One exponent letter, either case.
        {"1", 1, 0, "e", "e"},
        {"1", 1, 0, "E", "E"},
        {"1e", 2, 0, "E", nullptr},
        {"1E5", 3, 0, "e", nullptr},
        // Everything else is refused.
        {"", 0, 0, "a", nullptr},
        {"", 0, 0, " ", nullptr},
        {"", 0, 0, "x", nullptr},
        {"1", 1, 0, "%", nullptr},
        {"1", 1, 0, ";", nullptr},
        // Several characters (a paste) pass one after another, all or nothing.
        {"", 0, 0, "0.5", "0,5"},
        {"0,3", 0, 3, "1.25", "1,25"},
        {"0,3", 3, 0, "1.2", nullptr},
        {"", 0, 0, "1,5,", nullptr},
        {"", 0, 0, "1e5E", nullptr},
        {"", 0, 0, "0,5 ", nullptr},
        {"", 0, 0, "1\n", nullptr},
        {"", 0, 0, "1\t", nullptr},
        // A selection beyond the text is cut to it.
        {"12", 5, 9, "3", "3"},
    };
    for (const auto& c : cases) {
        const std::optional<std::u32string> expected =
            c.entered ? std::optional<std::u32string>(L(c.entered)) : std::nullopt;
        EXPECT_EQ(rules_.Filter(L(c.text), c.selStart, c.selLength, L(c.typed)), expected)
            << "\"" << c.text << "\" + \"" << c.typed << "\"";
    }
}

TEST_P(SpinEditTextTest, NonAsciiDigitsAreRefused)
{
    EXPECT_FALSE(rules_.Filter(U"", 0, 0, U"\u0661").has_value()); // Arabic-Indic one
    EXPECT_FALSE(rules_.Filter(U"", 0, 0, U"\uFF11").has_value()); // full-width one
}

INSTANTIATE_TEST_SUITE_P(Separators, SpinEditTextTest, testing::Values(U',', U'.'),
                         [](const testing::TestParamInfo<char32_t>& info) {
                             return info.param == U',' ? std::string("Comma") : std::string("Point");
                         });

TEST(SpinEditTextSeparator, ACommaTypedOrPastedIsEnteredAsThePointWhereThatIsTheSeparator)
{
    // A German keypad or phone gives ',' in an English field.
    const core::SpinEditText rules(U'.');
    EXPECT_EQ(rules.Filter(U"0", 1, 0, U","), std::u32string(U"."));
    EXPECT_EQ(rules.Filter(U"", 0, 0, U"0,7"), std::u32string(U"0.7"));
    EXPECT_EQ(rules.Filter(U"0,30", 0, 4, U"0,5"), std::u32string(U"0.5"));
    EXPECT_DOUBLE_EQ(rules.Read(*rules.Filter(U"", 0, 0, U"0,5")), 0.5);
    // Still one separator, however it was typed.
    EXPECT_FALSE(rules.Filter(U"0.3", 3, 0, U",").has_value());
    EXPECT_FALSE(rules.Filter(U"", 0, 0, U"0,5.").has_value());
    // Reading keeps the locale's separator alone: a text is never guessed at.
    EXPECT_EQ(rules.Read(U"1,5"), 0.0);
    // Outside ASCII only the point stands for the separator.
    const core::SpinEditText arabic(U'\u066B');
    EXPECT_FALSE(arabic.Filter(U"1", 1, 0, U",").has_value());
}

TEST(SpinEditTextSeparator, ASeparatorChangeRewritesTheTextOnlyWhenItChanges)
{
    core::SpinEditText rules(U',');
    EXPECT_EQ(rules.ChangeSeparator(U',', U"0,30"), std::nullopt);
    EXPECT_EQ(rules.ChangeSeparator(U'.', U"0,30"), std::u32string(U"0.30"));
    EXPECT_EQ(rules.Separator(), U'.');
    EXPECT_DOUBLE_EQ(rules.Read(U"0.30"), 0.3);
    // An unusable separator is the point, which the field already has.
    EXPECT_EQ(rules.ChangeSeparator(U'e', U"0.30"), std::nullopt);
    EXPECT_EQ(rules.ChangeSeparator(U'\u066B', U"1.5.2"), std::u32string(U"1\u066B5\u066B2"));
}

TEST(SpinEditTextSeparator, UnusableSeparatorsFallBackToAPoint)
{
    for (char32_t bad : {U'e', U'E', U'5', U'+', U'-', U' ', U'\0', U'\t', char32_t{0xD800}, char32_t{0x1F600}}) {
        core::SpinEditText rules(bad);
        EXPECT_EQ(rules.Separator(), U'.') << static_cast<unsigned>(bad);
    }
    // A separator outside ASCII works like any other.
    core::SpinEditText arabic(U'\u066B');
    EXPECT_EQ(arabic.Write(0.3), U"0\u066B30");
    EXPECT_DOUBLE_EQ(arabic.Read(U"0\u066B5"), 0.5);
    EXPECT_EQ(arabic.Filter(U"1", 1, 0, U"."), std::u32string(U"\u066B"));
}

} // namespace
