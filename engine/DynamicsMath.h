#pragma once

#include "engine/FastMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

/** Small pieces every compressor model shares: the three forms of time
    constant, the optional RMS pre-stage on the detector sample, the hold
    counter and the dB/gain conversions. */
namespace DynamicsMath
{
constexpr double ln10 = 2.302585092994045684;
constexpr double logTenth = -2.3025850929940455;    // ln (0.1)
constexpr double dbPerNeper = 8.685889638065037;    // 20 / ln (10)

/** Coefficient that moves 90 % of the way to a new value in `time`, counted in
    units of which there are `samplesPerUnit` samples. */
inline double ninetyPercentCoef (double time, double samplesPerUnit) noexcept
{
    return std::exp (logTenth / (time * samplesPerUnit));
}

/** exp (-1 / (seconds * sampleRate)): the weight of the old value in a
    one-pole smoother whose time constant is `seconds`. A time of 0 or less
    gives 0, i.e. the new value is taken at once. */
inline double onePoleDecay (double seconds, double sampleRate) noexcept
{
    return seconds > 0.0 ? std::exp (-1.0 / (seconds * sampleRate)) : 0.0;
}

/** 1 - exp (-1 / (seconds * sampleRate)): the weight of the new value. */
inline double onePoleCoef (double seconds, double sampleRate) noexcept
{
    return 1.0 - onePoleDecay (seconds, sampleRate);
}

/** Weight of the old value that leaves 1 % of a step after `ms` milliseconds,
    written as 2^(-1000 log2 (100) / (sampleRate * ms)) and kept at 0.0001 or
    above. */
inline double onePercentCoef (double ms, double sampleRate) noexcept
{
    return std::fmax (std::exp2 (-6643.856189774724 / (sampleRate * ms)), 0.0001);
}

/** Coefficient of the RMS pre-stage for a time in ms; 0 switches it off. */
inline double rmsCoefFor (double timeMs, double sampleRate) noexcept
{
    return timeMs > 0.0 ? ninetyPercentCoef (0.001 * timeMs, sampleRate) : 0.0;
}

/** The models' stretch forms (a gain for each of a stretch of detector
    samples) work through at most this many samples at a time, with their
    scratch on the stack. */
constexpr int stretchLength = 64;

/** Calls fn (start, length) for consecutive stretches of at most
    stretchLength samples covering 0 .. num - 1. */
template <typename Fn>
inline void inStretches (int num, Fn&& fn)
{
    for (int start = 0; start < num; start += stretchLength)
        fn (start, std::min (stretchLength, num - start));
}

/** False when every value of the stretch lies below bound (a value that is
    not a number does not): a stretch that stays below a model's knee needs
    no logarithms at all. */
inline bool anyNotBelow (const double* x, int num, double bound) noexcept
{
    int count = 0;

    for (int i = 0; i < num; ++i)
        count += x[i] < bound ? 0 : 1;

    return count > 0;
}

/** True when every value of the stretch is exactly 0. */
inline bool allZero (const double* x, int num) noexcept
{
    int count = 0;

    for (int i = 0; i < num; ++i)
        count += x[i] != 0.0 ? 1 : 0;

    return count == 0;
}

/** The optional RMS pre-stage on a core's detector sample: a running mean
    square whose root, scaled by 0.7, replaces the sample. A time of 0 switches
    it off. In a linked call the left value passes first, then the right one
    through the updated state.

    Each step is state c + square (1 - c). A linked pair takes the state
    straight to its value after both squares, state c^2 + (l c (1 - c) +
    r (1 - c)), so that only one product and one sum wait on the pair before;
    the left value (state c + l (1 - c)) branches off that chain. The single
    and stretch forms share these steps, so they agree to the bit. */
struct RmsPreStage
{
    /** Time in ms ("Peak RMS"); 0 or less switches the stage off. */
    void setRmsTime (double timeMs, double sampleRate) noexcept
    {
        rmsTimeMs = timeMs > 0.0 ? timeMs : 0.0;
        rmsCoef = rmsCoefFor (rmsTimeMs, sampleRate);
        rmsNew = 1.0 - rmsCoef;
        rmsCoefSquared = rmsCoef * rmsCoef;
        rmsCoefNew = rmsCoef * rmsNew;
    }

    void clearRms() noexcept { rmsCoef = rmsNew = rmsCoefSquared = rmsCoefNew = rmsState = rmsTimeMs = 0.0; }

    /** The sample as the detector sees it: unchanged while the stage is off. */
    inline double preStage (double x) noexcept
    {
        if (rmsTimeMs <= 0.0)
            return x;

        return detectorValue (meanSquare (x));
    }

    /** A linked pair as the detector sees it, the left sample first: unchanged
        while the stage is off. */
    inline void preStage (double left, double right, double& outLeft, double& outRight) noexcept
    {
        if (rmsTimeMs <= 0.0)
        {
            outLeft = left;
            outRight = right;
            return;
        }

        meanSquares (left, right, outLeft, outRight);
        outLeft = detectorValue (outLeft);
        outRight = detectorValue (outRight);
    }

    /** The first half of preStage while the stage is on: the running mean
        square after the sample, before its root. */
    inline double meanSquare (double x) noexcept
    {
        rmsState = step (rmsState, x * x);
        return rmsState;
    }

    /** The same for a linked pair, the left sample first. */
    inline void meanSquares (double left, double right, double& outLeft, double& outRight) noexcept
    {
        auto state = rmsState;
        stepPair (state, left * left, right * right, outLeft, outRight);
        rmsState = state;
    }

    /** preStage over a stretch of one channel: out[i] = preStage (in[i]). The
        running state goes from sample to sample; the roots are taken
        afterwards, all together. */
    inline void preStage (const double* in, double* out, int num) noexcept
    {
        if (rmsTimeMs <= 0.0)
        {
            std::copy (in, in + num, out);
            return;
        }

        meanSquares (in, out, num);
        detectorValues (out, num);
    }

    /** preStage over a stretch of pairs, as a linked call takes them: the left
        sample of each pair passes first, then the right one. */
    inline void preStage (const double* left, const double* right, double* outLeft, double* outRight, int num) noexcept
    {
        if (rmsTimeMs <= 0.0)
        {
            std::copy (left, left + num, outLeft);
            std::copy (right, right + num, outRight);
            return;
        }

        meanSquares (left, right, outLeft, outRight, num);
        detectorValues (outLeft, num);
        detectorValues (outRight, num);
    }

    /** The first half of preStage over a stretch while the stage is on: the
        running mean square after each sample, before its root. Returns true
        when every one of them lies below quietBound (a value that is not a
        number does not): a core that can tell from the mean squares alone
        that a stretch stays below its knee needs no roots at all. */
    inline bool meanSquares (const double* in, double* out, int num, double quietBound = 0.0) noexcept
    {
        // The state stays in a register: out might otherwise be this object.
        auto state = rmsState;
        auto notBelow = 0;

        for (int i = 0; i < num; ++i)
        {
            state = step (state, in[i] * in[i]);
            out[i] = state;
            notBelow |= state < quietBound ? 0 : 1;
        }

        rmsState = state;
        return notBelow == 0;
    }

    /** The same for a stretch of pairs, the left sample of each first. */
    inline bool meanSquares (const double* left, const double* right, double* outLeft, double* outRight, int num,
                             double quietBound = 0.0) noexcept
    {
        auto state = rmsState;
        auto notBelow = 0;

        for (int i = 0; i < num; ++i)
        {
            stepPair (state, left[i] * left[i], right[i] * right[i], outLeft[i], outRight[i]);
            notBelow |= outLeft[i] < quietBound && outRight[i] < quietBound ? 0 : 1;
        }

        rmsState = state;
        return notBelow == 0;
    }

    /** The second half: the detector value of each mean square, 0.7 x its
        root, in place. */
    static inline void detectorValues (double* x, int num) noexcept
    {
        for (int i = 0; i < num; ++i)
            x[i] = detectorValue (x[i]);
    }

    static inline double detectorValue (double meanSquare) noexcept { return std::sqrt (meanSquare) * 0.7; }

    /** A mean square below the returned bound gives a detector value below
        detectorBound (of 0 or more), with room to spare for the rounding of
        the root: a core whose knee starts at detectorBound can skip the roots
        of a stretch whose mean squares all lie below it. */
    static inline double meanSquareBelow (double detectorBound) noexcept
    {
        const auto root = detectorBound * (1.0 / 0.7);
        return root * root * (1.0 - 1.0e-9);
    }

    double rmsCoef = 0.0, rmsState = 0.0, rmsTimeMs = 0.0;
    double rmsNew = 0.0;            // 1 - rmsCoef
    double rmsCoefSquared = 0.0;    // rmsCoef^2
    double rmsCoefNew = 0.0;        // rmsCoef (1 - rmsCoef)

private:
    inline double step (double state, double squared) const noexcept
    {
        return state * rmsCoef + squared * rmsNew;
    }

    /** Both squares of a pair through the state; left and right get the mean
        squares after each. */
    inline void stepPair (double& state, double leftSquared, double rightSquared, double& left, double& right) const noexcept
    {
        left = step (state, leftSquared);
        state = state * rmsCoefSquared + (leftSquared * rmsCoefNew + rightSquared * rmsNew);
        right = state;
    }
};

/** The stretch form of a core's mono call for cores whose gain follows one
    level per sample: the magnitude of each pre-staged sample goes to
    core.gainsForLevels, a stretch at a time. */
template <typename Core>
inline void monoStretchGains (Core& core, const double* x, double* gains, int num) noexcept
{
    inStretches (num, [&] (int start, int n)
    {
        double level[stretchLength];
        core.preStage (x + start, level, n);

        for (int i = 0; i < n; ++i)
            level[i] = std::abs (level[i]);

        core.gainsForLevels (level, gains + start, n);
    });
}

/** The stretch form of a core's linked call, likewise: the pairs pass the
    pre-stage (left first), combine (left, right) makes the level. */
template <typename Core, typename Combine>
inline void linkedStretchGains (Core& core, const double* left, const double* right, double* gains, int num,
                                Combine&& combine) noexcept
{
    inStretches (num, [&] (int start, int n)
    {
        double l[stretchLength], r[stretchLength];
        core.preStage (left + start, right + start, l, r, n);

        for (int i = 0; i < n; ++i)
            l[i] = combine (l[i], r[i]);

        core.gainsForLevels (l, gains + start, n);
    });
}

/** Static curve with a soft knee of kneeWidth dB centred on the threshold:
    the output level in dB for a level in dB. kneeFactor = 0.5 / kneeWidth. */
inline double softKneeLevel (double levelDb, double threshold, double invRatio, double kneeWidth, double kneeFactor) noexcept
{
    const auto h = levelDb - threshold;

    if (2.0 * h >= kneeWidth)
        return threshold + h * invRatio;

    if (2.0 * std::abs (h) > kneeWidth)
        return levelDb;

    const auto k = h + 0.5 * kneeWidth;
    return levelDb + (invRatio - 1.0) * k * k * kneeFactor;
}

/** The envelope step most cores share, over a stretch: towards each x[i] with
    the attack coefficient when x[i] is above the envelope, else with the
    release coefficient (once the hold has run out), as
    envelope = (envelope - x) * coefficient + x; out[i] is the envelope after
    each step. Without a hold (holdSamples 0, which every model here uses)
    the loop keeps the envelope in a register and picks the coefficient
    without a branch. attackWhenEqual: a value equal to the envelope counts as
    an attack (it moves the envelope the same either way, but restarts the
    hold). */
template <bool attackWhenEqual = false>
inline void followStretch (const double* x, double* out, int num, double& envelope, int& holdCount, int holdSamples,
                           double attackCoef, double releaseCoef) noexcept
{
    const auto attacks = [] (double value, double env) { return attackWhenEqual ? value >= env : value > env; };
    auto env = envelope;

    if (holdSamples <= 0 && holdCount >= holdSamples)
    {
        auto attacked = 0;

        for (int i = 0; i < num; ++i)
        {
            const auto up = attacks (x[i], env);
            env = (env - x[i]) * (up ? attackCoef : releaseCoef) + x[i];
            attacked |= up ? 1 : 0;
            out[i] = env;
        }

        if (attacked != 0)
            holdCount = 0;
    }
    else
    {
        for (int i = 0; i < num; ++i)
        {
            if (attacks (x[i], env))
            {
                env = (env - x[i]) * attackCoef + x[i];
                holdCount = 0;
            }
            else if (holdCount >= holdSamples)
            {
                env = (env - x[i]) * releaseCoef + x[i];
            }
            else
            {
                ++holdCount;
            }

            out[i] = env;
        }
    }

    envelope = env;
}

/** followStretch towards a target of 0 at every sample, for an envelope
    of 0 or more (a reduction that only releases while the level stays below
    the knee). Without a hold each step is envelope x releaseCoef: the same
    value as the general step ((envelope - 0) x coefficient + 0, an envelope
    of exactly 0 staying 0 either way), with a product alone in the chain
    from one sample to the next. */
template <bool attackWhenEqual = false>
inline void releaseStretch (double* out, int num, double& envelope, int& holdCount, int holdSamples, double attackCoef,
                            double releaseCoef) noexcept
{
    if (holdSamples > 0 || holdCount < holdSamples || envelope < 0.0)
    {
        std::fill (out, out + num, 0.0);
        followStretch<attackWhenEqual> (out, out, num, envelope, holdCount, holdSamples, attackCoef, releaseCoef);
        return;
    }

    auto env = envelope;
    auto attacked = 0;

    for (int i = 0; i < num; ++i)
    {
        attacked |= (attackWhenEqual && env == 0.0) ? 1 : 0;
        env *= releaseCoef;
        out[i] = env;
    }

    envelope = env;

    if (attacked != 0)
        holdCount = 0;
}

/** Hold before release: true once holdCount has reached holdSamples,
    otherwise counts up and returns false. */
inline bool holdHasElapsed (int& holdCount, int holdSamples) noexcept
{
    if (holdCount >= holdSamples)
        return true;

    ++holdCount;
    return false;
}

/** 20 log10 (level) for a level above 0, as 20/ln (10) times the natural
    logarithm: within a few units in the last place of the library's log10
    form, at a fraction of its cost. */
inline double levelToDb (double level) noexcept
{
    return dbPerNeper * FastMath::log (level);
}

/** 10^(dB / 20). */
inline double dbToGain (double dB) noexcept
{
    return FastMath::exp (dB * (ln10 / 20.0));
}

/** levelToDb over a stretch (levels above 0); dB may be level. */
inline void levelsToDb (const double* level, double* dB, int num) noexcept
{
    FastMath::log (level, dB, num);

    for (int i = 0; i < num; ++i)
        dB[i] *= dbPerNeper;
}

/** dbToGain over a stretch; gain may be dB. */
inline void dbToGains (const double* dB, double* gain, int num) noexcept
{
    for (int i = 0; i < num; ++i)
        gain[i] = dB[i] * (ln10 / 20.0);

    FastMath::exp (gain, gain, num);
}

/** The quiet side of a knee. Below the linear level it gives, a model's static
    curve gives no reduction whatever the exact level, so the model may skip
    the level's logarithm (and an exponential of an exactly zero reduction) and
    still produce the same result to the bit. The level lies a factor 1e-9
    (8.7e-9 dB) below the knee's start, far more than the rounding of the
    logarithm and of the curve; it is 0 (never quiet) unless the knee starts at
    least 1 dB above the floor the model clamps levels to. Recomputed only when
    the knee moves. */
struct QuietBound
{
    double below (double kneeStartDb, double floorDb) noexcept
    {
        if (kneeStartDb != startDb)
        {
            startDb = kneeStartDb;
            level = kneeStartDb > floorDb + 1.0 ? dbToGain (kneeStartDb) * (1.0 - 1.0e-9) : 0.0;
        }

        return level;
    }

    double startDb = std::numeric_limits<double>::quiet_NaN();
    double level = 0.0;
};
} // namespace DynamicsMath
