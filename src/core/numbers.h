// Numbers typed into settings boxes or read from the settings file: the leading number of a text
// and rounding to the whole-number types the settings use.
#pragma once
#include "platform/error.h"
#include <QString>
#include <cmath>
#include <limits>
#include <optional>

namespace qf {

// The number at the start of the text after any blanks ("12AB" 12, "-5" -5, "2.5E1" 25);
// 0 when the text does not start with one.
double LeadingNumber(const QString& text);

// `value` rounded to the nearest whole number (halves to the even neighbour); nullopt when the
// result does not fit T, which the settings treat like any other value out of range.
template <typename T>
std::optional<T> RoundTo(double value)
{
    const double r = std::nearbyint(value); // the default rounding mode rounds halves to even
    if (!(r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max()))) return std::nullopt;
    return static_cast<T>(r);
}

// RoundTo's result; the runtime's Overflow error (6) when it does not fit T.
template <typename T>
T RoundedOrOverflow(double value)
{
    const std::optional<T> r = RoundTo<T>(value);
    if (!r) throw QfError(runerr::Overflow, QStringLiteral("Overflow"));
    return *r;
}

} // namespace qf
