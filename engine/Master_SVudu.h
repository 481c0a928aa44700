#pragma once

#include "engine/CompressorPair.h"
#include "engine/Detection.h"
#include "engine/DynamicsMath.h"

#include <algorithm>
#include <cmath>

/** Channel core of the "Modern" model: a feed-forward compressor working in the
    dB domain. The detector level gives a static reduction with a soft knee,
    optionally smoothed by an RMS stage, then attack and release act on the
    reduction, and the lag bound of optoDetection keeps it close to the static
    reduction on sudden onsets. */
class Modern_Process
{
public:
    /** samplesPerMs = truncated rate / 1000. The Parameter call that follows
        recomputes the coefficients; envelopes and RMS state carry over. */
    void prepare (double sampleRate) noexcept { samplesPerMs = std::trunc (sampleRate) * 0.001; }

    /** One channel's detector sample -> gain factor 0..1. */
    inline double Process_Mono (double* x) noexcept
    {
        return gainFromLevel (std::abs (*x));
    }

    /** Linked detection of a pair: one gain for both channels. */
    inline double Process_Stereo (double* leftSample, double* rightSample) noexcept
    {
        const auto level = sumDetection ? std::abs ((*leftSample + *rightSample) * 0.5)
                                        : (std::abs (*leftSample) + std::abs (*rightSample)) * 0.5;
        return gainFromLevel (level);
    }

    /** Process_Mono over a stretch: gains[i] for detector samples x[i], the
        same values as a call per sample. */
    void monoGains (const double* x, double* gains, int num) noexcept
    {
        DynamicsMath::inStretches (num, [&] (int start, int n)
        {
            double level[DynamicsMath::stretchLength];

            for (int i = 0; i < n; ++i)
                level[i] = std::abs (x[start + i]);

            gainsFromLevels (level, gains + start, n);
        });
    }

    /** Process_Stereo over a stretch of pairs. */
    void linkedGains (const double* left, const double* right, double* gains, int num) noexcept
    {
        DynamicsMath::inStretches (num, [&] (int start, int n)
        {
            double level[DynamicsMath::stretchLength];
            const auto* l = left + start;
            const auto* r = right + start;

            if (sumDetection)
                for (int i = 0; i < n; ++i)
                    level[i] = std::abs ((l[i] + r[i]) * 0.5);
            else
                for (int i = 0; i < n; ++i)
                    level[i] = (std::abs (l[i]) + std::abs (r[i])) * 0.5;

            gainsFromLevels (level, gains + start, n);
        });
    }

    /** Static curve, RMS stage and attack/release on a level in dB. */
    inline void processSample (const double& levelDb) noexcept
    {
        staticReduction = staticReductionOf (levelDb);
        smooth();
    }

    /** The static reduction (dB) of the soft-knee curve for a level in dB. */
    inline double staticReductionOf (double levelDb) const noexcept
    {
        const auto overshoot = levelDb - threshold;

        if (overshoot < -halfKnee)
            return 0.0;

        if (overshoot > halfKnee)
            return overshoot * slope;

        return (overshoot + halfKnee) * (overshoot + halfKnee) * kneeFactor * slope;
    }

    /** RMS stage and attack/release on staticReduction. */
    inline void smooth() noexcept
    {
        auto r = staticReduction;

        if (rmsTimeMs > 0.0)
        {
            rmsState = (rmsState - r * r) * rmsCoef + r * r;
            r = std::sqrt (rmsState);
        }

        if (r > envelope)
            envelope = r + attackCoef * (envelope - r);
        else
            envelope = releaseCoef != 0.0 ? r + releaseCoef * (envelope - r) : r;
    }

    double ratio = 2.0;
    No_Opto_Detection plainDetection;
    Opto_Detection optoDetection;
    double samplesPerMs = 48000.0;    // placeholder until prepared
    double envelope = 0.0;
    double staticReduction = 0.0;
    double rmsCoef = 0.9999952;
    double rmsState = 0.0;
    double rmsTimeMs = 10.0;
    int smoothingMode = 2;
    double threshold = -12.0;
    double slope = 0.5;
    double kneeWidth = 1.0e-6, halfKnee = 5.0e-7, kneeFactor = 500000.0;
    double knee = 0.0;
    double attackCoef = 0.9999952, releaseCoef = 0.99999952;
    double attackMs = 10.0, releaseMs = 100.0;
    bool sumDetection = false;
    double logTenth = DynamicsMath::logTenth;
    DynamicsMath::QuietBound quiet;

private:
    inline double gainFromLevel (double level) noexcept
    {
        if (level < quiet.below (threshold - std::abs (halfKnee), -100.0))
        {
            staticReduction = 0.0;
            smooth();
        }
        else
        {
            processSample (level > 0.0 ? FastMath::maxOf (DynamicsMath::levelToDb (level), -100.0) : -100.0);
        }

        const auto reduction = optoDetection.processGainReduction (envelope, staticReduction);
        return reduction >= 100.0 ? 0.0 : DynamicsMath::dbToGain (-reduction);
    }

    /** gainFromLevel over a stretch of at most stretchLength levels: the
        logarithms together, the envelope from sample to sample, then the
        exponentials together. */
    void gainsFromLevels (const double* level, double* gains, int n) noexcept
    {
        double work[DynamicsMath::stretchLength], reduction[DynamicsMath::stretchLength];
        const auto quietLevel = quiet.below (threshold - std::abs (halfKnee), -100.0);

        // Below the knee the reduction is 0 whatever the logarithm says.
        if (DynamicsMath::anyNotBelow (level, n, quietLevel))
        {
            DynamicsMath::levelsToDb (level, work, n);

            for (int i = 0; i < n; ++i)
                work[i] = level[i] < quietLevel ? 0.0
                                                : staticReductionOf (level[i] > 0.0 ? FastMath::maxOf (work[i], -100.0) : -100.0);
        }
        else
        {
            std::fill (work, work + n, 0.0);
        }

        // The RMS stage and the envelope, from sample to sample.
        const auto* towards = work;

        if (rmsTimeMs > 0.0)
        {
            auto state = rmsState;
            const auto coef = rmsCoef;

            for (int i = 0; i < n; ++i)
            {
                state = (state - work[i] * work[i]) * coef + work[i] * work[i];
                reduction[i] = state;
            }

            rmsState = state;

            for (int i = 0; i < n; ++i)
                reduction[i] = std::sqrt (reduction[i]);

            towards = reduction;
        }

        int noHold = 0;
        DynamicsMath::followStretch (towards, reduction, n, envelope, noHold, 0, attackCoef, releaseCoef);
        staticReduction = work[n - 1];
        optoDetection.current = envelope;

        for (int i = 0; i < n; ++i)
        {
            reduction[i] = optoDetection.bounded (reduction[i], work[i]);
            work[i] = -reduction[i];
        }

        DynamicsMath::dbToGains (work, gains, n);

        for (int i = 0; i < n; ++i)
            gains[i] = reduction[i] >= 100.0 ? 0.0 : gains[i];
    }
};

/** The "Modern" model: two Modern_Process cores and the conversion of the
    user settings into their times, knee and RMS stage. */
class Master_SVudu : public CompressorPair<Modern_Process>
{
public:
    /** threshold dB, ratio, attack and release ms, knee and peakRms 0..100. */
    void Parameter (double threshold, const double& ratio, const double& attack, const double& release,
                    const double& knee, const double& peakRms) noexcept;

    double attackPrepared = 0.0;       // attack x 0.952 + 0.476 ms
    double releaseFromAttack = 0.0;    // release lengthening for short attacks
    double releasePlus3 = 0.0;         // release + 3 ms
    double releaseFromRelease = 0.0;   // release lengthening for short releases
    double attackMs = 0.0;
    double releaseMs = 0.0;

    /** Linked detection on |L + R| / 2 (true) or on the mean of the magnitudes
        (false, for mid/side, where the two channels are not alike), for both
        cores. */
    void setSumDetection (bool sum) noexcept { left->sumDetection = right->sumDetection = sum; }
};
