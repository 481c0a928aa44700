#pragma once

#include <cmath>

/** Small per-sample functions the library offers only as calls: inline and
    without branches (or with one that audio rarely takes), so the compiler can
    keep them inside the sample loops. */
namespace FastMath
{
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

/** tanh (x), within a few units in the last place of the library's. Below 1
    a convergent of its continued fraction (exact to 3e-17), from 1 on
    1 - 2 / (e^2|x| + 1), which loses nothing there. Audio rarely reaches 1,
    so the rational path is the one kept cheap. */
inline double tanh (double x) noexcept
{
    const auto a = std::fabs (x);

    if (__builtin_expect (a >= 1.0, 0))
        return std::copysign (1.0 - 2.0 / (std::exp (2.0 * a) + 1.0), x);

    const auto y = a * a;
    return x * (1.0 + y * (0.13725490196078433 + y * (0.00392156862745098 + y * (2.8729440494146376e-05
                + y * 2.901963686277412e-08))))
           / (1.0 + y * (0.47058823529411764 + y * (0.027450980392156862 + y * (0.00040221216691804925
              + y * 1.3058836588248353e-06))));
}
} // namespace FastMath
