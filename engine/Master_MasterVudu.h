#pragma once

#include "engine/CompressorPair.h"
#include "engine/DynamicsMath.h"
#include "engine/F_Math.h"

#include <algorithm>
#include <cmath>

/** Channel core of the "Studio Master" model: an instant-attack level detector
    with a 0.1 s release, a soft-knee static curve in dB and one-pole attack and
    release on the reduction. The returned factor is g x (2 - g), which eases
    the reduction g of the curve. */
class GainDynamics : public DynamicsMath::RmsPreStage
{
public:
    /** Clears the detector, sets its release for the rate and recomputes the
        reduction coefficients from the stored times. The reduction carries
        over. */
    void prepare (double newSampleRate) noexcept;

    /** One channel's detector sample -> gain factor. */
    inline double ProcessMono (const double& x) noexcept
    {
        tick (targetForLevel (follow (preStage (x))));
        return shape (DynamicsMath::dbToGain (reduction));
    }

    /** Linked detection: both samples update the one detector in turn and the
        mean of the two values sets the level; one gain for both channels. */
    inline double ProcessStereo (const double& leftSample, const double& rightSample) noexcept
    {
        return gainOf (advanceStereo (leftSample, rightSample));
    }

    /** ProcessStereo but for its gain: advances the detector and the reduction
        and returns the reduction (dB, <= 0). */
    inline double advanceStereo (const double& leftSample, const double& rightSample) noexcept
    {
        double l, r;
        preStage (leftSample, rightSample, l, r);
        const auto first = follow (l);
        const auto second = follow (r);
        return tick (targetForLevel ((first + second) * 0.5));
    }

    /** The linked gain factor of a reduction (dB). */
    inline double gainOf (double reductionDb) const noexcept
    {
        return shape (useTable ? F_Math::dbtovol (reductionDb) : DynamicsMath::dbToGain (reductionDb));
    }

    /** ProcessMono over a stretch: gains[i] for detector samples x[i], the
        same values as a call per sample. */
    void monoGains (const double* x, double* gains, int num) noexcept
    {
        DynamicsMath::inStretches (num, [&] (int start, int n)
        {
            double level[DynamicsMath::stretchLength];
            preStage (x + start, level, n);
            reductionsFor<false> (level, level, level, n);
            gainsOfReductions (level, gains + start, n);
        });
    }

    /** ProcessStereo over a stretch of pairs. */
    void linkedGains (const double* left, const double* right, double* gains, int num) noexcept
    {
        DynamicsMath::inStretches (num, [&] (int start, int n)
        {
            double l[DynamicsMath::stretchLength], r[DynamicsMath::stretchLength];
            preStage (left + start, right + start, l, r, n);
            reductionsFor<true> (l, r, l, n);
            auto* g = gains + start;

            if (useTable)
            {
                for (int i = 0; i < n; ++i)
                    g[i] = gainOf (l[i]);

                return;
            }

            gainsOfReductions (l, g, n);
        });
    }

    /** The exact gain factors of a stretch of reductions (dB); a stretch
        without any reduction (exactly 0 dB, a gain of exactly 1) needs no
        exponentials. */
    void gainsOfReductions (const double* reductions, double* gains, int n) noexcept
    {
        if (DynamicsMath::allZero (reductions, n))
        {
            std::fill (gains, gains + n, 1.0);
            return;
        }

        DynamicsMath::dbToGains (reductions, gains, n);

        for (int i = 0; i < n; ++i)
            gains[i] = shape (gains[i]);
    }

    /** Detector, curve and reduction over a stretch of (pre-staged) samples,
        or of pairs when linked: reductions[i] as tick returns it. Without a
        hold (every model here) the state stays in registers. Below the knee,
        where no logarithm is taken, one loop runs all three, so that their
        chains from one sample to the next overlap; above it, where every
        sample takes one, the logarithms run faster together, over the whole
        stretch between the detector's pass and the reduction's. Each stretch
        takes the form that suited the one before; both give the same values.
        reductions may be left. */
    template <bool linked>
    void reductionsFor (const double* left, const double* right, double* reductions, int n) noexcept
    {
        const auto quietBelow = quiet.below (threshold - 0.5 * std::abs (kneeWidth), -100.0);

        if (holdSamples > 0)
        {
            for (int i = 0; i < n; ++i)
            {
                const auto first = follow (left[i]);
                const auto level = linked ? (first + follow (right[i])) * 0.5 : first;
                reductions[i] = tick (level < quietBelow ? 0.0 : targetFor (levelDbOf (level)));
            }

            return;
        }

        if (aboveKnee)
        {
            reductionsInPasses<linked> (left, right, reductions, n, quietBelow);
            return;
        }

        const auto steps = stepsWithoutHold();
        auto det = detector, value = reduction;
        auto attacked = 0, loud = 0;

        for (int i = 0; i < n; ++i)
        {
            const auto level = steps.level<linked> (det, left, right, i);
            const auto quietLevel = level < quietBelow;
            loud |= quietLevel ? 0 : 1;
            steps.reduce (value, quietLevel ? 0.0 : targetFor (levelDbOf (level)), attacked);
            reductions[i] = value;
        }

        detector = det;
        reduction = value;
        holdCount = attacked != 0 ? 0 : holdCount;
        aboveKnee = loud != 0;
    }

    /** Moves the smoothed reduction towards target (dB, <= 0); returns it. */
    inline double tick (const double& target) noexcept
    {
        if (target < reduction)
        {
            holdCount = 0;
            reduction += attackCoef * (target - reduction);
        }
        else if (DynamicsMath::holdHasElapsed (holdCount, holdSamples))
        {
            reduction += releaseCoef * (target - reduction);
        }

        return reduction;
    }

    /** The reduction for a linear detector level: none below the knee. */
    inline double targetForLevel (double level) noexcept
    {
        return level < quiet.below (threshold - 0.5 * std::abs (kneeWidth), -100.0) ? 0.0 : targetFor (levelDbOf (level));
    }

    /** Static curve: the reduction (dB, <= 0) wanted for a level in dB. */
    inline double targetFor (double levelDb) const noexcept
    {
        return DynamicsMath::softKneeLevel (levelDb, threshold, invRatio, kneeWidth, kneeFactor) - levelDb;
    }

    /** Sets ratio, knee (0..100) and the reduction times (ms). */
    void setCurveAndTimes (double newRatio, double newKnee, double newAttackMs, double newReleaseMs) noexcept;

    double threshold = 0.0;
    double ratio = 1.0, invRatio = 1.0;
    double sampleRate = 48000.0;
    double attackCoef = 1.0, releaseCoef = 1.0;
    double attackS = 0.0, releaseS = 0.0;
    double kneeWidth = 1.0e-6, kneeFactor = 500000.0;
    double knee = 0.0;
    double detector = 0.0;
    double detectorAttack = 1.0;
    double detectorRelease = 0.0;
    double reduction = 0.0;
    int holdSamples = 0;
    int holdCount = 0;
    bool useTable = false;
    DynamicsMath::QuietBound quiet;

private:
    /** Whether the last stretch reached above the knee. */
    bool aboveKnee = false;

    /** reductionsFor without a hold, in passes: the detector levels, their
        logarithms together, then the reduction. */
    template <bool linked>
    void reductionsInPasses (const double* left, const double* right, double* reductions, int n, double quietBelow) noexcept
    {
        double level[DynamicsMath::stretchLength], target[DynamicsMath::stretchLength];
        const auto steps = stepsWithoutHold();
        auto det = detector;

        for (int i = 0; i < n; ++i)
            level[i] = steps.level<linked> (det, left, right, i);

        detector = det;
        aboveKnee = DynamicsMath::anyNotBelow (level, n, quietBelow);

        if (aboveKnee)
        {
            DynamicsMath::levelsToDb (level, target, n);

            for (int i = 0; i < n; ++i)
                target[i] = level[i] < quietBelow ? 0.0 : targetFor (level[i] > 1.0e-5 ? target[i] : -100.0);
        }
        else
        {
            for (int i = 0; i < n; ++i)
                target[i] = 0.0;
        }

        auto value = reduction;
        auto attacked = 0;

        for (int i = 0; i < n; ++i)
        {
            steps.reduce (value, target[i], attacked);
            reductions[i] = value;
        }

        reduction = value;
        holdCount = attacked != 0 ? 0 : holdCount;
    }

    /** The steps of reductionsFor without a hold, with the coefficients in
        locals that the stretch's output cannot share memory with. */
    struct StepsWithoutHold
    {
        /** One step of the detector. Its attack is instant and rare: a
            branch the processor predicts keeps the comparison out of the
            chain from one sample to the next, where a select would put it
            in. */
        inline void follow (double& det, double x) const noexcept
        {
            const auto l = std::abs (x);

            if (__builtin_expect (l > det, 0))
                det += detectorAttack * (l - det);
            else
                det += detectorRelease * (l - det);
        }

        /** The detector level of sample i: after left[i], or the mean of
            the values after left[i] and after right[i] when linked. */
        template <bool linked>
        inline double level (double& det, const double* left, const double* right, int i) const noexcept
        {
            follow (det, left[i]);

            if constexpr (linked)
            {
                const auto first = det;
                follow (det, right[i]);
                return (first + det) * 0.5;
            }

            return det;
        }

        /** tick: attacked is set on an attack. */
        inline void reduce (double& value, double target, int& attacked) const noexcept
        {
            if (__builtin_expect (target < value, 0))
            {
                value += attack * (target - value);
                attacked = 1;
            }
            else
            {
                value += release * (target - value);
            }
        }

        double detectorAttack, detectorRelease, attack, release;
    };

    StepsWithoutHold stepsWithoutHold() const noexcept { return { detectorAttack, detectorRelease, attackCoef, releaseCoef }; }

    inline double follow (double x) noexcept
    {
        x = std::abs (x);
        detector += (x > detector ? detectorAttack : detectorRelease) * (x - detector);
        return detector;
    }

    static inline double levelDbOf (double level) noexcept
    {
        return level > 1.0e-5 ? DynamicsMath::levelToDb (level) : -100.0;
    }

    static inline double shape (double g) noexcept { return g * (2.0 - g); }
};

/** The "Studio Master" model. The display instance (useTable) reads its linked
    gains from F_Math::dbtovolTable; a third instance, prepared as the groove
    detector, drives the groove path. */
class Master_MasterVudu : public CompressorPair<GainDynamics>
{
public:
    explicit Master_MasterVudu (bool useTable = false);

    /** threshold dB, ratio, attack and release ms, knee and peakRms 0..100. */
    void Parameter (double threshold, const double& ratio, const double& attack, const double& release,
                    const double& knee, const double& peakRms) noexcept;

    /** Prepares the instance as the groove detector, which never receives
        Parameter: ratio 10, hard knee, instant attack, release 50 ms, no RMS,
        exact gains, threshold from setGrooveThreshold. */
    void prepareGrooveDetector (double sampleRate) noexcept;

    /** The groove detector works 25 dB below the "Threshold" setting (dB). */
    void setGrooveThreshold (double thresholdDb) noexcept;

};
