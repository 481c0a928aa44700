#pragma once

#include "engine/CompressorPair.h"
#include "engine/DynamicsMath.h"

#include <algorithm>
#include <cmath>

/** Channel core of the "Luxe VCA" model: the static curve works on the natural
    log of the level (nepers), and one-pole attack and release act on the gain
    reduction in nepers, so the gain is exp (-envelope). */
class A_Vudu : public DynamicsMath::RmsPreStage
{
public:
    /** Placeholder times of 1; envelope 1 neper, from which the core releases. */
    void prepare (double newSampleRate) noexcept;

    /** One channel's detector sample -> gain factor 0..1. */
    inline double processMono (const double& x) noexcept
    {
        return processSidechain (std::abs (preStage (x)));
    }

    /** Linked detection of a pair on the louder channel: one gain for both. */
    inline double processStereo (const double& leftSample, const double& rightSample) noexcept
    {
        double l, r;
        preStage (leftSample, rightSample, l, r);
        return processSidechain (FastMath::maxOf (std::abs (l), std::abs (r)));
    }

    /** Gain for a linear detector level. */
    inline double processSidechain (const double& level) noexcept
    {
        return FastMath::exp (-advance (level));
    }

    /** processMono over a stretch: gains[i] for detector samples x[i], the
        same values as a call per sample. */
    void monoGains (const double* x, double* gains, int num) noexcept
    {
        DynamicsMath::monoStretchGains (*this, x, gains, num);
    }

    /** processStereo over a stretch of pairs. */
    void linkedGains (const double* left, const double* right, double* gains, int num) noexcept
    {
        DynamicsMath::linkedStretchGains (*this, left, right, gains, num,
                                          [] (double l, double r) { return FastMath::maxOf (std::abs (l), std::abs (r)); });
    }

    /** processSidechain over a stretch of at most stretchLength levels. */
    void gainsForLevels (const double* level, double* gains, int n) noexcept
    {
        advance (level, gains, n);

        for (int i = 0; i < n; ++i)
            gains[i] = -gains[i];

        FastMath::exp (gains, gains, n);
    }

    /** processSidechain but for its gain: advances the envelope by a linear
        detector level and returns it (nepers; the gain is exp (-envelope)). */
    inline double advance (const double& level) noexcept
    {
        // Below the knee there is no reduction to compute.
        const auto a = level < quietLevel() ? 0.0 : curve (FastMath::log (FastMath::maxOf (level, 1.0e-6)));
        return step (std::abs (a) * slope);
    }

    /** advance over a stretch of at most stretchLength levels: the logarithms
        together, then the envelope from sample to sample. */
    void advance (const double* level, double* envelopes, int n) noexcept
    {
        double target[DynamicsMath::stretchLength];
        const auto quietBelow = quietLevel();

        if (DynamicsMath::anyNotBelow (level, n, quietBelow))
        {
            for (int i = 0; i < n; ++i)
                target[i] = FastMath::maxOf (level[i], 1.0e-6);

            FastMath::log (target, target, n);

            for (int i = 0; i < n; ++i)
                target[i] = std::abs (level[i] < quietBelow ? 0.0 : curve (target[i])) * slope;
        }
        else
        {
            std::fill (target, target + n, std::abs (0.0) * slope);
        }

        if (holdSamples > 0)
        {
            for (int i = 0; i < n; ++i)
                envelopes[i] = step (target[i]);

            return;
        }

        // step without a hold, the envelope in a register.
        auto env = envelope;
        auto coef = coefficient;
        auto attacked = 0;
        const auto attackC = attackCoef, releaseC = releaseCoef;

        for (int i = 0; i < n; ++i)
        {
            const auto up = target[i] > env;
            coef = up ? attackC : releaseC;
            env += coef * (target[i] - env);
            attacked |= up ? 1 : 0;
            envelopes[i] = env;
        }

        envelope = env;
        coefficient = coef;
        holdCount = attacked != 0 ? 0 : holdCount;
    }

    /** Sets threshold (dB), ratio, knee (0..100) and times (ms). */
    void setCurveAndTimes (double thresholdDb, double newRatio, double newKnee, double newAttackMs, double newReleaseMs) noexcept;

    double sampleRate = 48000.0;
    double threshold = 0.0;     // ln of the linear threshold
    double slope = 0.0;
    double kneeWidth = 0.0;     // nepers
    double knee = 0.0;
    double ratio = 1.0;
    double attackCoef = 1.0, releaseCoef = 1.0;
    int holdSamples = 0;
    double attackMs = 1.0, releaseMs = 1.0;
    double envelope = 0.0;      // gain reduction in nepers
    int holdCount = 0;
    DynamicsMath::QuietBound quiet;

private:
    double coefficient = 1.0;   // last one used, kept while a hold runs

    /** Levels below this one lie below the knee: no reduction. */
    double quietLevel() noexcept
    {
        return quiet.below ((threshold - 0.5 * std::abs (kneeWidth)) * DynamicsMath::dbPerNeper, -120.0);
    }

    /** The static curve on the natural log of a level: its distance above
        the threshold, bent by the knee. */
    inline double curve (double logLevel) const noexcept
    {
        const auto w = kneeWidth;
        auto a = logLevel - threshold;

        if (a <= -0.5 * w)
            return 0.0;

        if (a < 0.5 * w)
            a = (a + 0.5 * w) * (a + 0.5 * w) * 0.5 / w;

        return a;
    }

    /** One step of the envelope towards a target reduction (nepers). */
    inline double step (double target) noexcept
    {
        if (target > envelope)
        {
            coefficient = attackCoef;
            holdCount = 0;
        }
        else if (DynamicsMath::holdHasElapsed (holdCount, holdSamples))
        {
            coefficient = releaseCoef;
        }

        envelope += coefficient * (target - envelope);
        return envelope;
    }
};

/** The "Luxe VCA" model; a third instance, prepared as the punch detector,
    catches onsets on the punch path. */
class Master_A_Vudu : public CompressorPair<A_Vudu>
{
public:
    /** threshold dB, ratio, attack and release ms, knee and peakRms 0..100. */
    void Parameter (const float& threshold, const float& ratio, const float& attack, const float& release,
                    const float& knee, const float& peakRms) noexcept;

    /** Prepares the instance as the punch detector, which never receives
        Parameter: ratio 20, hard knee, attack 120 ms, release 1 ms, no RMS,
        threshold from setPunchThreshold. Starts from 1 neper of reduction. */
    void preparePunchDetector (double sampleRate) noexcept;

    /** The punch detector's threshold follows the "Threshold" setting (dB). */
    void setPunchThreshold (double thresholdDb) noexcept;

};
