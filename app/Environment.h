#pragma once

#include <cstdint>
#include <functional>

// What the main window takes from the system, gathered so tests can replace
// each part: the clock, the regional settings and the bell.
struct Environment {
    // Milliseconds from a monotonic clock, wrapping at 2^32.
    std::function<std::uint32_t()> GetTickCount;
    // The decimal separator of the user's regional settings, read again
    // whenever the system announces a locale change.
    std::function<char32_t()> DecimalSeparator;
    // The system's default beep, for refused keystrokes.
    std::function<void()> Beep;
};

// The real clock, the system locale and QApplication::beep().
Environment SystemEnvironment();
