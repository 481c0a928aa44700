#pragma once

#include "engine/SmoothingFilter.h"

/** The crest-factor analyser behind "Auto Attack" and "Auto Release": peaky
    material gets short times, dense material long ones. A steady sine gives
    30 ms attack and 296 ms release, a square wave 54 ms and 572 ms, silence
    6 ms and 20 ms. */
struct AutoFactor
{
    void prepare (double newSampleRate) noexcept;

    /** Runs the envelopes over one side-chain channel and sets meanAttack and
        meanRelease for it. The envelopes carry over from channel to channel and
        from block to block. */
    void process (const double* samples, int numSamples) noexcept;

    /** The automatic attack in ms from meanAttack, through its smoother. */
    double attackTime (SmoothingFilter& smoother) const noexcept  { return 300.0 * smoother.process (meanAttack) + 6.0; }

    /** The automatic release in ms from meanRelease, through its smoother. */
    double releaseTime (SmoothingFilter& smoother) const noexcept { return 300.0 * smoother.process (meanRelease) + 20.0; }

    double attackValue = 0.0;
    double releaseValue = 0.0;
    double meanAttack = 0.0;
    double meanRelease = 0.0;
    double peakEnv = 0.0;
    double msEnv = 0.0;
    double decay = 0.0;
    double oneMinusDecay = 0.0;
    double sampleRate = 0.0;
    double attackScale = 0.08;
    double releaseScale = 1.0;
    double crestSquared = 0.0;
};
