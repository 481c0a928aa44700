#pragma once

#include <cmath>

namespace StepResponse
{
/** Runs `next` (one sample in, the watched value out) until the value has gone
    `fraction` of the way from `from` to `to`; returns the number of samples
    taken, or -1 if that never happens within maxSamples. */
template <typename Next>
int samplesToReach (Next&& next, double from, double to, double fraction, int maxSamples)
{
    for (int n = 1; n <= maxSamples; ++n)
        if ((next() - from) / (to - from) >= fraction)
            return n;

    return -1;
}

/** Fraction of a step a smoother has covered after one time constant. */
constexpr double oneTimeConstant = 0.63212055882855767;    // 1 - 1/e
} // namespace StepResponse
