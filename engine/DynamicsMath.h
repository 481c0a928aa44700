#pragma once

#include "engine/FastMath.h"

#include <cmath>
#include <limits>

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

/** The optional RMS pre-stage on a core's detector sample: a running mean
    square whose root, scaled by 0.7, replaces the sample. A time of 0 switches
    it off. In a linked call the left value passes first, then the right one
    through the updated state. */
struct RmsPreStage
{
    /** Time in ms ("Peak RMS"); 0 or less switches the stage off. */
    void setRmsTime (double timeMs, double sampleRate) noexcept
    {
        rmsTimeMs = timeMs > 0.0 ? timeMs : 0.0;
        rmsCoef = rmsCoefFor (rmsTimeMs, sampleRate);
    }

    void clearRms() noexcept { rmsCoef = rmsState = rmsTimeMs = 0.0; }

    /** The sample as the detector sees it: unchanged while the stage is off. */
    inline double preStage (double x) noexcept
    {
        if (rmsTimeMs <= 0.0)
            return x;

        const auto squared = x * x;
        rmsState = (rmsState - squared) * rmsCoef + squared;
        return std::sqrt (rmsState) * 0.7;
    }

    double rmsCoef = 0.0, rmsState = 0.0, rmsTimeMs = 0.0;
};

/** Static curve with a soft knee of kneeWidth dB centred on the threshold:
    the output level in dB for a level in dB. kneeFactor = 0.5 / kneeWidth. */
inline double softKneeLevel (double levelDb, double threshold, double invRatio, double kneeWidth, double kneeFactor) noexcept
{
    const auto h = levelDb - threshold;

    if (2.0 * h >= kneeWidth)
        return threshold + h * invRatio;

    if (2.0 * std::abs (h) > kneeWidth)
        return levelDb;

    const auto k = h + 0.5 * kneeWidth;
    return levelDb + (invRatio - 1.0) * k * k * kneeFactor;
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

/** 20 log10 (level) for a level above 0, as 20/ln (10) times the natural
    logarithm: within two units in the last place of the library's log10
    form, at less than half its cost. */
inline double levelToDb (double level) noexcept
{
    return dbPerNeper * std::log (level);
}

/** 10^(dB / 20). */
inline double dbToGain (double dB) noexcept
{
    return std::exp (dB * (ln10 / 20.0));
}

/** The quiet side of a knee. Below the linear level it gives, a model's static
    curve gives no reduction whatever the exact level, so the model may skip
    the level's logarithm (and an exponential of an exactly zero reduction) and
    still produce the same result to the bit. The level lies a factor 1e-9
    (8.7e-9 dB) below the knee's start, far more than the rounding of the
    logarithm and of the curve; it is 0 (never quiet) unless the knee starts at
    least 1 dB above the floor the model clamps levels to. Recomputed only when
    the knee moves. */
struct QuietBound
{
    double below (double kneeStartDb, double floorDb) noexcept
    {
        if (kneeStartDb != startDb)
        {
            startDb = kneeStartDb;
            level = kneeStartDb > floorDb + 1.0 ? dbToGain (kneeStartDb) * (1.0 - 1.0e-9) : 0.0;
        }

        return level;
    }

    double startDb = std::numeric_limits<double>::quiet_NaN();
    double level = 0.0;
};
} // namespace DynamicsMath
