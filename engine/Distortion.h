#pragma once

#include "engine/FastMath.h"

#include <cmath>

/** Memoryless waveshaper of the preamp stage. `Type` picks the curve:
    12 is the soft, symmetric "Analog" curve and 6 the asymmetric "Class A Cool"
    curve, whose negative half swings further than its positive half. Any other
    type passes the signal through unchanged. */
template <typename SampleType>
class Distortion
{
public:
    SampleType processSample (const SampleType& input) noexcept
    {
        Last_In = input;

        switch (Type)
        {
            case 12: Last_Out = (SampleType) analog ((double) input); break;
            case 6:  Last_Out = (SampleType) classACool ((double) input); break;
            default: Last_Out = input; break;
        }

        return Last_Out;
    }

    /** processSample over a block in place: the same values, but the loop
        vectorises. */
    void processBlock (SampleType* samples, int numSamples) noexcept
    {
        if (numSamples <= 0)
            return;

        Last_In = samples[numSamples - 1];

        switch (Type)
        {
            case 12: analog (samples, numSamples); break;
            case 6:  for (int i = 0; i < numSamples; ++i) samples[i] = (SampleType) classACool ((double) samples[i]); break;
            default: break;
        }

        Last_Out = samples[numSamples - 1];
    }

    /** y = 0.78 tanh (0.95 x): odd, bounded by 0.78. */
    static double analog (double x) noexcept
    {
        return 0.78 * FastMath::tanh (0.95 * x);
    }

    /** analog over a stretch in place, the same values; the hyperbolic
        tangents run together. */
    static void analog (double* x, int num) noexcept
    {
        for (int i = 0; i < num; ++i)
            x[i] *= 0.95;

        FastMath::tanh (x, x, num);

        for (int i = 0; i < num; ++i)
            x[i] *= 0.78;
    }

    /** Rises towards 0.51 for positive input; dips to about -1.335 near x = -3.45
        and settles back towards -0.51 for very large negative input. */
    static double classACool (double x) noexcept
    {
        const auto u = 2.058918 * x;
        const auto e = std::exp (-0.75 * std::sqrt (std::abs (u)));

        if (std::abs (u) <= 300.0)
            return 0.51 * (std::exp (u) - std::exp (-(1.0 + e) * u)) / (std::exp (-u) + std::exp (u));

        // Far out the plain form's exponentials overflow and it turns into inf / inf.
        // The same curve with numerator and denominator divided by exp (|u|) stays finite.
        if (u > 0.0)
            return 0.51 * (1.0 - std::exp (-(2.0 + e) * u)) / (std::exp (-2.0 * u) + 1.0);

        return 0.51 * (std::exp (2.0 * u) - std::exp (-e * u)) / (1.0 + std::exp (2.0 * u));
    }

    int Type = 0;
    SampleType Last_In = 0;
    SampleType Last_Out = 0;
};
