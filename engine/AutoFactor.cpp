/*
 * Follows the peak and the mean square of the squared samples with one shared decay, set by
 * prepare. Their ratio gives each sample's attack and release factors. process leaves the block
 * averages for attackTime and releaseTime.
 */
#include "engine/AutoFactor.h"

#include <algorithm>
#include <cmath>

void AutoFactor::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    decay = std::exp (-5.0 / sampleRate);
    oneMinusDecay = 1.0 - decay;
}

void AutoFactor::process (const double* samples, int numSamples) noexcept
{
    if (numSamples <= 0)
    {
        // Nothing measured counts like silence.
        meanAttack = meanRelease = 0.0;
        return;
    }

    if (peakEnv == 0.0)
        peakEnv = samples[0];

    if (msEnv == 0.0)
        msEnv = samples[0];

    double attackSum = 0.0, releaseSum = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto q = samples[i] * samples[i];
        peakEnv = std::max (peakEnv * decay + q * oneMinusDecay, q);
        msEnv = msEnv * decay + q * oneMinusDecay;

        // Silence gives 0 / 0: no valid ratio, no contribution.
        const auto r = peakEnv / msEnv;
        crestSquared = r > 0.0 ? r : 0.0;

        if (r > 0.0)
        {
            // A steady sine's ratio settles near 2, so t is 1, attackValue 0.08 and releaseValue
            // 0.92.
            const auto t = 2.0 / crestSquared;
            attackValue = attackScale * t;
            releaseValue = releaseScale * t - attackValue;
            attackSum += attackValue;
            releaseSum += releaseValue;
        }
    }

    // Silent samples add nothing but still count in the divisor, so they shorten both times.
    meanAttack = attackSum / numSamples;
    meanRelease = releaseSum / numSamples;
}
