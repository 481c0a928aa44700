#include "core/NumberText.h"

#include <cmath>
#include <cstdio>

namespace NumberText
{
juce::String format (double v, int decimals)
{
    if (decimals <= 0)
        return juce::String (v);

    decimals = juce::jmin (decimals, 6);

    if (! std::isfinite (v))
        return juce::String (v, decimals);

    const auto scale = std::pow (10.0, decimals);
    const auto rounded = std::round (v * scale) / scale; // std::round takes halves away from zero

    char text[64];
    std::snprintf (text, sizeof (text), "%.*f", decimals, rounded);
    return juce::String (text);
}

bool isNegativeZero (double v, int decimals) noexcept
{
    if (decimals < 0 || decimals > 3)
        return false;

    return v < 0.0 && v > -0.5 * std::pow (10.0, -decimals);
}

juce::String zero (int decimals)
{
    return decimals <= 0 ? juce::String ("0") : "0." + juce::String::repeatedString ("0", decimals);
}
} // namespace NumberText
