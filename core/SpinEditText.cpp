#include "SpinEditText.h"

#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace core {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsSign(char32_t c) { return c == U'+' || c == U'-'; }
bool IsExponent(char32_t c) { return c == U'e' || c == U'E'; }

// Copies an optional sign and a run of digits from text[i...] into `out`,
// as ASCII. Returns the number of digits copied.
int CopySignedDigits(std::u32string_view text, std::size_t& i, std::string& out)
{
    if (i < text.size() && IsSign(text[i]))
        out.push_back(static_cast<char>(text[i++]));
    int digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
        out.push_back(static_cast<char>(text[i]));
    return digits;
}

// Where the standard library has no floating-point std::from_chars (the
// WebAssembly build's), strtod stands in: it is exact there, and that build
// never leaves the "C" locale.
#if defined(__cpp_lib_to_chars)
bool ParseDouble(const std::string& ascii, double& value)
{
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Out of range covers both overflow and underflow; an underflow is 0
    // anyway.
    return error == std::errc() && end == ascii.data() + ascii.size();
}
#else
bool ParseDouble(const std::string& ascii, double& value)
{
    errno = 0;
    char* end = nullptr;
    value = std::strtod(ascii.c_str(), &end);
    return errno == 0 && end == ascii.c_str() + ascii.size();
}
#endif

} // namespace

SpinEditText::SpinEditText(char32_t separator) : separator_(U'.')
{
    SetSeparator(separator);
}

void SpinEditText::SetSeparator(char32_t separator)
{
    // Kept within the Basic Multilingual Plane and outside the surrogates,
    // so a position in the text is the same in UTF-16 and UTF-32.
    const bool usable = separator > U' ' && separator != 0x7F && separator <= 0xFFFF
                        && !(separator >= 0xD800 && separator <= 0xDFFF) && !IsDigit(separator)
                        && !IsSign(separator) && !IsExponent(separator);
    separator_ = usable ? separator : U'.';
}

std::optional<std::u32string> SpinEditText::ChangeSeparator(char32_t separator, std::u32string_view text)
{
    const char32_t old = separator_;
    SetSeparator(separator);
    if (separator_ == old)
        return std::nullopt;
    std::u32string changed(text);
    std::replace(changed.begin(), changed.end(), old, separator_);
    return changed;
}

double SpinEditText::Read(std::u32string_view text) const
{
    const std::size_t first = text.find_first_not_of(U' ');
    if (first == std::u32string_view::npos)
        return MinValue;
    text = text.substr(first, text.find_last_not_of(U' ') - first + 1);

    // Rebuilt in ASCII with '.' as the separator, so std::from_chars parses
    // it the same under every C locale.
    std::string ascii;
    bool negative = false;
    std::size_t i = 0;
    if (IsSign(text[0])) {
        negative = text[0] == U'-';
        ++i;
    }
    int digits = 0;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            ascii.push_back(static_cast<char>(text[i]));
            ++digits;
        } else if (text[i] == separator_ && !separatorSeen) {
            ascii.push_back('.');
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return MinValue;
    if (i < text.size() && IsExponent(text[i])) {
        ascii.push_back('e');
        ++i;
        if (CopySignedDigits(text, i, ascii) == 0)
            return MinValue;
    }
    if (i != text.size())
        return MinValue;

    double value = 0;
    if (!ParseDouble(ascii, value))
        return MinValue;
    return negative ? -value : value;
}

std::u32string SpinEditText::Write(double value) const
{
    // NaN and everything down to the minimum write as the minimum; -0 must
    // not slip through as itself (a typed "-0" reads as -0), since its sign
    // would garble the digits below.
    const double clamped = !(value > MinValue) ? MinValue : std::min(value, MaxValue);
    // Round the way a decimal display does: first to 15 decimals, then half
    // away from zero to Decimal places, so a typed 0.145 (a binary
    // 0.14499...) shows as 0.15 and 0.125 as 0.13.
    const std::string fixed = scene::ExactDecimal(clamped, 15);
    const std::size_t point = fixed.find('.');

    long long scaled = 0; // the value in units of 10^-Decimal
    for (char c : fixed.substr(0, point + 1 + Decimal))
        if (c != '.')
            scaled = scaled * 10 + (c - '0');
    if (fixed[point + 1 + Decimal] >= '5')
        ++scaled;

    long long unit = 1;
    for (int d = 0; d < Decimal; ++d)
        unit *= 10;
    std::u32string text;
    for (char c : std::to_string(scaled / unit))
        text.push_back(static_cast<char32_t>(c));
    text.push_back(separator_);
    const std::string decimals = std::to_string(unit + scaled % unit).substr(1);
    for (char c : decimals)
        text.push_back(static_cast<char32_t>(c));
    return text;
}

std::u32string SpinEditText::Step(std::u32string_view text, double delta) const
{
    return Write(Read(text) + delta);
}

std::optional<std::u32string> SpinEditText::Key(FieldKey key, std::u32string_view text) const
{
    switch (key) {
    case FieldKey::Up:
        return StepUp(text);
    case FieldKey::Down:
        return StepDown(text);
    case FieldKey::PageUp:
    case FieldKey::PageDown:
    case FieldKey::Enter:
        return std::u32string(text);
    case FieldKey::Other:
        break;
    }
    return std::nullopt;
}

std::optional<std::u32string> SpinEditText::Filter(std::u32string_view text, std::size_t selStart,
                                                    std::size_t selLength, std::u32string_view typed) const
{
    selStart = std::min(selStart, text.size());
    selLength = std::min(selLength, text.size() - selStart);
    std::u32string current(text);
    std::u32string outside(text);
    outside.erase(selStart, selLength);
    std::u32string entered;
    std::size_t cursor = selStart;
    for (char32_t c : typed) {
        c = Typed(c);
        // Each character is judged against the whole text before it, the
        // selection it is about to replace included; only the separator is
        // judged against the text outside the selection, since it is what
        // remains: typing ",5" over a selected "0,30" means 0,5.
        if (!Accepts(current, c, entered.empty() ? std::u32string_view(outside) : std::u32string_view(current)))
            return std::nullopt;
        if (entered.empty())
            current.erase(selStart, selLength);
        current.insert(cursor++, 1, c);
        entered.push_back(c);
    }
    return entered;
}

char32_t SpinEditText::Typed(char32_t c) const
{
    // A keyboard's or a phone's decimal key gives '.' or ',' whatever the
    // program's locale: where the separator is one of them, the other one
    // stands for it too. A separator outside ASCII takes only '.'.
    if (c == U'.' || (c == U',' && separator_ == U'.'))
        return separator_;
    return c;
}

bool SpinEditText::Accepts(std::u32string_view text, char32_t c, std::u32string_view outside) const
{
    if (IsDigit(c) || IsSign(c))
        return true;
    if (c == separator_)
        return outside.find(separator_) == std::u32string_view::npos;
    if (IsExponent(c))
        return text.find_first_of(U"eE") == std::u32string_view::npos;
    return false;
}

} // namespace core
