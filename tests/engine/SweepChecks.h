#pragma once

// What the rate sweeps of the engine check for every value they look at.

#include <gtest/gtest.h>

#include <cmath>

namespace SweepChecks
{
/** Every rate the engine runs at: the host rates and twice the highest ones. */
constexpr double sweepRates[] { 22050.0, 32000.0, 44100.0, 48000.0, 64000.0, 88200.0,
                                96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };

/** Finite, not subnormal and within lower .. upper. */
inline ::testing::AssertionResult healthy (double value, double lower = -HUGE_VAL, double upper = HUGE_VAL)
{
    if (! std::isfinite (value))
        return ::testing::AssertionFailure() << value << " is not finite";

    if (std::fpclassify (value) == FP_SUBNORMAL)
        return ::testing::AssertionFailure() << value << " is subnormal";

    if (value < lower || value > upper)
        return ::testing::AssertionFailure() << value << " is outside " << lower << " .. " << upper;

    return ::testing::AssertionSuccess();
}
} // namespace SweepChecks
