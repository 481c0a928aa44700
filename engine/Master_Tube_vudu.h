#pragma once

#include "engine/CompressorPair.h"
#include "engine/DynamicsMath.h"

#include <algorithm>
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
        double l = std::abs (leftSample), r = std::abs (rightSample);

        if (rmsTimeMs > 0.0)
            preStage (leftSample, rightSample, l, r);

        return gainFor (FastMath::maxOf (l, r));
    }

    /** processMono over a stretch: gains[i] for detector samples x[i], the
        same values as a call per sample. */
    void monoGains (const double* x, double* gains, int num) noexcept
    {
        DynamicsMath::inStretches (num, [&] (int start, int n)
        {
            double level[DynamicsMath::stretchLength];
            detectorLevels (x + start, level, n);
            gainsForLevels (level, gains + start, n);
        });
    }

    /** processStereo over a stretch of pairs. */
    void linkedGains (const double* left, const double* right, double* gains, int num) noexcept
    {
        DynamicsMath::inStretches (num, [&] (int start, int n)
        {
            double l[DynamicsMath::stretchLength], r[DynamicsMath::stretchLength];

            if (rmsTimeMs > 0.0)
            {
                preStage (left + start, right + start, l, r, n);
            }
            else
            {
                detectorLevels (left + start, l, n);
                detectorLevels (right + start, r, n);
            }

            for (int i = 0; i < n; ++i)
                l[i] = FastMath::maxOf (l[i], r[i]);

            gainsForLevels (l, gains + start, n);
        });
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

    inline void detectorLevels (const double* x, double* level, int n) noexcept
    {
        if (rmsTimeMs > 0.0)
        {
            preStage (x, level, n);
            return;
        }

        for (int i = 0; i < n; ++i)
            level[i] = std::abs (x[i]);
    }

    inline double gainFor (double x) noexcept
    {
        // Below the knee (and the threshold) the gain is exactly unity: no
        // logarithm, no exponential.
        const auto level = std::abs (step (x)) + 1.0e-20;

        if (level < quietLevel() && slope >= 0.0)
        {
            reductionDb = 0.0;
            return 1.0;
        }

        reductionDb = reductionFor (DynamicsMath::dbPerNeper * FastMath::log (level));
        return FastMath::exp (reductionDb * 0.1151292546497);
    }

    /** gainFor over a stretch of at most stretchLength levels: the envelope
        from sample to sample, then the logarithms and exponentials together. */
    void gainsForLevels (const double* x, double* gains, int n) noexcept
    {
        double level[DynamicsMath::stretchLength], work[DynamicsMath::stretchLength];

        DynamicsMath::followStretch (x, level, n, envelope, holdCount, holdSamples, attackCoef, releaseCoef);

        for (int i = 0; i < n; ++i)
            level[i] = std::abs (level[i]) + 1.0e-20;

        const auto quietBelow = slope >= 0.0 ? quietLevel() : 0.0;

        if (! DynamicsMath::anyNotBelow (level, n, quietBelow))
        {
            reductionDb = 0.0;
            std::fill (gains, gains + n, 1.0);
            return;
        }

        FastMath::log (level, work, n);

        for (int i = 0; i < n; ++i)
            work[i] = level[i] < quietBelow ? 0.0 : reductionFor (DynamicsMath::dbPerNeper * work[i]);

        reductionDb = work[n - 1];

        for (int i = 0; i < n; ++i)
            gains[i] = work[i] * 0.1151292546497;

        FastMath::exp (gains, gains, n);

        for (int i = 0; i < n; ++i)
            gains[i] = level[i] < quietBelow ? 1.0 : gains[i];
    }

    /** One step of the envelope towards a level. */
    inline double step (double x) noexcept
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

        return envelope;
    }

    double quietLevel() noexcept
    {
        return quiet.below (kneeWidth > 0.0 ? FastMath::minOf (kneeLow, threshold) : threshold, -390.0);
    }

    /** The reduction (dB, <= 0) for a level in dB: bent inside the knee,
        none below the threshold. */
    inline double reductionFor (double levelDb) const noexcept
    {
        if (kneeWidth > 0.0 && kneeLow < levelDb && levelDb < kneeHigh)
        {
            const auto s = slope * 0.5 * (levelDb - kneeLow) / kneeWidth;
            return (kneeLow - levelDb) * s;
        }

        return FastMath::minOf ((threshold - levelDb) * slope, 0.0);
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
