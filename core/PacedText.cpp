#include "PacedText.h"

#include <cstddef>

namespace core {

PacedText::Step PacedText::UrgeAfterRest(std::uint32_t lastTick, std::uint32_t restMs)
{
    Urge();
    restMs_ = restMs;
    restPending_ = true;
    // Should no frame follow, the timer waits out the rest itself.
    dueTick_ = lastTick + restMs;
    return Step{false, static_cast<int>(restMs)};
}

bool PacedText::Due(std::uint32_t tick) const
{
    if (Resting(tick))
        return false;
    if (urgent_ || hushed_ || !passed_)
        return true;
    // Unsigned subtraction: the tick count wraps at 2^32. A tick a little
    // before the last text's (a timer told it, before the frames caught
    // up) is no later tick.
    const std::uint32_t since = tick - lastTick_;
    return since >= Spacing() && since < 0x80000000u;
}

std::uint32_t PacedText::Wait(std::uint32_t tick) const
{
    if (Due(tick))
        return 0;
    if (Resting(tick))
        return restUntil_ - tick;
    const std::uint32_t since = tick - lastTick_;
    const std::uint32_t spacing = Spacing();
    return since < spacing ? spacing - since : spacing + (lastTick_ - tick);
}

bool PacedText::Offer(std::string text, std::uint32_t tick)
{
    const bool hushed = std::exchange(hushed_, false);
    urgent_ = false;
    resting_ = false;
    if (passed_ && text == last_ && !hushed)
        return false;
    last_ = std::move(text);
    lastTick_ = tick;
    passed_ = true;
    holdMs_ = hushed ? hushHoldMs_ : 0;
    return !hushed;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII letters, and every character beyond ASCII (its lead byte).
bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; }
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::uint32_t SpokenMs(std::string_view text)
{
    constexpr std::uint32_t kWordsPerMinute = 175;
    constexpr std::size_t kLettersPerWord = 6;
    std::uint32_t words = 0;
    std::size_t letters = 0; // in the run of letters so far
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsContinuation(c))
            continue;
        if (IsLetter(c)) {
            if (letters++ % kLettersPerWord == 0)
                ++words;
            continue;
        }
        letters = 0;
        const bool separator = (c == ',' || c == '.') && i > 0 && IsDigit(text[i - 1]) && i + 1 < text.size()
                               && IsDigit(text[i + 1]);
        if (IsDigit(static_cast<char>(c)) || separator)
            ++words;
    }
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(words) * 60'000 / kWordsPerMinute);
}

} // namespace core
