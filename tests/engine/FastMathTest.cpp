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
    const Case ranges[] = { { -25.0, 25.0 }, { -1.0e-3, 1.0e-3 }, { 0.9, 1.1 }, { -1.1, -0.9 } };

    for (const auto& r : ranges)
        EXPECT_LT (worstUlps ([] (double x) { return FastMath::tanh (x); }, [] (double x) { return std::tanh (x); },
                              r.low, r.high),
                   5.0)
            << r.low << " .. " << r.high;

    EXPECT_EQ (FastMath::tanh (0.0), 0.0);
    EXPECT_EQ (FastMath::tanh (30.0), 1.0);
    EXPECT_EQ (FastMath::tanh (-30.0), -1.0);
    EXPECT_EQ (FastMath::tanh (1.0e300), 1.0);
    EXPECT_EQ (FastMath::tanh (-1.0e300), -1.0);
}

TEST (FastMath, MaxAndMinTreatNaNLikeTheLibrary)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double a, b; };
    const Case cases[] = { { 1.0, 2.0 }, { 2.0, 1.0 }, { -3.0, -3.0 }, { nan, 1.0 }, { 1.0, nan }, { -1.0, nan } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (FastMath::maxOf (c.a, c.b), std::fmax (c.a, c.b)) << c.a << ", " << c.b;
        EXPECT_EQ (FastMath::minOf (c.a, c.b), std::fmin (c.a, c.b)) << c.a << ", " << c.b;
    }

    EXPECT_TRUE (std::isnan (FastMath::maxOf (nan, nan)));
}
