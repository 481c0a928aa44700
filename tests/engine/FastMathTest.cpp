/*
 * Measures fast tanh, exp and log against the standard library in units in the last place, over
 * random points from fixed seeds, so each run draws the same values. Fixed inputs then cover zero,
 * saturation and out-of-domain arguments. The array forms of exp and log must equal their
 * single-value calls exactly, and the max and min helpers must follow the library's NaN handling.
 */
#include <gtest/gtest.h>
#include "engine/FastMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace
{
/** Largest error of fast against library over random points of [low, high],
    in units of the library value's last place. */
template <typename Fast, typename Library>
double worstUlps (Fast fast, Library library, double low, double high)
{
    std::mt19937_64 random (11);
    std::uniform_real_distribution<double> position (low, high);
    double worst = 0.0;

    for (int i = 0; i < 200000; ++i)
    {
        const auto x = position (random);
        const auto expected = library (x);
        // The gap from the expected magnitude to the next larger double; taking the magnitude
        // first makes it work for negative results too. For an expected 1.0 it is 2^-52, about
        // 2.2e-16.
        const auto ulp = std::nextafter (std::abs (expected), std::numeric_limits<double>::infinity()) - std::abs (expected);
        worst = std::max (worst, std::abs (fast (x) - expected) / ulp);
    }

    return worst;
}
} // namespace

TEST (FastMath, TanhStaysWithinAFewUnitsInTheLastPlaceOfTheLibrary)
{
    // The library's own tanh is off by up to two units, so the bound allows
    // for both.
    struct Case { double low, high; };
    // The narrow ranges get their own draws because the wide one hardly visits them: of 200000
    // points over -25 to 25, only about 8 fall within 0.001 of zero.
    const Case ranges[] = { { -25.0, 25.0 }, { -1.0e-3, 1.0e-3 }, { 0.9, 1.1 }, { -1.1, -0.9 } };

    for (const auto& r : ranges)
        EXPECT_LT (worstUlps ([] (double x) { return FastMath::tanh (x); }, [] (double x) { return std::tanh (x); },
                              r.low, r.high),
                   5.0)
            << r.low << " .. " << r.high;

    EXPECT_EQ (FastMath::tanh (0.0), 0.0);
    // The true value at 30 differs from 1 by about 2e-26, far less than a double can show, so
    // exact equality holds.
    EXPECT_EQ (FastMath::tanh (30.0), 1.0);
    EXPECT_EQ (FastMath::tanh (-30.0), -1.0);
    EXPECT_EQ (FastMath::tanh (1.0e300), 1.0);
    EXPECT_EQ (FastMath::tanh (-1.0e300), -1.0);
}

TEST (FastMath, MaxAndMinTreatNaNLikeTheLibrary)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double a, b; };
    // With one NaN operand the library returns the other number, whichever side it is on.
    const Case cases[] = { { 1.0, 2.0 }, { 2.0, 1.0 }, { -3.0, -3.0 }, { nan, 1.0 }, { 1.0, nan }, { -1.0, nan } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (FastMath::maxOf (c.a, c.b), std::fmax (c.a, c.b)) << c.a << ", " << c.b;
        EXPECT_EQ (FastMath::minOf (c.a, c.b), std::fmin (c.a, c.b)) << c.a << ", " << c.b;
    }

    // NaN compares unequal even to itself, so this case cannot go through EXPECT_EQ above.
    EXPECT_TRUE (std::isnan (FastMath::maxOf (nan, nan)));
}

TEST (FastMath, ExpAndLogStayWithinAUnitOrTwoOfTheLibraryAndTheirStretchFormsMatchToTheBit)
{
    // The bounds allow for the library's own last-place rounding.
    struct Case { const char* name; double low, high; };
    // The wide range stops at 700 either way because exp overflows a double just above 709 and
    // turns subnormal below about -708.
    const Case expRanges[] = { { "gains in dB", -30.0, 0.0 }, { "wide", -700.0, 700.0 }, { "near 0", -1.0e-3, 1.0e-3 } };
    const Case logRanges[] = { { "levels", 1.0e-6, 4.0 }, { "near 1", 0.99, 1.01 }, { "wide", 1.0e-300, 1.0e300 } };

    const auto check = [] (auto fast, auto library, auto stretch, const Case& r)
    {
        EXPECT_LT (worstUlps (fast, library, r.low, r.high), 2.0) << r.name;

        // The stretch form, in place and not, gives what one call per value gives.
        std::mt19937_64 random (5);
        std::uniform_real_distribution<double> position (r.low, r.high);
        // 67 is not a multiple of 2, 4 or 8, so work done in groups of those sizes would leave a
        // remainder to handle.
        double in[67], out[67];
        for (auto& x : in)
            x = position (random);

        stretch (in, out, 67);
        for (int i = 0; i < 67; ++i)
            ASSERT_EQ (out[i], fast (in[i])) << r.name << ", value " << i;

        // This call overwrites the inputs, so it has to come last; the results already checked in
        // out serve as the reference.
        stretch (in, in, 67);
        for (int i = 0; i < 67; ++i)
            ASSERT_EQ (in[i], out[i]) << r.name << ", in place, value " << i;
    };

    for (const auto& r : expRanges)
        check ([] (double x) { return FastMath::exp (x); }, [] (double x) { return std::exp (x); },
               [] (const double* in, double* out, int n) { FastMath::exp (in, out, n); }, r);

    for (const auto& r : logRanges)
        check ([] (double x) { return FastMath::log (x); }, [] (double x) { return std::log (x); },
               [] (const double* in, double* out, int n) { FastMath::log (in, out, n); }, r);

    // Exact where audio needs exactness, and finite at the edges.
    EXPECT_EQ (FastMath::exp (0.0), 1.0);
    EXPECT_EQ (FastMath::exp (-0.0), 1.0);
    EXPECT_EQ (FastMath::log (1.0), 0.0);
    EXPECT_EQ (FastMath::exp (-800.0), 0.0);
    // Large arguments saturate near exp (709), about 8.2e307, instead of reaching infinity; the
    // tolerance is roughly 1e-14 of that.
    EXPECT_NEAR (FastMath::exp (800.0), std::exp (709.0), 1.0e294);
    // Zero and negative inputs read as the smallest normal double, giving about -708.4 rather than
    // minus infinity or NaN.
    EXPECT_NEAR (FastMath::log (0.0), std::log (2.2250738585072014e-308), 1.0e-12);
    EXPECT_NEAR (FastMath::log (-1.0), std::log (2.2250738585072014e-308), 1.0e-12);
}
