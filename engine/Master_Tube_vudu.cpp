/*
 * Sets the times and curve of two cores that follow a linear level and derive a gain from it.
 * prepare and Parameter both go through setTimes and setCurve, which keep coefficients, slope and
 * knee edges in step with their source values.
 */
#include "engine/Master_Tube_vudu.h"

void UnifiedCompressor::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    setTimes (2.0, 60.0);
    holdSamples = 0;
    setCurve (0.0, ratio, 1.0);
    envelope = 0.0;
    holdCount = 0;
    clearRms();
}

void UnifiedCompressor::setTimes (double newAttackMs, double newReleaseMs) noexcept
{
    attackMs = newAttackMs;
    attackCoef = DynamicsMath::onePercentCoef (attackMs, sampleRate);
    releaseMs = newReleaseMs;
    releaseCoef = DynamicsMath::onePercentCoef (releaseMs, sampleRate);
}

void UnifiedCompressor::setCurve (double thresholdDb, double newRatio, double newKnee) noexcept
{
    threshold = thresholdDb;
    ratio = newRatio;
    slope = 1.0 - 1.0 / ratio;
    knee = newKnee;

    // Threshold -20 and knee 50 give 7.5 dB, so the knee runs from -27.5 to -12.5; a positive
    // threshold gives a negative width, which reductionFor treats as no knee.
    const auto halfWidth = -0.0075 * knee * threshold;
    kneeWidth = 2.0 * halfWidth;
    kneeLow = threshold - halfWidth;
    kneeHigh = threshold + halfWidth;
}

void Master_Tube_vudu::prepare (double sampleRate) noexcept
{
    for (auto* core : { left.get(), right.get() })
    {
        // Handed over first, since the core's prepare computes its slope from its own ratio.
        core->ratio = ratio;
        core->prepare (sampleRate);
    }
}

void Master_Tube_vudu::Parameter (const float& newThreshold, const float& newRatio, const float& newAttack,
                                  const float& newRelease, const float& knee, const float& peakRms) noexcept
{
    keepSettings (newThreshold, newAttack, newRelease);
    ratio = newRatio;

    for (auto* core : { left.get(), right.get() })
    {
        // The knee width follows the shifted threshold, not the user's.
        core->setCurve (threshold + 3.0 + thresholdOffset, ratio, knee);
        core->setTimes (2.0 * attack, 6.0 * release);
        core->holdSamples = 0;
        core->setRmsTime (peakRms, core->sampleRate);
    }
}
