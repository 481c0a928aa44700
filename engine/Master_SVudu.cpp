/*
 * Turns the user settings into the times, knee and RMS stage of two cores that smooth a reduction
 * in dB. Both cores get the same values; the coefficients also depend on samplesPerMs, so
 * Parameter has to follow the cores' prepare.
 */
#include "engine/Master_SVudu.h"

void Master_SVudu::Parameter (double newThreshold, const double& ratio, const double& newAttack, const double& newRelease,
                              const double& knee, const double& peakRms) noexcept
{
    keepSettings (newThreshold, newAttack, newRelease);

    // Short attacks and short releases both lengthen the release, so fast
    // settings do not pump.
    attackPrepared = newAttack * 0.952 + 0.476;
    attackMs = clampTime (attackPrepared);
    releasePlus3 = newRelease + 3.0;
    // Attack 1 gives attackPrepared 1.428 and adds 14.288 ms; it fades to 0 at 5, so the release
    // does not jump there.
    releaseFromAttack = attackPrepared > 5.0 ? 0.0 : 20.0 - 4.0 * attackPrepared;
    releaseFromRelease = releasePlus3 > 30.0 ? 0.0 : 15.0 - 0.499995 * releasePlus3;
    releaseMs = clampTime (releasePlus3 + releaseFromAttack + releaseFromRelease);

    // A knee of 0 keeps a tiny width, as kneeFactor divides by it.
    const auto kneeWidth = knee > 0.0 ? 0.6 * knee : 1.0e-6;
    const auto rmsTimeMs = 0.3 * peakRms;

    for (auto* core : { left.get(), right.get() })
    {
        core->threshold = threshold + thresholdOffset;
        core->ratio = ratio;
        core->slope = 1.0 - 1.0 / ratio;

        core->attackMs = attackMs;
        core->attackCoef = DynamicsMath::ninetyPercentCoef (attackMs, core->samplesPerMs);
        core->releaseMs = releaseMs;
        // The release is counted in whole milliseconds.
        core->releaseCoef = DynamicsMath::ninetyPercentCoef (std::trunc (releaseMs), core->samplesPerMs);

        core->knee = knee;
        core->kneeWidth = kneeWidth;
        core->halfKnee = kneeWidth * 0.5;
        // Joins the knee to the straight line: at overshoot = halfKnee, kneeWidth squared times
        // this factor is halfKnee.
        core->kneeFactor = 0.5 / kneeWidth;

        core->rmsTimeMs = rmsTimeMs > 0.0 ? rmsTimeMs : 0.0;
        core->rmsCoef = rmsTimeMs > 0.0 ? DynamicsMath::ninetyPercentCoef (rmsTimeMs, core->samplesPerMs) : 0.0;
    }
}
