#pragma once

#include "engine/CompressorPair.h"
#include "engine/DynamicsMath.h"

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
        const auto l = preStage (leftSample);
        const auto r = preStage (rightSample);
        return processSidechain (FastMath::maxOf (std::abs (l), std::abs (r)));
    }

    /** Gain for a linear detector level. */
    inline double processSidechain (const double& level) noexcept
    {
        return std::exp (-advance (level));
    }

    /** processSidechain but for its gain: advances the envelope by a linear
        detector level and returns it (nepers; the gain is exp (-envelope)). */
    inline double advance (const double& level) noexcept
    {
        const auto w = kneeWidth;
        auto a = 0.0;

        // Below the knee there is no reduction to compute.
        if (! (level < quiet.below ((threshold - 0.5 * std::abs (w)) * DynamicsMath::dbPerNeper, -120.0)))
        {
            a = std::log (FastMath::maxOf (level, 1.0e-6)) - threshold;

            if (a <= -0.5 * w)
                a = 0.0;
            else if (a < 0.5 * w)
                a = (a + 0.5 * w) * (a + 0.5 * w) * 0.5 / w;
        }

        const auto target = std::abs (a) * slope;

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
