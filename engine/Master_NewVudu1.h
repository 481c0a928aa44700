#pragma once

#include "engine/CompressorPair.h"
#include "engine/DynamicsMath.h"
#include "engine/F_Math.h"

#include <cmath>

/** Channel core of the "OPTO" model: an always-on RMS pre-stage, a soft knee at
    least 12 dB wide and slow, program-like attack and release on the gain
    reduction in dB. */
class NewVudu1 : public DynamicsMath::RmsPreStage
{
public:
    /** Clears the per-sample state; the Parameter call that follows sets the
        times, knee and RMS stage. */
    void prepare (double newSampleRate) noexcept;

    /** One channel's detector sample -> gain factor 0..1. */
    inline double process_M (const double& x) noexcept
    {
        if (rmsTimeMs > 0.0)
        {
            const auto meanSquare = RmsPreStage::meanSquare (x);
            return gainForMeanSquares (meanSquare, meanSquare);
        }

        return compressor (x, x);
    }

    /** Linked detection of a pair: one gain for both channels. */
    inline double process_LR (const double& leftSample, const double& rightSample) noexcept
    {
        if (rmsTimeMs > 0.0)
        {
            double l, r;
            meanSquares (leftSample, rightSample, l, r);
            return gainForMeanSquares (l, r);
        }

        return compressor (leftSample, rightSample);
    }

    /** Gain for the mean of two (pre-staged) detector values. */
    inline double compressor (const double& a, const double& b) noexcept
    {
        return gainOf (advanceTo (targetFor (meanOf (a, b))));
    }

    /** The level the curve reads: the magnitude of the mean of a pair of
        pre-staged values. */
    static double meanOf (double a, double b) noexcept { return std::abs ((a + b) * 0.5); }

    /** process_M over a stretch: gains[i] for detector samples x[i], the
        same values as a call per sample (the mean of a sample with itself is
        its magnitude). */
    void monoGains (const double* x, double* gains, int num) noexcept
    {
        if (rmsTimeMs <= 0.0)
        {
            DynamicsMath::monoStretchGains (*this, x, gains, num);
            return;
        }

        DynamicsMath::inStretches (num, [&] (int start, int n)
        {
            double meanSquare[DynamicsMath::stretchLength];
            const auto quietStretch = meanSquares (x + start, meanSquare, n, quietMeanSquare());
            gainsForMeanSquares (meanSquare, meanSquare, gains + start, n, quietStretch);
        });
    }

    /** process_LR over a stretch of pairs. */
    void linkedGains (const double* left, const double* right, double* gains, int num) noexcept
    {
        if (rmsTimeMs <= 0.0)
        {
            DynamicsMath::linkedStretchGains (*this, left, right, gains, num, meanOf);
            return;
        }

        DynamicsMath::inStretches (num, [&] (int start, int n)
        {
            double l[DynamicsMath::stretchLength], r[DynamicsMath::stretchLength];
            const auto quietStretch = meanSquares (left + start, right + start, l, r, n, quietMeanSquare());
            gainsForMeanSquares (l, r, gains + start, n, quietStretch);
        });
    }

    /** compressor over a stretch of at most stretchLength pre-staged means:
        the logarithms together, the reduction from sample to sample, then the
        exponentials together. */
    void gainsForLevels (const double* mean, double* gains, int n) noexcept
    {
        double work[DynamicsMath::stretchLength];
        DynamicsMath::levelsToDb (mean, work, n);
        last = { mean[n - 1], mean[n - 1], false };

        for (int i = 0; i < n; ++i)
        {
            const auto dB = mean[i] < 1.0e-6 ? -120.0 : work[i];
            work[i] = dB - DynamicsMath::softKneeLevel (dB, threshold, invRatio, kneeWidth, kneeFactor);
        }

        DynamicsMath::followStretch<true> (work, work, n, reduction, holdCount, holdSamples, attackCoef, releaseCoef);
        gainsOfReductions (work, gains, n);
    }

    /** The static curve: keeps the level and returns the reduction (dB,
        >= 0) it asks for. Below the knee that is none whatever the exact
        level, so the level's logarithm is left out there: with feedback,
        where the next sample's level waits on this one's gain, it would
        lengthen that chain. */
    inline double targetFor (double mean) noexcept
    {
        last = { mean, mean, false };

        if (mean < quietLevel())
            return 0.0;

        const auto dB = levelDbOf (mean);
        return dB - DynamicsMath::softKneeLevel (dB, threshold, invRatio, kneeWidth, kneeFactor);
    }

    /** The level the static curve last read, in dB (-120 for silence). */
    double levelDb() const noexcept { return levelDbOf (last.mean()); }

    /** Attack or release (after the hold) of the reduction towards a target;
        returns the reduction (dB). */
    inline double advanceTo (double target) noexcept
    {
        if (target >= reduction)
        {
            reduction = attackCoef * (reduction - target) + target;
            holdCount = 0;
        }
        else if (DynamicsMath::holdHasElapsed (holdCount, holdSamples))
        {
            reduction = releaseCoef * (reduction - target) + target;
        }

        return reduction;
    }

    /** The gain factor of a reduction (dB). */
    inline double gainOf (double reductionDb) const noexcept
    {
        return useTable ? F_Math::dbtovol (-reductionDb) : DynamicsMath::dbToGain (-reductionDb);
    }

    double threshold = 0.0;
    double ratio = 1.0;
    double sampleRate = 48000.0;
    double reduction = 0.0;     // dB, >= 0
    double invRatio = 1.0;
    double attackCoef = 0.0, releaseCoef = 0.0;
    double attackMs = 0.0, releaseMs = 0.0;
    double kneeWidth = 12.0, kneeFactor = 0.5 / 12.0;
    double knee = 0.0;
    int holdSamples = 0;
    int holdCount = 0;
    bool useTable = false;
    DynamicsMath::QuietBound quiet;

private:
    /** The level the static curve last read: where the pre-stage ran and the
        level stayed below the knee, the pair's mean squares, whose roots are
        taken only if it is asked for; otherwise the level itself. */
    struct LastLevel
    {
        double mean() const noexcept { return squares ? meanOf (detectorValue (left), detectorValue (right)) : left; }

        double left = 0.0, right = 0.0;
        bool squares = false;
    };

    LastLevel last;

    static double levelDbOf (double mean) noexcept { return mean < 1.0e-6 ? -120.0 : DynamicsMath::levelToDb (mean); }

    /** The gain for a pair of mean squares from the pre-stage (the same one
        twice for one channel): below the knee the reduction only releases,
        without roots or a logarithm. */
    inline double gainForMeanSquares (double left, double right) noexcept
    {
        const auto quietBelow = quietMeanSquare();

        if (left < quietBelow && right < quietBelow)
        {
            last = { left, right, true };
            return gainOf (advanceTo (0.0));
        }

        return compressor (detectorValue (left), detectorValue (right));
    }

    /** Levels below this one lie below the knee: no reduction. */
    double quietLevel() noexcept { return quiet.below (threshold - 0.5 * kneeWidth, -120.0); }

    /** Mean squares below this one lie below the knee. */
    double quietMeanSquare() noexcept { return meanSquareBelow (quietLevel()); }

    /** Gains for a stretch of mean squares from the pre-stage, of pairs or of
        one channel (right == left). Below the knee the curve asks for no
        reduction whatever the exact level, so a quiet stretch (all its mean
        squares below quietMeanSquare) takes neither roots nor logarithms:
        its reduction only releases. */
    void gainsForMeanSquares (double* left, double* right, double* gains, int n, bool quietStretch) noexcept
    {
        const auto mono = left == right;

        if (quietStretch)
        {
            double work[DynamicsMath::stretchLength];
            last = { left[n - 1], right[n - 1], true };
            DynamicsMath::releaseStretch<true> (work, n, reduction, holdCount, holdSamples, attackCoef, releaseCoef);
            gainsOfReductions (work, gains, n);
            return;
        }

        detectorValues (left, n);

        if (! mono)
            detectorValues (right, n);

        for (int i = 0; i < n; ++i)
            left[i] = meanOf (left[i], right[i]);

        gainsForLevels (left, gains, n);
    }

    /** The gain factors of a stretch of reductions (dB); reductions is
        overwritten. */
    void gainsOfReductions (double* reductions, double* gains, int n) const noexcept
    {
        for (int i = 0; i < n; ++i)
            reductions[i] = -reductions[i];

        if (useTable)
        {
            for (int i = 0; i < n; ++i)
                gains[i] = F_Math::dbtovol (reductions[i]);

            return;
        }

        DynamicsMath::dbToGains (reductions, gains, n);
    }
};

/** The "OPTO" model. The display instance (useTable) reads its gains from
    F_Math::dbtovolTable. */
class Master_NewVudu1 : public CompressorPair<NewVudu1>
{
public:
    explicit Master_NewVudu1 (bool useTable = false);

    /** threshold dB, ratio, attack and release ms, knee and peakRms 0..100. */
    void Parameter (const float& threshold, const float& ratio, const float& attack, const float& release,
                    const float& knee, const float& peakRms) noexcept;

    double ratio = 1.0;
};
