#include "engine/Harmonic_State.h"
#include "engine/SinePolynomials.h"

#include <algorithm>
#include <cmath>

namespace Saturation
{
namespace
{
// Below this (or for NaN) the input is replaced by a tiny seeded constant, so
// the gain follower never sees an exact zero.
constexpr double tinyInput = 1.18e-43;

struct ScaledSample
{
    double value;     // input times the gain in use
    double harmonic;  // this channel's contribution to the next gain
};

inline ScaledSample scale (double x, double gain, int seed) noexcept
{
    if (! (std::abs (x) >= tinyInput))
        x = seed * tinyInput;

    const auto scaled = gain * x;
    auto u = std::abs (4.0 * scaled);

    if (u > 1.0)
        u = 4.0;

    const auto squared = scaled * scaled;
    return { scaled, squared * squared * longSine (u) };
}

inline double clipOutput (double scaled) noexcept
{
    return 0.67 * std::clamp (2.0 * scaled, -0.9999, 0.9999);
}
} // namespace

void Harmonic_State::resetBounds() noexcept
{
    Gain_Min = defaultGainMin;
    Gain_Max = defaultGainMax;
}

void Harmonic_State::process (double* left, double* right, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto gain = std::min (std::max (Gain_Min, Gain), Gain_Max);
        const auto l = scale (left[i], gain, Seed);

        if (right == nullptr)
        {
            Gain = gain + l.harmonic;
            left[i] = clipOutput (l.value);
            continue;
        }

        const auto r = scale (right[i], gain, Seed);
        Gain = gain + l.harmonic + r.harmonic;
        left[i] = clipOutput (l.value);
        right[i] = clipOutput (r.value);
    }
}
} // namespace Saturation
