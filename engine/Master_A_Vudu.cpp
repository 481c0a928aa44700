/*
 * Turns dB and millisecond settings into the nepers and one-pole coefficients that the envelope in
 * the header runs on. The pair's methods give the same values to the left and right cores.
 * Preparation has to come first, because it stores the sample rate the coefficients depend on and
 * resets them to 1.
 */
#include "engine/Master_A_Vudu.h"

#include <algorithm>

void A_Vudu::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    // At 1 the envelope lands on its target in a single step, until setCurveAndTimes replaces
    // these.
    attackCoef = releaseCoef = coefficient = 1.0;
    attackMs = releaseMs = 1.0;
    envelope = 1.0;
    holdCount = 0;
    clearRms();
}

void A_Vudu::setCurveAndTimes (double thresholdDb, double newRatio, double newKnee, double newAttackMs, double newReleaseMs) noexcept
{
    threshold = thresholdDb * (DynamicsMath::ln10 / 20.0);
    ratio = newRatio;
    // Ratio 4 gives 0.75, so 2 nepers above the threshold ask for 1.5 of reduction; a negative
    // ratio acts like its positive.
    slope = 1.0 - 1.0 / std::abs (newRatio);
    knee = newKnee;
    kneeWidth = 0.032 * newKnee * DynamicsMath::ln10;     // 0.64 x knee dB
    attackMs = std::max (newAttackMs, 0.0001);
    attackCoef = DynamicsMath::onePoleCoef (0.001 * attackMs, sampleRate);
    releaseMs = std::max (newReleaseMs, 0.0001);
    releaseCoef = DynamicsMath::onePoleCoef (0.001 * releaseMs, sampleRate);
    holdSamples = 0;
}

void Master_A_Vudu::Parameter (const float& newThreshold, const float& ratio, const float& newAttack,
                               const float& newRelease, const float& knee, const float& peakRms) noexcept
{
    keepSettings (newThreshold, newAttack, newRelease);

    for (auto* core : { left.get(), right.get() })
    {
        core->setCurveAndTimes (threshold + thresholdOffset, ratio, knee, attack, release);
        core->setRmsTime (peakRms, core->sampleRate);
    }
}

void Master_A_Vudu::preparePunchDetector (double sampleRate) noexcept
{
    prepare (sampleRate);

    for (auto* core : { left.get(), right.get() })
        core->setCurveAndTimes (threshold, 20.0, 0.0, 120.0, 1.0);
}

void Master_A_Vudu::setPunchThreshold (double thresholdDb) noexcept
{
    threshold = thresholdDb;
    // The envelope and coefficients carry on untouched; the knee's lower edge follows, since
    // quietLevel reads threshold anew.
    left->threshold = right->threshold = thresholdDb * (DynamicsMath::ln10 / 20.0);
}
