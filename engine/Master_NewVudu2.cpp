/*
 * Derives the envelope coefficients of two cores that follow the linear level and compute a gain
 * from it. prepare has to run first, because Parameter reads the time base and sample rate it
 * sets.
 */
#include "engine/Master_NewVudu2.h"

void NewVudu2::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    // Set before the coefficients below, since timeBase() reads it.
    fastTimes = true;
    dbOutput = true;
    attackBase = releaseBase = 1.0;
    attackCoef = releaseCoef = std::exp (-timeBase() / sampleRate);
    holdSamples = 0;
    clearRms();
}

Master_NewVudu2::Master_NewVudu2 (bool useTable)
{
    left->useTable = right->useTable = useTable;
}

void Master_NewVudu2::Parameter (const float& newThreshold, const float& ratio, const float& newAttack,
                                 const float& newRelease, const float& knee, const float& peakRms) noexcept
{
    keepSettings (newThreshold, newAttack, newRelease);

    for (auto* core : { left.get(), right.get() })
    {
        core->threshold = threshold + 4.0 + thresholdOffset;
        core->ratio = ratio;
        core->attackBase = 0.004 * attack;
        // Attack 10 gives a base of 0.04 and a time constant of 0.04 / 435.33 s, about 0.09 ms.
        core->attackCoef = std::exp (-core->timeBase() / (core->sampleRate * core->attackBase));
        core->releaseBase = 2.0 * release + 48.0;
        core->releaseCoef = std::exp (-core->timeBase() / (core->sampleRate * core->releaseBase));
        core->knee = knee;
        core->holdSamples = 0;
        core->setRmsTime (peakRms, core->sampleRate);
    }
}
