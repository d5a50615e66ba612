/*
 * Reads lesson settings from a page address and writes them back as a link or as embed code. Read
 * passes the query and then the fragment to ReadPart, which splits and decodes the pairs and hands
 * the first use of each known name to its reader. A reader that rejects a value leaves the setting
 * unset and adds a warning, so one bad parameter does not spoil the others. In the other direction
 * Query lists the settings that differ from the defaults, LinkAddress attaches them to the page
 * and EmbedCode wraps an address in an iframe. Speeds pass through SpinEditText both ways, which
 * keeps them to what the speed field can show.
 */
#include "LessonLink.h"

#include "Language.h"
#include "SpinEditText.h"
#include "Texts.h"

#include <array>
#include <cstddef>

namespace core::lesson {

namespace {

// The longest part of a value a warning shows.
constexpr std::size_t kShownLength = 40;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Percent-decoding as a form's: "%41" is 'A', '+' a blank; a '%' without
// two hex digits after it stays itself.
std::string Decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: in "%41" index 2 is still below the size 3, while
        // a trailing "%4" fails the test and stays as it is.
        const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (text[i] == '%' && high >= 0 && low >= 0) {
            out.push_back(static_cast<char>(high * 16 + low));
            // Passes the two digits; the loop's own step passes the '%'. Decoded characters are
            // not looked at again, so "%2541" ends as "%41" and not as "A".
            i += 2;
        } else {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}

// The byte is unsigned because a negative value would index in front of kHex. 0xE4 gives "%E4".
void AppendPercent(std::string& out, unsigned char byte)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out.push_back('%');
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 15]);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `word` must be given in lower case.
bool SameLetters(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != word[i])
            return false;
    return true;
}

// A value as a console line may show it: printable ASCII as it is, every
// other byte percent-encoded, cut after kShownLength characters.
std::string Shown(std::string_view value)
{
    std::string out;
    // The limit counts bytes of the value, not of the output: 40 bytes that all need encoding
    // become 120 characters.
    for (std::size_t i = 0; i < value.size() && i < kShownLength; ++i) {
        const auto byte = static_cast<unsigned char>(value[i]);
        // The value is already decoded, so a '%' in it is a plain character; written as "%25" it
        // can't be mistaken for the start of an encoded byte.
        if (byte >= 0x20 && byte < 0x7F && byte != '%')
            out.push_back(static_cast<char>(byte));
        else
            AppendPercent(out, byte);
    }
    if (value.size() > kShownLength)
        out += "… (" + std::to_string(value.size()) + " characters)";
    return out;
}

std::string LeftOut(std::string_view name, std::string_view value, std::string_view why)
{
    return "Morvalis: address parameter " + std::string(name) + "=\"" + Shown(value) + "\" left out: " +
           std::string(why);
}

// Each byte becomes one character and UTF-8 is not decoded, which is enough for numbers. Without
// the step through unsigned char, a byte from 0x80 on could be sign-extended to a huge code.
std::u32string Wide(std::string_view text)
{
    std::u32string wide;
    for (const char c : text)
        wide.push_back(static_cast<char32_t>(static_cast<unsigned char>(c)));
    return wide;
}

// Keeps only the low byte of each character, so it suits just the plain digits and point that the
// field writes here.
std::string Narrow(std::u32string_view text)
{
    std::string narrow;
    for (const char32_t c : text)
        narrow.push_back(static_cast<char>(c));
    return narrow;
}

// The field reads any text that does not parse as 0, its minimum, so a 0
// it reads is a number only where the text is a written zero: blanks, a
// sign, zeros with at most one separator, an exponent.
bool IsWrittenZero(std::string_view text, char separator)
{
    std::size_t i = text.find_first_not_of(' ');
    // For a text of blanks find_last_not_of gives npos, and adding 1 wraps to 0; the next check
    // returns before `end` is used.
    const std::size_t end = text.find_last_not_of(' ') + 1;
    if (i == std::string_view::npos)
        return false;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    int zeros = 0;
    bool separatorSeen = false;
    // Stops at the first character that doesn't fit. A second separator is one, so "0.0.0" stops
    // early and fails the final comparison, as "0.5" does at its 5.
    for (; i < end && (text[i] == '0' || (text[i] == separator && !separatorSeen)); ++i) {
        if (text[i] == '0')
            ++zeros;
        else
            separatorSeen = true;
    }
    // A lone sign or separator, such as "-" or ".", holds no digit and is no number.
    if (zeros == 0)
        return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t digits = i;
        while (i < end && text[i] >= '0' && text[i] <= '9')
            ++i;
        // An exponent needs a digit: "0e5" is a zero, "0e" is not.
        if (i == digits)
            return false;
    }
    return i == end;
}

// The speed as the field reads `value` ("0,8" with a comma, else with a
// point) and writes it back: clamped, two decimals.
std::optional<double> ReadSpeed(std::string_view value, std::vector<std::string>& warnings)
{
    const char separator = value.find(',') != std::string_view::npos ? ',' : '.';
    const SpinEditText field(static_cast<char32_t>(separator));
    const double read = field.Read(Wide(value));
    // Tells the two meanings of 0 apart: "abc" reads as 0 and is rejected, "0,0" reads as 0 and is
    // kept.
    if (read == SpinEditText::MinValue && !IsWrittenZero(value, separator)) {
        warnings.push_back(LeftOut("v", value, "not a speed; write it as 0.8 or 0,8 (0 to 0.9)"));
        return std::nullopt;
    }
    const std::u32string written = SpinEditText(U'.').Write(read);
    // Tests the value as read, since the written one is already clamped: 0.95 is reported here and
    // goes on as 0.90.
    if (read < SpinEditText::MinValue || read > SpinEditText::MaxValue)
        warnings.push_back("Morvalis: address parameter v=\"" + Shown(value) + "\" lies outside 0 to 0.9: the speed is " +
                           Narrow(written));
    // Reading the written text back yields the rounded speed, so 0.123 is returned as 0.12, the
    // same number a link would carry.
    return SpinEditText(U'.').Read(written);
}

std::optional<std::string> ReadLanguage(std::string_view value, const HasCatalogue& hasCatalogue,
                                        std::vector<std::string>& warnings)
{
    // A tag of letters, digits, '-' and '_': nothing that could name a path.
    bool tag = !value.empty() && value.size() <= 35;
    for (const char c : value)
        tag = tag && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_');
    if (!tag) {
        warnings.push_back(LeftOut("lang", value, "not a language tag such as en or de"));
        return std::nullopt;
    }
    std::string lowered;
    for (const char c : value.substr(0, value.find_first_of("-_")))
        lowered.push_back(Lower(c));
    // Only the part before the first '-' or '_' is lowered, since Choose compares it with "de"
    // exactly: "EN-us" becomes "en-us", which is tried as "en_us" and then as "en".
    const std::string asked = lowered + std::string(value.substr(lowered.size()));
    const std::string chosen = language::Choose({asked}, hasCatalogue);
    // Choose also answers "de" when it finds nothing. Only the language asked for tells that
    // fallback from a real request for German.
    if (chosen == language::kSource && lowered != language::kSource) {
        warnings.push_back(LeftOut("lang", value, "Morvalis has no texts in this language"));
        return std::nullopt;
    }
    return chosen;
}

std::optional<bool> ReadFlag(std::string_view name, std::optional<std::string_view> value,
                             std::vector<std::string>& warnings)
{
    // A bare name and an empty value both mean on: "triangle" and "triangle=" do the same.
    if (!value || value->empty() || SameLetters(*value, "1") || SameLetters(*value, "true"))
        return true;
    if (SameLetters(*value, "0") || SameLetters(*value, "false"))
        return false;
    warnings.push_back(LeftOut(name, *value, "a switch is on with 1 or true, off with 0 or false"));
    return std::nullopt;
}

std::optional<int> ReadSlow(std::string_view value, std::vector<std::string>& warnings)
{
    // The rates Clocks::SetRate takes, compared as text, so "05" or "5.0" is rejected rather than
    // converted.
    for (const int rate : {1, 2, 5, 10})
        if (value == std::to_string(rate))
            return rate;
    warnings.push_back(LeftOut("slow", value, "slow motion is 1, 2, 5 or 10"));
    return std::nullopt;
}

std::optional<Frame> ReadFrame(std::string_view value, std::vector<std::string>& warnings)
{
    if (SameLetters(value, "resting"))
        return Frame::Resting;
    if (SameLetters(value, "moving"))
        return Frame::Moving;
    warnings.push_back(LeftOut("frame", value, "the frame is resting or moving"));
    return std::nullopt;
}

// A name's position here is its index in `seen`. A new parameter needs an entry here as well as a
// branch in ReadParameter, because ReadPart passes over names that are not listed.
constexpr std::array<std::string_view, 7> kNames{"lang", "v", "slow", "triangle", "frame", "present", "run"};

// Reads one parameter into `settings`; `value` is missing for a bare name.
void ReadParameter(std::string_view name, std::optional<std::string_view> value, const HasCatalogue& hasCatalogue,
                   Reading& reading)
{
    Settings& s = reading.settings;
    std::vector<std::string>& w = reading.warnings;
    // Parameters that need a value see a missing one as empty text, so a bare "v" ends in a
    // warning. The switches get `value` itself instead.
    const std::string_view text = value.value_or(std::string_view());
    if (name == "lang")
        s.language = ReadLanguage(text, hasCatalogue, w);
    else if (name == "v")
        s.speed = ReadSpeed(text, w);
    else if (name == "slow")
        s.slow = ReadSlow(text, w);
    else if (name == "triangle")
        s.triangle = ReadFlag(name, value, w);
    else if (name == "frame")
        s.frame = ReadFrame(text, w);
    else if (name == "present")
        s.present = ReadFlag(name, value, w);
    else if (name == "run")
        s.run = ReadFlag(name, value, w);
}

// Reads the parameters of one part of an address, its query or its
// fragment (without the '?' or '#'); `seen` counts each name.
void ReadPart(std::string_view part, const HasCatalogue& hasCatalogue, std::array<int, kNames.size()>& seen,
              Reading& reading)
{
    while (!part.empty()) {
        const std::size_t amp = part.find('&');
        const std::string_view pair = part.substr(0, amp);
        part = amp == std::string_view::npos ? std::string_view() : part.substr(amp + 1);
        // Skips the gaps left by a leading or doubled '&', as in "v=0.8&&run".
        if (pair.empty())
            continue;
        // The pair is split before it is decoded, so an encoded "%26" or "%3D" stays part of the
        // value. Only the first '=' separates.
        const std::size_t equals = pair.find('=');
        const std::string name = Decode(pair.substr(0, equals));
        std::optional<std::string> value;
        if (equals != std::string_view::npos)
            value = Decode(pair.substr(equals + 1));
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (name != kNames[i])
                continue;
            // The first use is read, the second warns and later ones are silent. A rejected value
            // uses up the name too: "v=abc&v=0.5" leaves the speed unset.
            if (seen[i]++ == 0)
                ReadParameter(name, value, hasCatalogue, reading);
            else if (seen[i] == 2)
                reading.warnings.push_back("Morvalis: address parameter " + name +
                                           " is given more than once: the first counts");
        }
    }
}

// The speed as the link writes it: a point, no trailing zeros ("0.8", "0").
std::string SpeedText(double speed)
{
    std::string text = Narrow(SpinEditText(U'.').Write(speed));
    // Relies on Write giving decimals: "0.80" becomes "0.8", and "0.00" becomes "0.", which then
    // loses its point. A text of zeros alone would end up empty here, and back() needs a
    // character.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

// Encodes everything but letters, digits, '-', '_' and '.', so Decode restores the text exactly; a
// '+' goes out as "%2B" and does not come back as a blank.
std::string Encoded(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (plain)
            out.push_back(c);
        else
            AppendPercent(out, static_cast<unsigned char>(c));
    }
    return out;
}

bool StartsWithLetters(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && SameLetters(text.substr(0, prefix.size()), prefix);
}

} // namespace

Reading Read(std::string_view address, const HasCatalogue& hasCatalogue)
{
    Reading reading;
    // One count for both parts: the query is read first, so in "?v=0.5#v=0.8" the speed stays 0.5
    // and the second brings a warning.
    std::array<int, kNames.size()> seen{};
    const std::size_t query = address.find('?');
    const std::size_t fragment = address.find('#');
    // npos is the largest value, so a missing '?' fails this test, and so does a '?' behind the
    // '#', which belongs to the fragment.
    if (query < fragment)
        ReadPart(address.substr(query + 1, fragment == std::string_view::npos ? fragment : fragment - query - 1),
                 hasCatalogue, seen, reading);
    if (fragment != std::string_view::npos)
        ReadPart(address.substr(fragment + 1), hasCatalogue, seen, reading);
    return reading;
}

std::string Query(const Settings& current)
{
    std::vector<std::string> parts;
    if (current.language && !current.language->empty())
        parts.push_back("lang=" + Encoded(*current.language));
    const SpinEditText field(U'.');
    // Compared as written text, so a speed that differs from the start value only beyond the
    // second decimal is left out like the start value itself.
    if (current.speed && field.Write(*current.speed) != field.Write(SpinEditText::StartValue))
        parts.push_back("v=" + SpeedText(*current.speed));
    if (current.slow && *current.slow != 1)
        parts.push_back("slow=" + std::to_string(*current.slow));
    // A switch that is off looks the same as one that is unset: neither appears in the link.
    if (current.triangle.value_or(false))
        parts.emplace_back("triangle");
    if (current.frame.value_or(Frame::Resting) == Frame::Moving)
        parts.emplace_back("frame=moving");
    if (current.present.value_or(false))
        parts.emplace_back("present");
    if (current.run.value_or(false))
        parts.emplace_back("run");
    std::string query;
    for (const std::string& part : parts)
        query += (query.empty() ? "" : "&") + part;
    return query;
}

std::string LinkAddress(std::string_view pageAddress, const Settings& current)
{
    // Drops the query and fragment the page was opened with, so old parameters don't pile up in
    // front of the new ones.
    std::string link(pageAddress.substr(0, pageAddress.find_first_of("?#")));
    const std::string query = Query(current);
    if (query.empty())
        return link;
    const bool web = StartsWithLetters(link, "http:") || StartsWithLetters(link, "https:");
    // Read understands both forms, so a link with '#' brings back the same settings as one with
    // '?'.
    return link + (web ? "?" : "#") + query;
}

std::string HtmlAttribute(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // One pass over the input, so the '&' of an inserted entity is not escaped again. Both
        // kinds of quote are replaced, and the text fits an attribute in either.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::string EmbedCode(std::string_view address)
{
    // Any other scheme, or an address without one, gives an empty string, which callers must take
    // as no code.
    if (!StartsWithLetters(address, "http:") && !StartsWithLetters(address, "https:") &&
        !StartsWithLetters(address, "file:"))
        return {};
    // Blanks and control characters have no place in an address; encoded,
    // the code stays on one line.
    std::string source;
    for (const char c : address) {
        // Where char is signed, a byte from 0x80 on would be negative and count as a blank; as an
        // unsigned byte it passes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            AppendPercent(source, byte);
        else
            source.push_back(c);
    }
    // Address and title are escaped on their way into the quotes: "?v=0.8&run" stands in the code
    // as "?v=0.8&amp;run", which a browser reads as the original address.
    return "<iframe src=\"" + HtmlAttribute(source) + "\" width=\"" + std::to_string(kEmbedWidth) + "\" height=\"" +
           std::to_string(kEmbedHeight) + "\" title=\"" + HtmlAttribute(text::Tr(text::kEmbedTitle)) +
           "\" allow=\"fullscreen\"></iframe>";
}

} // namespace core::lesson
