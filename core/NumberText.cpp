#include "core/NumberText.h"

#include <cmath>

namespace NumberText
{
juce::String format (double v, int decimals)
{
    if (decimals <= 0)
        return juce::String (v);

    decimals = juce::jmin (decimals, 6);

    if (! std::isfinite (v))
        return juce::String (v, decimals);

    // std::round takes halves away from zero. The framework's conversion then only
    // writes a value that already sits on the nearest decimal, and it always writes
    // a decimal point, whatever locale the host has switched the process to.
    const auto scale = std::pow (10.0, decimals);
    const auto rounded = std::round (v * scale) / scale;
    return juce::String (rounded, decimals);
}

bool isNegativeZero (double v, int decimals) noexcept
{
    if (decimals < 0 || decimals > 3)
        return false;

    // The sign bit, not v < 0: a negative zero itself would print as "-0.0".
    return std::signbit (v) && v > -0.5 * std::pow (10.0, -decimals);
}

juce::String zero (int decimals)
{
    return decimals <= 0 ? juce::String ("0") : "0." + juce::String::repeatedString ("0", decimals);
}
} // namespace NumberText
