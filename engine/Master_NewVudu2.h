#pragma once

#include "engine/CompressorPair.h"
#include "engine/DynamicsMath.h"
#include "engine/F_Math.h"

#include <algorithm>
#include <cmath>

/** Channel core of the "60s FET" model: a fast peak envelope on the linear
    level, clamped to full scale, and a gain computer whose knee bends from
    below the threshold. */
class NewVudu2 : public DynamicsMath::RmsPreStage
{
public:
    /** Sets the fast time base and placeholder times; the Parameter call that
        follows sets the real ones. The envelope carries over. */
    void prepare (double newSampleRate) noexcept;

    /** One channel's detector sample -> gain factor 0..1. */
    inline double processNoLRLink (const double& x) noexcept
    {
        return gainForLevel (std::abs (preStage (x)));
    }

    /** Linked detection of a pair: one gain for both channels. */
    inline double processLRLink (const double& leftSample, const double& rightSample) noexcept
    {
        double l, r;
        preStage (leftSample, rightSample, l, r);
        return gainForLevel ((std::abs (l) + std::abs (r)) * 0.5);
    }

    /** processNoLRLink over a stretch: gains[i] for detector samples x[i],
        the same values as a call per sample. */
    void monoGains (const double* x, double* gains, int num) noexcept
    {
        DynamicsMath::monoStretchGains (*this, x, gains, num);
    }

    /** processLRLink over a stretch of pairs. */
    void linkedGains (const double* left, const double* right, double* gains, int num) noexcept
    {
        DynamicsMath::linkedStretchGains (*this, left, right, gains, num,
                                          [] (double l, double r) { return (std::abs (l) + std::abs (r)) * 0.5; });
    }

    /** gainForLevel over a stretch of at most stretchLength levels: the
        envelope from sample to sample, then the logarithms and exponentials
        together. */
    void gainsForLevels (const double* x, double* gains, int n) noexcept
    {
        double level[DynamicsMath::stretchLength], work[DynamicsMath::stretchLength];

        if (! dbOutput || useTable)
        {
            for (int i = 0; i < n; ++i)
                gains[i] = gainForLevel (x[i]);

            return;
        }

        if (holdSamples > 0)
        {
            for (int i = 0; i < n; ++i)
                level[i] = detectLinear (x[i]);
        }
        else
        {
            // detectLinear without a hold, the envelope in a register.
            auto env = envelope;
            auto attacked = 0;
            const auto attackC = attackCoef, releaseC = releaseCoef;

            for (int i = 0; i < n; ++i)
            {
                const auto up = x[i] > env;
                env = (up ? attackC : releaseC) * (env - x[i]) + x[i];
                env = std::abs (env) < 1.175494351e-38 ? 0.0 : env;
                env = FastMath::minOf (FastMath::maxOf (env, 0.0), 1.0);
                attacked |= up ? 1 : 0;
                level[i] = env;
            }

            envelope = env;
            holdCount = attacked != 0 ? 0 : holdCount;
        }

        const auto quietLevel = quiet.below (threshold - std::abs (0.06 * knee), -96.0);

        if (! DynamicsMath::anyNotBelow (level, n, quietLevel))
        {
            std::fill (gains, gains + n, 1.0);
            return;
        }

        DynamicsMath::levelsToDb (level, work, n);

        for (int i = 0; i < n; ++i)
            work[i] = reductionDbFor (level[i] > 0.0 ? work[i] : -96.0);

        DynamicsMath::dbToGains (work, gains, n);

        for (int i = 0; i < n; ++i)
            gains[i] = level[i] < quietLevel ? 1.0 : gains[i];
    }

    /** detect and gainFor in one. An envelope below the knee gets unity gain
        without its logarithm: the curve's reduction there is exactly 0 dB. */
    inline double gainForLevel (double x) noexcept
    {
        if (! dbOutput)
            return gainFor (detect (x));

        const auto level = detectLinear (x);

        if (level < quiet.below (threshold - std::abs (0.06 * knee), -96.0))
            return useTable ? F_Math::dbtovol (0.0) : 1.0;

        return gainFor (toDb (level));
    }

    /** Envelope of a level x >= 0; returns it in dB (-96 for silence) once
        prepared, the linear envelope before. Never above 0 dBFS. */
    inline double detect (const double& x) noexcept
    {
        const auto level = detectLinear (x);
        return dbOutput ? toDb (level) : level;
    }

    /** The envelope step of detect: the new linear envelope, 0..1. */
    inline double detectLinear (const double& x) noexcept
    {
        if (x > envelope)
        {
            holdCount = 0;
            envelope = attackCoef * (envelope - x) + x;
        }
        else if (DynamicsMath::holdHasElapsed (holdCount, holdSamples))
        {
            envelope = releaseCoef * (envelope - x) + x;
        }

        if (std::abs (envelope) < 1.175494351e-38)
            envelope = 0.0;

        envelope = FastMath::minOf (FastMath::maxOf (envelope, 0.0), 1.0);
        return envelope;
    }

    static double toDb (double level) noexcept { return level > 0.0 ? DynamicsMath::levelToDb (level) : -96.0; }

    /** Gain of a detector level in dB: the knee, 0.12 x knee dB wide, bends the
        curve from threshold - half the width, and never reaches above 0 dBFS. */
    inline double gainFor (double levelDb) const noexcept
    {
        const auto reductionDb = reductionDbFor (levelDb);
        return useTable ? F_Math::dbtovol (reductionDb) : DynamicsMath::dbToGain (reductionDb);
    }

    /** The curve of gainFor: the reduction in dB (<= 0) for a level in dB. */
    inline double reductionDbFor (double levelDb) const noexcept
    {
        const auto R = FastMath::maxOf (ratio, 1.0);
        auto h = 1.0 - 1.0 / R;
        const auto w = 0.06 * knee;
        const auto kneeStart = threshold - w;

        if (knee > 0.0 && kneeStart < levelDb && levelDb < threshold + w)
            h = (levelDb - kneeStart) * h / (FastMath::minOf (threshold + w, 0.0) - kneeStart);

        return FastMath::minOf ((kneeStart - levelDb) * h, 0.0);
    }

    double ratio = 4.0;
    double threshold = 0.0;
    double knee = 0.0;
    double attackCoef = 0.0, releaseCoef = 0.0;
    double attackBase = 1.0, releaseBase = 1.0;
    double sampleRate = 44100.0;
    double envelope = 0.0;
    int holdSamples = 0;
    int holdCount = 0;
    bool fastTimes = false;
    bool dbOutput = false;
    bool useTable = false;
    DynamicsMath::QuietBound quiet;

    /** Time base of the coefficients: exp (-k / (sampleRate x base)). */
    double timeBase() const noexcept { return fastTimes ? 435.3339357479107 : 2000.0; }
};

/** The "60s FET" model. The display instance (useTable) reads its gains from
    F_Math::dbtovolTable. */
class Master_NewVudu2 : public CompressorPair<NewVudu2>
{
public:
    explicit Master_NewVudu2 (bool useTable = false);

    /** threshold dB, ratio, attack and release ms, knee and peakRms 0..100. */
    void Parameter (const float& threshold, const float& ratio, const float& attack, const float& release,
                    const float& knee, const float& peakRms) noexcept;

};
