/*
 * Turns command-line arguments into export options, or into one error naming the first problem
 * met. ParseArguments drives a Reader through two passes: ReadAll walks the arguments once,
 * sending each option with its value to a parser for its type, then Check tests the rules that
 * span several options and fills in the derived fields. Check relies on the "given" flags set
 * during reading, so it must run second, and it is skipped for help and version. Helpers at any
 * depth report trouble by throwing, so none of them passes an error code up.
 */
#include "ExportOptions.h"

#include "DevicePixels.h"
#include "AnimatedGif.h"
#include "ImageWriter.h"
#include "NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace exporter {

namespace {

// Thrown by Fail and caught in ParseArguments; it never leaves this file.
struct Failure {
    ParseError error;
};

// Being noreturn lets a function that returns a value end on a call to it, as ReadRate does.
[[noreturn]] void Fail(Message message, std::vector<std::string> args = {})
{
    throw Failure{ParseError{message, std::move(args)}};
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // of UTF-8 text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A decimal number with '.' or ',' as its point; no exponent, no infinity.
// A failure names `shown`, the argument as given.
double ReadNumber(const std::string& option, const std::string& text, const std::string& shown)
{
    std::string plain = text;
    // from_chars knows only the point. A comma is never a thousands separator: "1,000" reads as 1.
    std::replace(plain.begin(), plain.end(), ',', '.');
    // Refuses "inf" and "nan", which from_chars would otherwise accept, and text without a digit.
    const bool shaped = !plain.empty()
                        && plain.find_first_not_of("+-.0123456789") == std::string::npos
                        && std::any_of(plain.begin(), plain.end(), [](char c) { return c >= '0' && c <= '9'; });
    double value = 0;
    // from_chars does not accept a leading plus, so it is stepped over here.
    const char* first = plain.data() + (plain.starts_with('+') ? 1 : 0);
    const char* last = plain.data() + plain.size();
    // Stopping before the end means leftover text: "1.2.3" is read up to "1.2" and then refused.
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (!shaped || ec == std::errc::invalid_argument || end != last)
        Fail(Message::NotANumber, {option, shown});
    // from_chars leaves the value untouched here, so it would stay 0 and could pass as in range.
    // Infinity makes the caller's limit check fail instead, and its sign still selects the message
    // for negative numbers.
    if (ec == std::errc::result_out_of_range)
        value = plain.starts_with('-') ? -HUGE_VAL : HUGE_VAL;
    return value;
}

// A limit as the message shows it: "0", "0.9", "8".
std::string LimitText(double limit)
{
    return scene::FormatNumber(limit, 0, 3, ".");
}

double ReadReal(const std::string& option, const std::string& text, double low, double high)
{
    const double value = ReadNumber(option, text, text);
    // A negative number gets its own message only where the range has no negative part; otherwise
    // the limits are the more useful answer.
    if (value < 0 && low >= 0)
        Fail(Message::Negative, {option, text});
    if (!(value >= low && value <= high))
        Fail(Message::OutOfRange, {option, LimitText(low), LimitText(high), text});
    return value;
}

std::uint32_t ReadWhole(const std::string& option, const std::string& text, std::uint32_t low, std::uint32_t high)
{
    const double value = ReadNumber(option, text, text);
    if (value < 0)
        Fail(Message::Negative, {option, text});
    // "8.0" passes as 8, while "8.5" is reported like a value outside the limits. The range test
    // also keeps the cast below defined, and a double holds each 32-bit whole number exactly.
    if (!(value >= low && value <= high) || value != std::floor(value))
        Fail(Message::OutOfRange, {option, std::to_string(low), std::to_string(high), text});
    return static_cast<std::uint32_t>(value);
}

// A scene time or interval: a decimal number with '.' or ',' as its point and
// an optional unit, "ms" (the default) or "s". Read exactly from its digits,
// so "1.001s" is 1001 ms and not a hair off.
std::uint32_t ReadMilliseconds(const std::string& option, const std::string& text, std::uint32_t low, std::uint32_t high)
{
    std::string number = text;
    int shift = 0; // decimal places the unit moves the point by
    const std::string lower = Lower(text);
    // "ms" must be tried before "s", since it ends in "s" too.
    if (lower.ends_with("ms")) {
        number.resize(number.size() - 2);
    } else if (lower.ends_with("s")) {
        number.resize(number.size() - 1);
        shift = 3;
    }
    // Allows a space before the unit, as in "5 ms".
    while (!number.empty() && number.back() == ' ')
        number.pop_back();
    // The double serves only for checking; the result is built from the digits further down, free
    // of binary rounding.
    const double value = ReadNumber(option, number, text); // the shape, the sign
    if (value < 0)
        Fail(Message::Negative, {option, text});

    std::string digits = number;
    std::replace(digits.begin(), digits.end(), ',', '.');
    // The value is not negative, so a "-" here belongs to a zero ("-0s").
    if (digits.starts_with('+') || digits.starts_with('-'))
        digits.erase(0, 1);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    // Pads with zeros so that the unit's shift always finds enough places. For "1.5s" the fraction
    // becomes "500", which moves over to give "1500"; in "1.0005s" a "5" stays behind and is
    // refused as a part of a millisecond. Without a shift, "2.0" leaves just a zero and passes.
    fraction.resize(std::max<std::size_t>(fraction.size(), static_cast<std::size_t>(shift)), '0');
    whole += fraction.substr(0, static_cast<std::size_t>(shift));
    fraction.erase(0, static_cast<std::size_t>(shift));
    if (fraction.find_first_not_of('0') != std::string::npos)
        Fail(Message::WholeMilliseconds, {option, text});

    std::uint64_t ms = 0;
    for (const char digit : whole) {
        ms = ms * 10 + static_cast<std::uint64_t>(digit - '0');
        // Checked after each digit, so the number is at most 32 bits wide before the next
        // multiplication and cannot overflow 64, however long the text.
        if (ms > high)
            Fail(Message::OutOfRange, {option, std::to_string(low), std::to_string(high), text});
    }
    if (ms < low)
        Fail(Message::OutOfRange, {option, std::to_string(low), std::to_string(high), text});
    return static_cast<std::uint32_t>(ms);
}

// Keeps a reference to the arguments, which must outlive it. ReadAll and Value share the position
// `next`, so a value taken from the following argument is not read again as an option.
struct Reader {
    explicit Reader(const std::vector<std::string>& arguments) : args(arguments) {}

    const std::vector<std::string>& args;
    std::size_t next = 0;
    ExportOptions options;
    // These record what was on the command line, which the option values alone cannot tell from
    // defaults.
    bool timeGiven = false;
    bool fromGiven = false;
    bool toGiven = false;
    bool intervalGiven = false;
    bool outputGiven = false;

    // The value of an option, from "--name=value", "-xvalue" or the next argument.
    std::string Value(const std::string& option, std::optional<std::string> attached)
    {
        // An attached value counts even when empty: "--name=" does not reach for the next
        // argument.
        if (attached)
            return *attached;
        if (next >= args.size())
            Fail(Message::MissingValue, {option});
        // Taken even if it starts with "-", so "-t -5" is reported as a negative time, not as an
        // unknown option.
        return args[next++];
    }

    // `name` is the long name to look up, `shown` the spelling used in messages. An option given
    // twice overwrites its earlier value.
    void Option(const std::string& name, const std::string& shown, std::optional<std::string> attached)
    {
        // Short flags cannot be bundled: "-fq" arrives as "f" with the value "q" and is refused.
        auto flag = [&](bool& target) {
            if (attached)
                Fail(Message::UnexpectedValue, {shown});
            target = true;
        };
        if (name == "help")
            flag(options.help);
        else if (name == "version")
            flag(options.version);
        else if (name == "force")
            flag(options.force);
        else if (name == "quiet")
            flag(options.quiet);
        else if (name == "triangle")
            flag(options.triangle);
        else if (name == "speed")
            options.speed = ReadReal(shown, Value(shown, attached), core::SpinEditText::MinValue, core::SpinEditText::MaxValue);
        else if (name == "time")
            options.from = options.to = Time(shown, attached, timeGiven);
        else if (name == "from")
            options.from = Time(shown, attached, fromGiven);
        else if (name == "to")
            options.to = Time(shown, attached, toGiven);
        else if (name == "interval") {
            options.interval = ReadMilliseconds(shown, Value(shown, attached), 1, 3'600'000);
            intervalGiven = true;
        }
        else if (name == "width")
            options.width = static_cast<int>(ReadWhole(shown, Value(shown, attached), 1, kMaxDeviceSide));
        else if (name == "height")
            options.height = static_cast<int>(ReadWhole(shown, Value(shown, attached), 1, kMaxDeviceSide));
        else if (name == "scale")
            options.scale = ReadReal(shown, Value(shown, attached), 1, kMaxScale);
        else if (name == "separator")
            options.separator = ReadSeparator(Value(shown, attached));
        else if (name == "slow")
            options.slow = ReadRate(Value(shown, attached));
        else if (name == "frame")
            options.movingFrame = ReadFrame(Value(shown, attached));
        else
            Fail(Message::UnknownOption, {shown});
    }

    std::uint32_t Time(const std::string& shown, const std::optional<std::string>& attached, bool& given)
    {
        given = true;
        return ReadMilliseconds(shown, Value(shown, attached), 0, UINT32_MAX);
    }

    static std::string ReadSeparator(const std::string& text)
    {
        // One UTF-8 character, and no control character.
        const auto lead = text.empty() ? 0u : static_cast<unsigned char>(text[0]);
        // The first byte fixes the expected length. 0 stands for a byte that cannot start a
        // character and never matches; empty text expects 1 and fails too.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        const bool continuation = std::all_of(text.begin() + std::min(text.size(), std::size_t{1}), text.end(),
                                              [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
        if (text.size() != length || !continuation || lead < 0x20 || lead == 0x7F || lead > 0xF4)
            Fail(Message::BadSeparator, {text});
        return text;
    }

    // One of the rates the window offers, written as a whole number.
    static int ReadRate(const std::string& text)
    {
        // Compared as text, so other spellings of a rate, with a plus or a leading zero, are
        // refused.
        for (const int k : core::TimeBase::kRates)
            if (text == std::to_string(k))
                return k;
        Fail(Message::BadSlow, {text});
    }

    // Whose picture: the resting observer's (the window's) or the moving clock's.
    static bool ReadFrame(const std::string& text)
    {
        const std::string frame = Lower(text);
        if (frame != "moving" && frame != "resting")
            Fail(Message::BadFrame, {text});
        return frame == "moving";
    }

    static const char* LongName(char letter)
    {
        switch (letter) {
        case 's': return "speed";
        case 't': return "time";
        case 'i': return "interval";
        case 'W': return "width";
        case 'H': return "height";
        case 'f': return "force";
        case 'q': return "quiet";
        case 'h': return "help";
        case 'V': return "version";
        default: return nullptr;
        }
    }

    void Output(const std::string& path)
    {
        if (outputGiven)
            Fail(Message::ExtraOutput, {path});
        options.output = path;
        outputGiven = true;
    }

    void ReadAll()
    {
        bool optionsEnded = false;
        while (next < args.size()) {
            const std::string arg = args[next++];
            // A lone "-" is an output name, which also guarantees that arg[1] exists in the
            // short-option branch.
            if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
                Output(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (arg.starts_with("--")) {
                const std::size_t eq = arg.find('=');
                // Only the first "=" splits: "--width=640" gives "width" and "640".
                const std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
                std::optional<std::string> attached;
                if (eq != std::string::npos)
                    attached = arg.substr(eq + 1);
                Option(name, "--" + name, attached);
            } else {
                const char* name = LongName(arg[1]);
                if (name == nullptr)
                    Fail(Message::UnknownOption, {arg.substr(0, 2)});
                std::optional<std::string> attached;
                if (arg.size() > 2)
                    attached = arg.substr(2);
                Option(name, arg.substr(0, 2), attached);
            }
            // Later arguments are not looked at, so a mistake after the help option goes
            // unreported, while one before it still fails.
            if (options.help || options.version)
                return;
        }
    }

    void Check()
    {
        if (!outputGiven)
            Fail(Message::MissingOutput);
        if (timeGiven && (fromGiven || toGiven))
            Fail(Message::TimeAndSpan);
        if (fromGiven && !toGiven)
            Fail(Message::FromWithoutTo);
        // "to" without "from" is allowed, with the start left at its default. Equal ends are
        // allowed as well.
        if (toGiven && options.to < options.from)
            Fail(Message::SpanReversed, {std::to_string(options.to), std::to_string(options.from)});

        const std::optional<imagefiles::Format> format = imagefiles::FormatOfName(options.output);
        if (!format)
            Fail(Message::UnknownFormat, {options.output});
        if (*format == imagefiles::Format::Gif)
            options.format = Format::Gif;
        else
            options.format = toGiven ? Format::PngSeries : Format::Png;
        // Must precede the minimum check and the frame count, so that both see the final interval.
        if (options.format == Format::Gif && !intervalGiven)
            options.interval = core::kGifIntervalMs;
        if (options.format == Format::Gif && toGiven && options.interval < kMinGifInterval)
            Fail(Message::GifInterval, {std::to_string(options.interval)});

        options.deviceWidth = DeviceSide(options.width, options.scale);
        options.deviceHeight = DeviceSide(options.height, options.scale);
        if (options.deviceWidth > kMaxDeviceSide || options.deviceHeight > kMaxDeviceSide)
            Fail(Message::DeviceTooLarge, {std::to_string(options.deviceWidth), std::to_string(options.deviceHeight),
                                           std::to_string(kMaxDeviceSide)});
        const std::uint64_t frames = options.FrameCount();
        // Widened before multiplying, so the product is not computed in int.
        const std::uint64_t pixels = std::uint64_t(options.deviceWidth) * std::uint64_t(options.deviceHeight);
        // The frame limit is tested first, which bounds the product after it.
        if (frames > kMaxFrames || frames * pixels > kMaxTotalPixels)
            Fail(Message::TooManyFrames, {std::to_string(frames), std::to_string(options.deviceWidth),
                                          std::to_string(options.deviceHeight), std::to_string(kMaxFrames),
                                          std::to_string(kMaxTotalPixels)});
    }
};

} // namespace

int DeviceSide(int logical, double scale)
{
    const double device = core::RoundUpPixels(logical, scale);
    // Clamped before the cast, because converting a double beyond int's range is undefined.
    return device < 1 ? 1 : device > 1e6 ? 1'000'000 : static_cast<int>(device);
}

ParseResult ParseArguments(const std::vector<std::string>& args)
{
    Reader reader(args);
    try {
        reader.ReadAll();
        if (!reader.options.help && !reader.options.version)
            reader.Check();
    } catch (const Failure& failure) {
        // The options read before the failure are returned along with the error.
        return {reader.options, failure.error};
    }
    return {reader.options, std::nullopt};
}

} // namespace exporter
