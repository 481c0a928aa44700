#pragma once

#include <juce_core/juce_core.h>

/** Number texts of the value labels and read-outs.

    The framework's fixed-point conversion rounds a half towards even
    (-3.25 with one place gives "-3.2"); what the user reads rounds halves away
    from zero, as a hand calculation would. */
namespace NumberText
{
/** v with 1 to 6 decimal places in fixed notation, halves away from zero
    (12 with one place gives "12.0", -3.25 gives "-3.3"). With 0 places: the
    general form with at most six significant digits and no trailing point
    (5 gives "5", 0.905172413793 gives "0.905172"). A value that rounds to zero
    may keep its sign ("-0.0"); see isNegativeZero. */
juce::String format (double v, int decimals);

/** True when v lies strictly between -0.5 x 10^-decimals and 0, or is a
    negative zero, so that its text would read as a minus zero; only for 0 to 3
    decimals. */
bool isNegativeZero (double v, int decimals) noexcept;

/** "0", "0.0", "0.00" or "0.000" for 0 to 3 decimals. */
juce::String zero (int decimals);
} // namespace NumberText
