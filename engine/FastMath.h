#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

/** Exponential, logarithm and hyperbolic tangent for the per-sample paths, as
    inline code without branches: within a few units in the last place of the
    library's functions (the tests hold the bounds), but a call costs a handful
    of multiplies and adds, and a loop over them vectorises, where the library
    calls neither inline nor vectorise. Inputs are finite doubles; results
    follow the library's for normal inputs and outputs (subnormal results flush
    to 0, as the audio thread's floating-point mode flushes them anyway). */
namespace FastMath
{
namespace Detail
{
inline std::uint64_t bitsOf (double x) noexcept
{
    std::uint64_t b;
    std::memcpy (&b, &x, sizeof b);
    return b;
}

inline double fromBits (std::uint64_t b) noexcept
{
    double x;
    std::memcpy (&x, &b, sizeof x);
    return x;
}

/** Adding this rounds a double of magnitude below 2^51 to a whole number,
    which then sits in the low bits of the sum. */
constexpr double roundingShift = 6755399441055744.0;    // 1.5 x 2^52

/** The whole number nearest x (|x| < 2^51) as a double and as the low bits of
    an integer. */
inline double nearestWhole (double x, std::uint64_t& bits) noexcept
{
    const auto shifted = x + roundingShift;
    bits = bitsOf (shifted);
    return shifted - roundingShift;
}

// e^x = 2^(k / 128) e^r: a table of 2^(j / 128) leaves |r| <= ln (2) / 256,
// where a polynomial of degree 5 is exact to 6e-19.
constexpr int expSteps = 128;
constexpr double stepsPerLn2 = 184.6649652337873;               // 128 / ln (2)
constexpr double ln2PerStepHigh = 0.00541521234663378;          // ln (2) / 128 in 32 bits: k x it is exact
constexpr double ln2PerStepLow = 1.4907929134926466e-12;        // the rest

struct ExpTable
{
    ExpTable() noexcept
    {
        for (int j = 0; j < expSteps; ++j)
            values[j] = std::exp2 ((double) j / expSteps);
    }

    double values[expSteps];
};

inline const ExpTable expTable;

// log (m) = log (c) + 2 atanh ((m - c) / (m + c)) with c the nearest of
// 1 + j / 64 to m in [sqrt (1/2), sqrt (2)): |s| < 0.0056, where three terms
// of the series leave 1e-19; m - c is exact.
constexpr int logFirst = -19, logLast = 27;

struct LogTable
{
    LogTable() noexcept
    {
        for (int j = logFirst; j <= logLast; ++j)
            values[j - logFirst] = std::log1p ((double) j / 64.0);
    }

    double values[logLast - logFirst + 1];
};

inline const LogTable logTable;

constexpr double ln2High = 6.93147180369123816490e-01;    // k x it is exact for |k| < 2^11
constexpr double ln2Low = 1.90821492927058770002e-10;
} // namespace Detail

/** e^x. Below -708 (where the library's result turns subnormal) gives 0;
    above 709 gives e^709. */
inline double exp (double x) noexcept
{
    using namespace Detail;
    const auto low = x < -708.0;
    auto clamped = x > 709.0 ? 709.0 : x;
    clamped = low ? -708.0 : clamped;

    std::uint64_t kBits;
    const auto k = nearestWhole (clamped * stepsPerLn2, kBits);
    const auto r = (clamped - k * ln2PerStepHigh) - k * ln2PerStepLow;

    // 2^(k / 128) = 2^(k >> 7) x table[k & 127]: the whole power goes straight
    // into the exponent bits of the table value.
    const auto scaled = fromBits (bitsOf (expTable.values[kBits & (expSteps - 1)])
                                  + ((std::uint64_t) ((std::int64_t) (kBits << 44) >> 51) << 52));
    const auto p = r * (1.0 + r * (0.5 + r * (1.6666666666666666e-01 + r * (4.1666666666666664e-02
                   + r * 8.3333333333333332e-03))));
    const auto result = scaled + scaled * p;
    return low ? 0.0 : result;
}

/** std::fmax without the call: the larger value, and the other one when one
    is NaN (the sign of a zero aside). */
inline double maxOf (double a, double b) noexcept
{
    return (a > b || b != b) ? a : b;
}

/** std::fmin without the call, likewise. */
inline double minOf (double a, double b) noexcept
{
    return (a < b || b != b) ? a : b;
}

/** tanh (x), with the sign of x; exactly +-1 from |x| = 19 on. Below 1 a
    convergent of its continued fraction (exact to 3e-17), from 1 on
    1 - 2 / (e^2|x| + 1), which loses nothing there. Audio rarely reaches 1,
    so the rational path is the one to keep cheap. */
inline double tanh (double x) noexcept
{
    const auto a = std::fabs (x);

    if (__builtin_expect (a >= 1.0, 0))
        return std::copysign (1.0 - 2.0 / (exp (2.0 * (a > 20.0 ? 20.0 : a)) + 1.0), x);

    const auto y = a * a;
    return x * (1.0 + y * (0.13725490196078433 + y * (0.00392156862745098 + y * (2.8729440494146376e-05
                + y * 2.901963686277412e-08))))
           / (1.0 + y * (0.47058823529411764 + y * (0.027450980392156862 + y * (0.00040221216691804925
              + y * 1.3058836588248353e-06))));
}

/** Natural logarithm of a positive, normal x (subnormal input counts as 0,
    whose logarithm is -inf in the library; here about -709). */
inline double log (double x) noexcept
{
    using namespace Detail;
    const auto bits = bitsOf (x);

    // x = 2^e m with m in [sqrt (1/2), sqrt (2)).
    constexpr std::uint64_t mantissaMask = (std::uint64_t (1) << 52) - 1;
    auto m = fromBits ((bits & mantissaMask) | bitsOf (1.0));
    auto e = fromBits ((bits >> 52) | bitsOf (4503599627370496.0)) - (4503599627370496.0 + 1023.0);
    const auto high = m > 1.4142135623730951;
    m *= high ? 0.5 : 1.0;
    e += high ? 1.0 : 0.0;

    // The table index j - logFirst is never negative.
    std::uint64_t indexBits;
    const auto index = nearestWhole ((m - 1.0) * 64.0 - logFirst, indexBits);
    const auto c = 1.0 + (index + logFirst) * 0.015625;
    const auto logC = logTable.values[indexBits & 63];
    const auto s = (m - c) / (m + c);
    const auto z = s * s;
    const auto logRatio = 2.0 * s + 2.0 * s * z * (0.33333333333333331 + z * (0.2 + z * 0.14285714285714285));
    return e * ln2High + ((e * ln2Low + logC) + logRatio);
}
} // namespace FastMath
