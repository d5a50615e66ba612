// A lesson in a link: what an address asks the page to start with, what
// is left out of it and why, and the link and embed code that hand the
// settings on. Also runs under node against the WebAssembly build.
#include "LessonLink.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace core::lesson {

// Printed in full where a table row fails.
void PrintTo(const Settings& s, std::ostream* out)
{
    // An unset option prints as "-", so a failed row tells "not given" apart from "given as off".
    const auto flag = [](const std::optional<bool>& b) { return b ? (*b ? "on" : "off") : "-"; };
    *out << "{lang " << s.language.value_or("-") << ", v " << (s.speed ? std::to_string(*s.speed) : "-") << ", slow "
         << (s.slow ? std::to_string(*s.slow) : "-") << ", triangle " << flag(s.triangle) << ", frame "
         << (s.frame ? (*s.frame == Frame::Moving ? "moving" : "resting") : "-") << ", present " << flag(s.present)
         << ", run " << flag(s.run) << "}";
}

namespace {

// The warnings, one a line, for a failure's message.
std::string Listed(const std::vector<std::string>& warnings)
{
    // Each warning brings its own leading line break, so the list stays empty exactly when there
    // are no warnings, and an empty list is shown as " (none)".
    std::string list;
    for (const std::string& w : warnings)
        list += "\n  " + w;
    return list.empty() ? " (none)" : list;
}

// The reading warned once for each of `expected`, in order, each warning
// holding its text.
testing::AssertionResult Warned(const Reading& reading, std::initializer_list<std::string_view> expected)
{
    // The counts are compared first, so one warning too many fails as well as one too few. The
    // loop runs only while everything has matched, which keeps the index inside both lists.
    bool matches = reading.warnings.size() == expected.size();
    for (std::size_t i = 0; matches && i < expected.size(); ++i)
        matches = reading.warnings[i].find(expected.begin()[i]) != std::string::npos;
    if (matches)
        return testing::AssertionSuccess();
    // Reached only on a mismatch: both lists are printed, so the message shows an extra, absent or
    // reordered warning without a debugger.
    std::string wanted;
    for (const std::string_view e : expected)
        wanted += "\n  ...\"" + std::string(e) + "\"...";
    return testing::AssertionFailure() << "warnings:" << Listed(reading.warnings) << "\nwanted:"
                                       << (wanted.empty() ? " (none)" : wanted);
}

// The program speaks German (the sources') and has an English catalogue.
bool Catalogue(const std::string& language) { return language == "en"; }

// Catalogue accepts "en" alone, yet the tests below expect "de" to be read too: the language of
// the sources needs no catalogue.
Reading ReadAddress(std::string_view address) { return Read(address, Catalogue); }

// Settings with the speed alone; the other fields stay unset, so comparing with it also proves
// that nothing else was read.
Settings Speed(double v)
{
    Settings s;
    s.speed = v;
    return s;
}

// One parameter a row. Whole Settings are compared, so a row fails too when its parameter sets a
// second field.
TEST(LessonLink, ReadsEachParameter)
{
    Settings english;
    english.language = "en";
    Settings german;
    german.language = "de";
    Settings running;
    running.run = true;
    Settings stopped;
    stopped.run = false;
    Settings fifth;
    fifth.slow = 5;
    Settings triangle;
    triangle.triangle = true;
    Settings moving;
    moving.frame = Frame::Moving;
    Settings resting;
    resting.frame = Frame::Resting;
    Settings presenting;
    presenting.present = true;
    const struct {
        const char* address;
        Settings settings;
    } cases[] = {
        {"?v=0.8", Speed(0.8)},
        {"?v=0,8", Speed(0.8)},
        {"#v=0.8", Speed(0.8)},
        {"?v=0%2C85", Speed(0.85)},   // an encoded comma
        {"?v=.5", Speed(0.5)},
        {"?v=%2B0.5", Speed(0.5)},    // an encoded sign
        {"?v=+0.5", Speed(0.5)},      // '+' is a blank, which the field allows
        {"?v=0.125", Speed(0.13)},    // two decimals, as the field shows them
        {"?v=8e-1", Speed(0.8)},
        {"?v=0", Speed(0)},
        {"?v=-0,0e3", Speed(0)},
        {"?v=5", Speed(0.9)},         // clamped as a write of the field is
        {"?v=-1", Speed(0)},
        {"?lang=en", english},
        {"?lang=EN-gb", english},     // a country without a catalogue of its own
        {"?lang=de-AT", german},
        {"?run", running},
        {"?run=", running},
        {"?run=1", running},
        {"?run=TRUE", running},
        {"?run=0", stopped},
        {"?run=false", stopped},
        {"?slow=5", fifth},
        {"?triangle", triangle},
        {"?frame=moving", moving},
        {"?frame=Resting", resting},
        {"?present=true", presenting},
        {"https://example.org/morvalis/index.html?slow=5", fifth},
        {"file:///home/a/morvalis.html#slow=5", fifth},
    };
    for (const auto& c : cases) {
        const Reading reading = ReadAddress(c.address);
        EXPECT_EQ(reading.settings, c.settings) << c.address;
        // Only a speed outside the field's range is told, as it is clamped.
        const bool clamped = std::string_view(c.address) == "?v=5" || std::string_view(c.address) == "?v=-1";
        // A bare braced list cannot stand in a conditional expression, so both branches spell out
        // the type; the empty one means no warning at all.
        EXPECT_TRUE(Warned(reading, clamped ? std::initializer_list<std::string_view>{"lies outside"}
                                            : std::initializer_list<std::string_view>{}))
            << c.address;
    }
}

// All seven parameters in one address, in three spellings: with a value, as a bare name such as
// "triangle", and with a decimal comma that is not encoded.
TEST(LessonLink, ReadsEverythingTogether)
{
    const Reading reading =
        ReadAddress("https://example.org/?lang=en&v=0,6&slow=2&triangle&frame=moving&present&run=1");
    EXPECT_TRUE(Warned(reading, {}));
    const Settings& s = reading.settings;
    EXPECT_EQ(s.language, "en");
    EXPECT_EQ(s.speed, 0.6);
    EXPECT_EQ(s.slow, 2);
    EXPECT_EQ(s.triangle, true);
    EXPECT_EQ(s.frame, Frame::Moving);
    EXPECT_EQ(s.present, true);
    EXPECT_EQ(s.run, true);
}

// Each bad value is left out with one warning that names the parameter and
// the value; the rest of the address is still read.
TEST(LessonLink, LeavesOutWhatCannotBeRead)
{
    // Every row also carries a good slow=5, in some before the bad value and in others after it,
    // so a reader that stops at the first bad value fails.
    const struct {
        const char* address;
        const char* warned; // what the warning must show
    } cases[] = {
        {"?v=abc&slow=5", "v=\"abc\""},
        {"?v=&slow=5", "v=\"\""},
        {"?v&slow=5", "v=\"\""},
        {"?v=0.8.5&slow=5", "v=\"0.8.5\""},
        {"?v=0,8.5&slow=5", "v=\"0,8.5\""},
        {"?v=1e&slow=5", "v=\"1e\""},
        {"?v=-&slow=5", "v=\"-\""},
        {"?v=1e-999&slow=5", "v=\"1e-999\""}, // beyond a double: the field reads 0
        {"?v=inf&slow=5", "v=\"inf\""},
        {"?lang=xx&slow=5", "lang=\"xx\""},
        {"?lang=&slow=5", "lang=\"\""},
        {"?lang=../../etc&slow=5", "lang=\"../../etc\""},
        {"?lang=C&slow=5", "lang=\"C\""},
        {"?run=maybe&slow=5", "run=\"maybe\""},
        {"?slow=5&slow=3", "more than once"},
        {"?slow=5&triangle=2", "triangle=\"2\""},
        {"?slow=5&frame=sideways", "frame=\"sideways\""},
        {"?slow=5&present=yes", "present=\"yes\""},
        {"?v=%3Cscript%3Ealert(1)%3C/script%3E&slow=5", "v=\"<script>alert(1)</script>\""},
        {"?lang=%3Cscript%3E&slow=5", "lang=\"<script>\""},
        {"?v=%00%0A%E2%80%A6&slow=5", "v=\"%00%0A%E2%80%A6\""}, // shown as plain ASCII
    };
    for (const auto& c : cases) {
        const Reading reading = ReadAddress(c.address);
        EXPECT_EQ(reading.settings.slow, 5) << c.address;
        // No row holds a usable speed or language, so both must stay unset rather than fall back
        // to a start value.
        EXPECT_EQ(reading.settings.speed, std::nullopt) << c.address;
        EXPECT_EQ(reading.settings.language, std::nullopt) << c.address;
        EXPECT_TRUE(Warned(reading, {c.warned})) << c.address;
    }
    // The rate must be written exactly as one of the four choices: "05" is refused although it
    // equals 5, and "10%00" although it begins with 10. The warning lists the choices.
    Settings none;
    for (const char* address : {"?slow=3", "?slow=0", "?slow=05", "?slow=-1", "?slow=2.5", "?slow=10%00"}) {
        const Reading reading = ReadAddress(address);
        EXPECT_EQ(reading.settings, none) << address;
        EXPECT_TRUE(Warned(reading, {"1, 2, 5 or 10"})) << address;
    }
}

TEST(LessonLink, SpeedsOutsideTheRangeAreClampedWithAWarning)
{
    // The warning quotes the value as it was written and gives the resulting speed with two
    // decimals.
    EXPECT_TRUE(Warned(ReadAddress("?v=5"), {"v=\"5\" lies outside 0 to 0.9: the speed is 0.90"}));
    EXPECT_TRUE(Warned(ReadAddress("?v=-1"), {"the speed is 0.00"}));
    // The upper end belongs to the range: 0.9 itself is taken without a warning.
    EXPECT_TRUE(Warned(ReadAddress("?v=0.9"), {}));
}

// Parameters that belong to someone else, such as utm_source, and broken percent escapes in
// unknown names cause no warning. Names are matched by case, so "V" is not "v", although values
// such as "TRUE" are read in either case.
TEST(LessonLink, IgnoresWhatNamesNoSettingSilently)
{
    Settings none;
    for (const char* address : {"", "?", "#", "?&&=", "?=&=x&&", "#top", "?V=0.8", "?speed=0.8&utm_source=x",
                                "https://example.org/morvalis/", "?%zz=1&v%=2", "#&", "?x=%"}) {
        const Reading reading = ReadAddress(address);
        EXPECT_EQ(reading.settings, none) << address;
        EXPECT_TRUE(Warned(reading, {})) << address;
    }
}

TEST(LessonLink, TheFirstOfARepeatedParameterAndTheQueryBeforeTheFragmentCount)
{
    // The query comes first, so v is 0.8 and slow is 2, and the values in the fragment count as
    // repeats. v is repeated three times but warned about once, which makes two warnings in all.
    const Reading repeated = ReadAddress("?v=0.8&v=0.2&v=0.1&slow=2#v=0.5&slow=10&run");
    EXPECT_EQ(repeated.settings.speed, 0.8);
    EXPECT_EQ(repeated.settings.slow, 2);
    EXPECT_EQ(repeated.settings.run, true); // named in the fragment only
    EXPECT_TRUE(Warned(repeated, {"v is given more than once", "slow is given more than once"}));
    // A '?' inside the fragment belongs to the fragment.
    EXPECT_EQ(ReadAddress("#slow=2?v=0.8").settings.slow, std::nullopt);
    // The question mark at the end starts no query, so the v before it is still read. In the line
    // above, by contrast, slow's value is the whole "2?v=0.8", which is no rate.
    EXPECT_EQ(ReadAddress("#v=0.8&x=?").settings.speed, 0.8);
}

TEST(LessonLink, LongValuesAreReadAndShownShort)
{
    // Length alone is no reason to refuse a value: after 100000 leading zeros the number is still
    // 0.8.
    const std::string zeros(100000, '0');
    EXPECT_EQ(ReadAddress("?v=" + zeros + "0.8").settings.speed, 0.8);
    const Reading garbage = ReadAddress("?v=" + std::string(100000, 'x'));
    EXPECT_EQ(garbage.settings.speed, std::nullopt);
    // An assertion that ends the test, since the next line reads the first warning and needs it to
    // exist.
    ASSERT_TRUE(Warned(garbage, {"xxx… (100000 characters)\" left out"}));
    // The value is cut and its length given instead, so the warning stays below 200 bytes for a
    // value of 100000 characters.
    EXPECT_LT(garbage.warnings[0].size(), 200U);
    const Reading digits = ReadAddress("?v=" + std::string(400, '9'));
    EXPECT_EQ(digits.settings.speed, std::nullopt); // beyond a double: the field reads 0
    EXPECT_TRUE(Warned(ReadAddress("?lang=" + std::string(5000, 'e')), {"lang="}));
}

TEST(LessonLink, TheQueryNamesOnlyWhatDiffersFromTheStart)
{
    // Every field but the language holds its start value, so nothing is left to name. Changing a
    // start value in the program means changing it here as well.
    Settings start;
    start.speed = 0.3;
    start.slow = 1;
    start.triangle = false;
    start.frame = Frame::Resting;
    start.present = false;
    start.run = false;
    EXPECT_EQ(Query(start), "");
    EXPECT_EQ(Query(Settings()), "");
    // Speeds are compared as shown, with two decimals: 0.30000001 rounds to 0.30, the start value,
    // and is left out.
    EXPECT_EQ(Query(Speed(0.30000001)), ""); // the field shows 0.30
    EXPECT_EQ(Query(Speed(0.8)), "v=0.8");
    EXPECT_EQ(Query(Speed(0.85)), "v=0.85");
    EXPECT_EQ(Query(Speed(0)), "v=0");
    // Writing clamps as reading does: 7 becomes 0.9, so a link never carries a speed that would be
    // warned about when it is opened.
    EXPECT_EQ(Query(Speed(7)), "v=0.9");

    // The fields are set in the reverse of the order expected below: the order in the query is
    // fixed. Switches that are on are written as bare names.
    Settings all;
    all.run = true;
    all.present = true;
    all.frame = Frame::Moving;
    all.triangle = true;
    all.slow = 10;
    all.speed = 0.6;
    all.language = "en";
    EXPECT_EQ(Query(all), "lang=en&v=0.6&slow=10&triangle&frame=moving&present&run");
}

// Round trip: settings are written into a link and read back, for a web page and for a local file.
TEST(LessonLink, TheLinkReproducesTheSettings)
{
    Settings all;
    all.language = "en";
    all.speed = 0.65;
    all.slow = 5;
    all.triangle = true;
    all.frame = Frame::Moving;
    all.present = true;
    all.run = true;
    Settings some;
    some.speed = 0.05;
    some.slow = 2;
    Settings german;
    german.language = "de";
    german.speed = 0.9;
    for (const Settings& s : {all, some, german, Speed(0), Speed(0.3), Settings()}) {
        // Both pages already carry settings. An old one left in the link would turn up as an
        // unwanted language or speed, or as a warning about a repeat.
        for (const char* page : {"https://example.org/morvalis/?lang=de&v=0.1#x", "file:///home/a/morvalis.html#v=0.1"}) {
            const std::string link = LinkAddress(page, s);
            const Reading reading = ReadAddress(link);
            EXPECT_TRUE(Warned(reading, {})) << link;
            // What the link leaves out is the start value.
            Settings expected = s;
            // Speed(0.3) gives an empty query, so the link names no speed and the reading has
            // none. The other fields need no such step, as each one set in these samples differs
            // from its start value.
            if (expected.speed && Query(Speed(*expected.speed)).empty())
                expected.speed.reset();
            EXPECT_EQ(reading.settings, expected) << link;
            // Writing what was read gives the same query again, so a link can be passed on
            // repeatedly without changing.
            EXPECT_EQ(Query(reading.settings), Query(s)) << link;
        }
    }
    // On a web address the old query and fragment are both dropped and the settings become the new
    // query.
    EXPECT_EQ(LinkAddress("https://example.org/morvalis/?lang=en#top", some),
              "https://example.org/morvalis/?v=0.05&slow=2");
    // The scheme is recognised in capitals too and is kept as written.
    EXPECT_EQ(LinkAddress("HTTP://example.org/", some), "HTTP://example.org/?v=0.05&slow=2");
    // A file address takes its settings in the fragment instead of the query.
    EXPECT_EQ(LinkAddress("file:///home/a/morvalis.html?lang=en", some), "file:///home/a/morvalis.html#v=0.05&slow=2");
    // With nothing to name, no trailing question mark is left.
    EXPECT_EQ(LinkAddress("https://example.org/morvalis/?v=0.8", Settings()), "https://example.org/morvalis/");
}

TEST(LessonLink, EmbedCodeHasTheDesignSizeATitleAndAnEscapedAddress)
{
    // The ampersand between the parameters must become an entity inside the attribute; the browser
    // turns it back when it reads the address.
    EXPECT_EQ(EmbedCode("https://example.org/morvalis/?v=0.8&slow=5"),
              "<iframe src=\"https://example.org/morvalis/?v=0.8&amp;slow=5\" width=\"1008\" height=\"706\" "
              "title=\"Morvalis – interaktive Lichtuhren zur Zeitdilatation\" allow=\"fullscreen\"></iframe>");
    // A hostile address stays inside its attribute.
    const std::string hostile = EmbedCode("https://x.org/\"><script>alert(1)</script>'\n onload=\"alert(2)");
    // Two kinds of escaping meet here: quotes and angle brackets become entities, while the line
    // break and the blank are percent-encoded as %0A and %20.
    EXPECT_NE(hostile.find("src=\"https://x.org/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;&#39;%0A"
                           "%20onload=&quot;alert(2)\" width=\"1008\""),
              std::string::npos)
        << hostile;
    EXPECT_EQ(hostile.find("<script"), std::string::npos) << hostile;
    EXPECT_EQ(hostile.find('\n'), std::string::npos) << hostile;
    // The search starts 5 characters on, just behind src=" itself. The next quote found must be
    // the one that closes the attribute before width, so none from the address got through.
    EXPECT_EQ(hostile.find('"', hostile.find("src=\"") + 5), hostile.find("\" width"));
    // Only web and file addresses are embedded.
    for (const char* address : {"javascript:alert(1)", "JavaScript:alert(1)", "data:text/html,<b>x</b>", "",
                                "//example.org/", " https://example.org/"})
        EXPECT_EQ(EmbedCode(address), "") << address;
    // A file address is embedded with its fragment, where its settings are.
    EXPECT_NE(EmbedCode("file:///home/a/morvalis.html#v=0.8").find("src=\"file:///home/a/morvalis.html#v=0.8\""),
              std::string::npos);
}

TEST(LessonLink, HtmlAttributeEscapesEveryMarkupCharacter)
{
    EXPECT_EQ(HtmlAttribute("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e&#39;f");
    // Text that is already escaped is escaped again, so callers must pass it raw and only once.
    EXPECT_EQ(HtmlAttribute("&amp;"), "&amp;amp;");
    // Characters outside ASCII pass unchanged.
    EXPECT_EQ(HtmlAttribute("Lichtuhren – ü"), "Lichtuhren – ü");
}

} // namespace
} // namespace core::lesson
