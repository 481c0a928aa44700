/*
 * Pins down a decibel-to-gain lookup in three steps: the table's entries, the linear interpolation
 * between them, and the clamping beyond both ends. Index 128 is 0 dB and each index is one
 * decibel, so the table spans -128 to +128 dB.
 */
#include <gtest/gtest.h>
#include "engine/F_Math.h"

#include <cmath>
#include <limits>

TEST (F_Math, TableHoldsWholeDecibelSteps)
{
    ASSERT_EQ (F_Math::dbtovolTable.size(), 257u);
    EXPECT_EQ (F_Math::dbtovolTable[128], 1.0);
    EXPECT_NEAR (F_Math::dbtovolTable[0], std::pow (10.0, -6.4), 1.0e-20);
    EXPECT_NEAR (F_Math::dbtovolTable[256], std::pow (10.0, 6.4), 1.0e-9);
    EXPECT_NEAR (F_Math::dbtovolTable[122], 0.5011872336272722, 1.0e-15);   // -6 dB
}

TEST (F_Math, LookupInterpolatesBetweenSteps)
{
    struct Case { double dB, expected; };
    const Case cases[] = {
        { 0.0, 1.0 },
        { -6.0, std::pow (10.0, -0.3) },
        { -6.5, 0.5 * (std::pow (10.0, -0.3) + std::pow (10.0, -0.35)) },   // mid-point of two entries
        { -9.25, 0.75 * std::pow (10.0, -9.0 / 20) + 0.25 * std::pow (10.0, -10.0 / 20) },
        { -128.0, std::pow (10.0, -6.4) },
        { 127.5, 0.5 * (std::pow (10.0, 127.0 / 20) + std::pow (10.0, 6.4)) },
    };

    // The tolerance scales with the expected gain because the cases run from about 4e-7 to over
    // 2e6.
    for (const auto& c : cases)
        EXPECT_NEAR (F_Math::dbtovol (c.dB), c.expected, 1.0e-13 * c.expected) << c.dB;

    // Between the steps the lookup stays within the chord error of the curve.
    for (double dB = -90.0; dB <= 0.0; dB += 0.37)
    {
        // The curve is convex, so a straight line between two entries never falls below it. The
        // excess peaks about halfway, at cosh (ln 10 / 40) = 1.00166, hence the factor 1.0017.
        const auto exact = std::pow (10.0, dB / 20.0);
        EXPECT_GE (F_Math::dbtovol (dB), exact * (1.0 - 1.0e-12)) << dB;
        EXPECT_LE (F_Math::dbtovol (dB), exact * 1.0017) << dB;
    }
}

TEST (F_Math, PositionsOutsideTheTableReadItsEnds)
{
    const auto lowest = F_Math::dbtovolTable[0], highest = F_Math::dbtovolTable[256];
    const auto inf = std::numeric_limits<double>::infinity();

    struct Case { double dB, expected; };
    // NaN must read the lowest entry, and 128.0 is the last entry itself, with no neighbour above
    // to interpolate towards.
    const Case cases[] = { { -128.5, lowest }, { -300.0, lowest }, { -inf, lowest },
                           { std::numeric_limits<double>::quiet_NaN(), lowest },
                           { 128.0, highest }, { 128.7, highest }, { 400.0, highest }, { inf, highest } };

    for (const auto& c : cases)
        EXPECT_EQ (F_Math::dbtovol (c.dB), c.expected) << c.dB;
}
