#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

/** Small per-sample functions the library offers only as calls: inline and
    without branches (or with one that audio rarely takes), so the compiler can
    keep them inside the sample loops.

    exp and log come twice: inline for one value, and over a whole stretch of
    values (FastMath.cpp), where the loop runs in vector registers. Both forms
    do the same arithmetic in the same order, so they give the same results to
    the bit; they stay within about one unit in the last place of the
    library's functions (the tests hold the bound). Neither uses a table, so
    every step vectorises. */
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

constexpr double ln2High = 6.93147180369123816490e-01;    // 32 bits: k x it is exact for |k| < 2^11
constexpr double ln2Low = 1.90821492927058770002e-10;     // ln (2) - ln2High
constexpr double smallestNormal = 2.2250738585072014e-308;
} // namespace Detail

/** e^x. Below -708 (where the result would turn subnormal) gives 0; above 709
    gives e^709. */
inline double exp (double x) noexcept
{
    using namespace Detail;
    const auto low = x < -708.0;
    auto a = x > 709.0 ? 709.0 : x;
    a = low ? -708.0 : a;

    // k = round (a / ln 2): adding 1.5 x 2^52 rounds to a whole number, which
    // then sits in the low bits of the sum; 2^k goes straight into the
    // exponent bits.
    const auto shifted = a * 1.4426950408889634 + 6755399441055744.0;
    const auto k = shifted - 6755399441055744.0;
    const auto twoToK = fromBits ((bitsOf (shifted) + 1023) << 52);

    // e^r on |r| <= ln (2) / 2 from its Taylor series to r^13 (the rest is
    // below 5e-18), as 1 + r q (r). q is summed in pairs, then pairs of pairs
    // (with r^2, r^4, r^8), so that a single value waits on a few products
    // rather than on thirteen in a row.
    const auto r = (a - k * ln2High) - k * ln2Low;
    const auto r2 = r * r;
    const auto r4 = r2 * r2;
    const auto r8 = r4 * r4;
    const auto q01 = (1.0 + r * 0.5) + r2 * (0.16666666666666666 + r * 0.041666666666666664);
    const auto q47 = (0.008333333333333333 + r * 0.001388888888888889) + r2 * (0.0001984126984126984 + r * 2.48015873015873e-05);
    const auto q811 = (2.7557319223985893e-06 + r * 2.755731922398589e-07) + r2 * (2.505210838544172e-08 + r * 2.08767569878681e-09);
    const auto q = (q01 + r4 * q47) + r8 * (q811 + r4 * 1.6059043836821613e-10);
    const auto p = 1.0 + r * q;
    return low ? 0.0 : p * twoToK;
}

/** Natural logarithm of x > 0. Anything below the smallest normal double (0,
    subnormals, negative values) counts as that, about -708.4. */
inline double log (double x) noexcept
{
    using namespace Detail;
    const auto bits = bitsOf (x > smallestNormal ? x : smallestNormal);

    // x = 2^k m with m in [sqrt (1/2), sqrt (2)): the offset moves the
    // mantissa range so that k can be read off the exponent bits.
    constexpr std::uint64_t sqrtHalfBits = 0x3fe6a09e667f3bcd;
    const auto moved = bits + (0x3ff0000000000000 - sqrtHalfBits);
    const auto m = fromBits ((moved & 0x000fffffffffffff) + sqrtHalfBits);
    const auto k = fromBits ((moved >> 52) | 0x4330000000000000) - (4503599627370496.0 + 1023.0);

    // log (1 + f) = 2 atanh (s) = f - f^2/2 + s (f^2/2 + R), with s = f / (2 + f),
    // |s| < 0.172 and R the series of 2 s^2n / (2n + 1) (the rest is below 1e-19),
    // summed in pairs and pairs of pairs like exp's.
    const auto f = m - 1.0;
    const auto halfSquare = 0.5 * f * f;
    const auto s = f / (2.0 + f);
    const auto z = s * s;
    const auto z2 = z * z;
    const auto z4 = z2 * z2;
    const auto e03 = (0.6666666666666666 + z * 0.4) + z2 * (0.2857142857142857 + z * 0.2222222222222222);
    const auto e47 = (0.18181818181818182 + z * 0.15384615384615385) + z2 * (0.13333333333333333 + z * 0.11764705882352941);
    const auto e89 = 0.10526315789473684 + z * 0.09523809523809523;
    const auto R = z * ((e03 + z4 * e47) + (z4 * z4) * e89);
    return k * ln2High - ((halfSquare - (s * (halfSquare + R) + k * ln2Low)) - f);
}

/** out[i] = exp (in[i]) over a stretch; in and out may be the same. */
void exp (const double* in, double* out, int num) noexcept;

/** out[i] = log (in[i]) over a stretch; in and out may be the same. */
void log (const double* in, double* out, int num) noexcept;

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

namespace Detail
{
/** tanh (x) for |x| < 1: a convergent of its continued fraction, exact to
    3e-17 there. */
inline double tanhBelowOne (double x) noexcept
{
    const auto y = x * x;
    return x * (1.0 + y * (0.13725490196078433 + y * (0.00392156862745098 + y * (2.8729440494146376e-05
                + y * 2.901963686277412e-08))))
           / (1.0 + y * (0.47058823529411764 + y * (0.027450980392156862 + y * (0.00040221216691804925
              + y * 1.3058836588248353e-06))));
}
} // namespace Detail

/** tanh (x), within a few units in the last place of the library's. Below 1
    a convergent of its continued fraction (exact to 3e-17), from 1 on
    1 - 2 / (e^2|x| + 1), which loses nothing there. Audio rarely reaches 1,
    so the rational path is the one kept cheap. */
inline double tanh (double x) noexcept
{
    const auto a = std::fabs (x);

    if (__builtin_expect (a >= 1.0, 0))
        return std::copysign (1.0 - 2.0 / (std::exp (2.0 * a) + 1.0), x);

    return Detail::tanhBelowOne (x);
}

/** out[i] = tanh (in[i]) over a stretch, the same values; in and out may be
    the same. A stretch that stays below 1 runs in vector registers. */
void tanh (const double* in, double* out, int num) noexcept;
} // namespace FastMath
