#include "engine/Master_NewVudu1.h"

#include <algorithm>

void NewVudu1::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    reduction = 0.0;
    levelDb = 0.0;
    holdCount = 0;
    rmsCoef = rmsState = rmsTimeMs = 0.0;
    compressor (0.0, 0.0);
}

Master_NewVudu1::Master_NewVudu1 (bool useTable)
{
    left->useTable = right->useTable = useTable;
}

void Master_NewVudu1::Parameter (const float& newThreshold, const float& newRatio, const float& newAttack,
                                 const float& newRelease, const float& knee, const float& peakRms) noexcept
{
    threshold = newThreshold;
    ratio = newRatio;
    attack = std::max ((double) newAttack, 0.0001);
    release = std::max ((double) newRelease, 0.0001);

    for (auto* core : { left.get(), right.get() })
    {
        core->threshold = threshold - 3.0 + thresholdOffset;
        core->ratio = ratio;
        core->invRatio = 1.0 / ratio;
        core->attackMs = 0.5 * attack + 8.0;
        core->attackCoef = DynamicsMath::onePoleDecay (0.001 * core->attackMs, core->sampleRate);
        core->releaseMs = 1.3 * release + 65.0;
        core->releaseCoef = DynamicsMath::onePoleDecay (0.001 * core->releaseMs, core->sampleRate);
        core->holdSamples = 0;
        core->knee = knee;
        core->kneeWidth = 0.48 * knee + 12.0;    // always a soft knee
        core->kneeFactor = 0.5 / core->kneeWidth;
        core->rmsTimeMs = peakRms + 25.0;        // the RMS pre-stage is always on
        core->rmsCoef = DynamicsMath::rmsCoefFor (core->rmsTimeMs, core->sampleRate);
    }
}
