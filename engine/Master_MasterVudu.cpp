/*
 * Sets up a dB-domain gain curve and its smoothing for both channels, from user settings or as a
 * fixed groove detector. Attack and release are also kept in seconds, so preparing for another
 * sample rate can rebuild their coefficients. The level detector has fixed times that no setting
 * reaches.
 */
#include "engine/Master_MasterVudu.h"

void GainDynamics::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    detector = 0.0;
    detectorAttack = 1.0;
    detectorRelease = DynamicsMath::onePoleCoef (0.1, sampleRate);
    attackCoef = DynamicsMath::onePoleCoef (attackS, sampleRate);
    releaseCoef = DynamicsMath::onePoleCoef (releaseS, sampleRate);
    holdSamples = 0;
    clearRms();
}

void GainDynamics::setCurveAndTimes (double newRatio, double newKnee, double newAttackMs, double newReleaseMs) noexcept
{
    ratio = newRatio;
    invRatio = 1.0 / newRatio;
    attackS = 0.001 * newAttackMs;
    attackCoef = DynamicsMath::onePoleCoef (attackS, sampleRate);
    releaseS = 0.001 * newReleaseMs;
    releaseCoef = DynamicsMath::onePoleCoef (releaseS, sampleRate);
    knee = newKnee;
    // kneeFactor divides by this width, so a hard knee gets a tiny positive one. A knee of 50
    // spans 20 dB, 10 on each side of the threshold.
    kneeWidth = newKnee > 0.0 ? 0.4 * newKnee : 1.0e-6;
    kneeFactor = 0.5 / kneeWidth;
    holdSamples = 0;
}

Master_MasterVudu::Master_MasterVudu (bool useTable)
{
    left->useTable = right->useTable = useTable;
}

void Master_MasterVudu::Parameter (double newThreshold, const double& ratio, const double& newAttack,
                                   const double& newRelease, const double& knee, const double& peakRms) noexcept
{
    keepSettings (newThreshold, newAttack, newRelease);

    for (auto* core : { left.get(), right.get() })
    {
        // With a stored threshold of -20 dB and no offset, the cores work at -19.
        core->threshold = threshold + 1.0 + thresholdOffset;
        core->setCurveAndTimes (ratio, knee, attack, release);
        core->setRmsTime (peakRms, core->sampleRate);
    }
}

void Master_MasterVudu::prepareGrooveDetector (double sampleRate) noexcept
{
    prepare (sampleRate);

    for (auto* core : { left.get(), right.get() })
    {
        core->setCurveAndTimes (10.0, 0.0, 0.0, 50.0);
        core->useTable = false;
    }

    // Applies the groove offset to the threshold already stored, so the cores are set before a new
    // one arrives: -10 dB becomes -35.
    setGrooveThreshold (threshold);
}

void Master_MasterVudu::setGrooveThreshold (double thresholdDb) noexcept
{
    threshold = thresholdDb;
    left->threshold = right->threshold = thresholdDb - 25.0;
}
