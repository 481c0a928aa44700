#pragma once

#include "engine/CompressorPair.h"
#include "engine/Detection.h"
#include "engine/DynamicsMath.h"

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

    /** Static curve, RMS stage and attack/release on a level in dB. */
    inline void processSample (const double& levelDb) noexcept
    {
        const auto overshoot = levelDb - threshold;

        if (overshoot < -halfKnee)
            staticReduction = 0.0;
        else if (overshoot > halfKnee)
            staticReduction = overshoot * slope;
        else
            staticReduction = (overshoot + halfKnee) * (overshoot + halfKnee) * kneeFactor * slope;

        smooth();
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
