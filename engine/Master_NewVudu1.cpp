/*
 * Sets up two channel cores that smooth a gain reduction in dB. prepare stores the sample rate and
 * empties the running state; Parameter then derives the coefficients from that rate, so it has to
 * follow prepare whenever the rate changes.
 */
#include "engine/Master_NewVudu1.h"

void NewVudu1::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    reduction = 0.0;
    last = {};
    holdCount = 0;
    clearRms();
    compressor (0.0, 0.0);
}

Master_NewVudu1::Master_NewVudu1 (bool useTable)
{
    left->useTable = right->useTable = useTable;
}

void Master_NewVudu1::Parameter (const float& newThreshold, const float& newRatio, const float& newAttack,
                                 const float& newRelease, const float& knee, const float& peakRms) noexcept
{
    keepSettings (newThreshold, newAttack, newRelease);
    ratio = newRatio;

    for (auto* core : { left.get(), right.get() })
    {
        core->threshold = threshold - 3.0 + thresholdOffset;
        core->ratio = ratio;
        core->invRatio = 1.0 / ratio;
        // An attack of 10 becomes 0.5 x 10 + 8 = 13 ms and, below, a release of 100 becomes 195
        // ms; a setting of 0 still leaves 8 and 65 ms.
        core->attackMs = 0.5 * attack + 8.0;
        core->attackCoef = DynamicsMath::onePoleDecay (0.001 * core->attackMs, core->sampleRate);
        core->releaseMs = 1.3 * release + 65.0;
        core->releaseCoef = DynamicsMath::onePoleDecay (0.001 * core->releaseMs, core->sampleRate);
        core->holdSamples = 0;
        core->knee = knee;
        core->kneeWidth = 0.48 * knee + 12.0;    // always a soft knee
        core->kneeFactor = 0.5 / core->kneeWidth;
        core->setRmsTime (peakRms + 25.0, core->sampleRate);    // the RMS pre-stage is always on
    }
}
