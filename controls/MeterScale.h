#pragma once

#include <algorithm>
#include <cmath>

/** The level-to-position mapping shared by the level meters, the gain-reduction
    meter and the history graph.

    A linear amplitude becomes a place on the scale: 0 at the floor (a negative
    dB value, -10 to -60) and 1 at 0 dBFS, levels outside clamped to the ends.
    floorScale is -1 / floor, kept by each display next to its floor. */
namespace MeterScale
{
/** 20 x log10 (v) in dB, never below -100; -100 for silence (v <= 0, or not a number). */
inline double decibels (double linear) noexcept
{
    if (! (linear > 0.0))
        return -100.0;

    return std::max (-100.0, 20.0 * std::log10 (linear));
}

/** The place of a level on the scale, 0..1, in single precision as drawn. */
inline float fraction (double linear, float floorDb, float floorScale, float skew) noexcept
{
    auto d = linear > 0.0 ? std::max (-100.0f, 20.0f * std::log10 ((float) linear)) : -100.0f;
    d = std::max (std::min (d, 0.0f), floorDb);
    const auto f = (d - floorDb) * floorScale;
    return skew == 1.0f ? f : std::pow (f, skew);
}

/** Where a meter strip draws a level: the distance from the top edge in a
    vertical strip (meter mode 1), so 0 dB is the top; from the left edge in a
    horizontal one, so 0 dB is the right end. */
inline float position (double linear, float floorDb, float floorScale, float skew, int meterMode, double width,
                       double height) noexcept
{
    const auto f = fraction (linear, floorDb, floorScale, skew);
    return meterMode == 1 ? (float) height - f * (float) height : f * (float) width;
}
} // namespace MeterScale
