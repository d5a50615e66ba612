#include "Environment.h"

#include "Language.h"

#include <QApplication>
#include <QLocale>
#include <QString>

#include <chrono>

namespace {

std::uint32_t SteadyTickCount()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Conversion to an unsigned type wraps modulo 2^32, like the counter it
    // stands in for.
    return static_cast<std::uint32_t>(ms);
}

char32_t SystemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    const std::u32string chars = point.toStdU32String();
    return chars.empty() ? U'.' : chars.front();
}

} // namespace

Environment SystemEnvironment()
{
    return Environment{SteadyTickCount, SystemDecimalSeparator, [] { QApplication::beep(); }};
}
