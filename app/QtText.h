#pragma once

#include <QString>

#include <string_view>

// A UTF-8 text of the core (its table of German texts, a formatted number)
// as Qt's string.
inline QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
