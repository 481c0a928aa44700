#pragma once

#include <cmath>

/** Small pieces every compressor model shares: the three forms of time
    constant, the optional RMS pre-stage on the detector sample, the hold
    counter and the dB/gain conversions. */
namespace DynamicsMath
{
constexpr double ln10 = 2.302585092994045684;
constexpr double logTenth = -2.3025850929940455;    // ln (0.1)
constexpr double dbPerNeper = 8.685889638065037;    // 20 / ln (10)

/** Coefficient that moves 90 % of the way to a new value in `time`, counted in
    units of which there are `samplesPerUnit` samples. */
inline double ninetyPercentCoef (double time, double samplesPerUnit) noexcept
{
    return std::exp (logTenth / (time * samplesPerUnit));
}

/** exp (-1 / (seconds * sampleRate)): the weight of the old value in a
    one-pole smoother whose time constant is `seconds`. A time of 0 or less
    gives 0, i.e. the new value is taken at once. */
inline double onePoleDecay (double seconds, double sampleRate) noexcept
{
    return seconds > 0.0 ? std::exp (-1.0 / (seconds * sampleRate)) : 0.0;
}

/** 1 - exp (-1 / (seconds * sampleRate)): the weight of the new value. */
inline double onePoleCoef (double seconds, double sampleRate) noexcept
{
    return 1.0 - onePoleDecay (seconds, sampleRate);
}

/** Weight of the old value that leaves 1 % of a step after `ms` milliseconds,
    written as 2^(-1000 log2 (100) / (sampleRate * ms)) and kept at 0.0001 or
    above. */
inline double onePercentCoef (double ms, double sampleRate) noexcept
{
    return std::fmax (std::exp2 (-6643.856189774724 / (sampleRate * ms)), 0.0001);
}

/** Coefficient of the RMS pre-stage for a time in ms; 0 switches it off. */
inline double rmsCoefFor (double timeMs, double sampleRate) noexcept
{
    return timeMs > 0.0 ? ninetyPercentCoef (0.001 * timeMs, sampleRate) : 0.0;
}

/** The RMS pre-stage of the detector sample: a running mean square, returned
    as its root scaled by 0.7. Callers only run it while its time is above 0. */
inline double rmsPreStage (double x, double& meanSquare, double coef) noexcept
{
    const auto squared = x * x;
    meanSquare = (meanSquare - squared) * coef + squared;
    return std::sqrt (meanSquare) * 0.7;
}

/** Hold before release: true once holdCount has reached holdSamples,
    otherwise counts up and returns false. */
inline bool holdHasElapsed (int& holdCount, int holdSamples) noexcept
{
    if (holdCount >= holdSamples)
        return true;

    ++holdCount;
    return false;
}

/** 10^(dB / 20). */
inline double dbToGain (double dB) noexcept
{
    return std::exp (dB * (ln10 / 20.0));
}
} // namespace DynamicsMath
