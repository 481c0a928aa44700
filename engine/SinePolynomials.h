#pragma once

/** The two short sine polynomials the inline saturation models shape with.
    Their coefficients are the single-precision values of the classic minimax
    fits of sin on 0 .. pi/2; the evaluation is in double precision. */
namespace Saturation
{
/** Five-term fit used by the "Harmonic" model's gain follower. At u = 4 (well
    outside the fitted range) it gives -0.76273453, which is what turns the gain
    downwards for loud signals. */
inline double longSine (double u) noexcept
{
    const auto s = u * u;
    return u * (1.0 + s * (-0.1666666716337204
                     + s * (0.008333331905305386
                     + s * (-0.00019840900495182723
                     + s * (2.7526000394573202e-06
                     + s * -2.3900000201138027e-08)))));
}

/** Three-term fit shared by the "Class A Hot", "Retro Tape" and "Smoggy" models;
    shortSine (1.57079633) = 0.9999976. */
inline double shortSine (double a) noexcept
{
    const auto a2 = a * a;
    return a * (1.0 + a2 * (-0.1660500019788742 + a2 * 0.00761000020429492));
}

/** The quarter turn as the curves round it. */
constexpr double halfPi = 1.57079633;
} // namespace Saturation
