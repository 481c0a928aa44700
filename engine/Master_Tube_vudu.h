#pragma once

#include "engine/CompressorPair.h"
#include "engine/DynamicsMath.h"

#include <cmath>

/** Channel core of the "TUBE" model: a linear peak (or RMS) envelope, a knee
    whose width grows with the depth of the threshold, and gain below unity
    only. The output soft clip belongs to the owner. */
class UnifiedCompressor : public DynamicsMath::RmsPreStage
{
public:
    /** Placeholder times of 2 and 60 ms, threshold 0 dB and no knee; the
        Parameter call that follows sets the real values. */
    void prepare (double newSampleRate) noexcept;

    /** One channel's detector sample -> gain factor 0..1. */
    inline double processMono (const double& x) noexcept
    {
        return gainFor (detectorLevel (x));
    }

    /** Linked detection on the louder channel: one gain for both. */
    inline double processStereo (const double& leftSample, const double& rightSample) noexcept
    {
        const auto l = detectorLevel (leftSample);
        const auto r = detectorLevel (rightSample);
        return gainFor (FastMath::maxOf (l, r));
    }

    /** Sets the times (ms to 1 % of a step) and their coefficients. */
    void setTimes (double newAttackMs, double newReleaseMs) noexcept;

    /** Sets threshold (dB), ratio and knee (0..100); the knee is
        -0.015 x knee x threshold dB wide, so it vanishes at 0 dB and above. */
    void setCurve (double thresholdDb, double newRatio, double newKnee) noexcept;

    double attackCoef = 0.0, releaseCoef = 0.0;
    int holdSamples = 0;
    double sampleRate = 48000.0;
    double envelope = 0.0;       // linear level
    int holdCount = 0;
    double threshold = 0.0;
    double ratio = 1.0;
    double knee = 0.0;
    double kneeWidth = 0.0, kneeLow = 0.0, kneeHigh = 0.0;
    double slope = 0.0;
    double reductionDb = 0.0;    // last gain in dB, <= 0
    double attackMs = 2.0, releaseMs = 60.0;
    DynamicsMath::QuietBound quiet;

private:
    inline double detectorLevel (double x) noexcept
    {
        return rmsTimeMs > 0.0 ? preStage (x) : std::abs (x);
    }

    inline double gainFor (double x) noexcept
    {
        if (x > envelope)
        {
            envelope = (envelope - x) * attackCoef + x;
            holdCount = 0;
        }
        else if (DynamicsMath::holdHasElapsed (holdCount, holdSamples))
        {
            envelope = (envelope - x) * releaseCoef + x;
        }

        // Below the knee (and the threshold) the gain is exactly unity: no
        // logarithm, no exponential.
        const auto level = std::abs (envelope) + 1.0e-20;

        if (level < quiet.below (kneeWidth > 0.0 ? FastMath::minOf (kneeLow, threshold) : threshold, -390.0) && slope >= 0.0)
        {
            reductionDb = 0.0;
            return 1.0;
        }

        const auto levelDb = DynamicsMath::dbPerNeper * std::log (level);

        if (kneeWidth > 0.0 && kneeLow < levelDb && levelDb < kneeHigh)
        {
            const auto s = slope * 0.5 * (levelDb - kneeLow) / kneeWidth;
            reductionDb = (kneeLow - levelDb) * s;
        }
        else
        {
            reductionDb = FastMath::minOf ((threshold - levelDb) * slope, 0.0);
        }

        return std::exp (reductionDb * 0.1151292546497);
    }
};

/** The "TUBE" model. */
class Master_Tube_vudu : public CompressorPair<UnifiedCompressor>
{
public:
    /** threshold dB, ratio, attack and release ms, knee and peakRms 0..100. */
    void Parameter (const float& threshold, const float& ratio, const float& attack, const float& release,
                    const float& knee, const float& peakRms) noexcept;

    /** Prepares both cores, keeping this instance's ratio and hold. */
    void prepare (double sampleRate) noexcept;

    double ratio = 1.0;
};
