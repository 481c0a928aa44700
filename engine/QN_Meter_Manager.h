#pragma once

#include "engine/MeterSmoothedValue.h"

#include <juce_core/juce_core.h>
#include <array>
#include <atomic>

/** The ballistics of one meter source: follower times in seconds (0 means a
    coefficient of 1, an instant response) and the ramp length, in display
    polls, of its smoothed values at construction. */
struct MeterBallistics
{
    const char* name;
    double attackSeconds;
    double releaseSeconds;       // while signal is present
    double silentReleaseSeconds; // while both channels are silent
    int rampSteps;
    bool graphRamp;              // the ramp follows the block size and rate (RAMP_TIME_Edit)
};

/** The processor's eight meter sources, in the order preparation visits them. */
inline constexpr std::array<MeterBallistics, 8> meterBallistics { {
    { "Meter_In_Peak",   0.001, 1.2,  0.8,  0,  false },
    { "Meter_Out_Peak",  0.001, 1.2,  0.8,  0,  false },
    { "Meter_In_Rms",    0.0,   0.0,  0.0,  30, false },
    { "Meter_Out_Rms",   0.0,   0.0,  0.0,  30, false },
    { "Meter_In_Peak2",  0.0,   4.0,  1.0,  0,  false },
    { "Meter_Out_Peak2", 0.0,   4.0,  1.0,  0,  false },
    { "Graph_In_Level",  0.001, 0.2,  0.05, 3,  true },
    { "Graph_Out_Level", 0.001, 0.2,  0.05, 3,  true },
} };

/** Turns the per-block levels of the audio road into values the displays draw.

    The ballistics half (process_Meter) runs on the audio thread and publishes
    Out_L / Out_R; the displays read those, Gain_L / Gain_R and Smooth_On on the
    message thread, so each is an atomic scalar (relaxed order: a display may
    mix the left value of one block with the right value of the next). The
    smoothed values are advanced by the displays only; preparation re-shapes
    them through RAMP_TIME_Edit, which hands the new ramp over without touching
    their running state. */
class QN_Meter_Manager
{
public:
    explicit QN_Meter_Manager (int smoothingRampSteps = 0) noexcept;

    /** Runs the follower over one block of numSamples samples, all at the given
        block levels, and publishes the result. A block of no samples publishes
        0 and leaves the followers as they are. Audio thread or preparation.

        The level is the same for every sample of the block, so a run of steps
        has a closed form: a few products per block instead of a step per
        sample. The result is the per-sample follower's within rounding (a
        relative 1e-12 or so; far below a thousandth of a decibel). */
    void process_Meter (const double& left, const double& right, const int& numSamples) noexcept;

    /** Ramp length of all four smoothed values = floor (rate * seconds) steps;
        each snaps to its target. Any thread. */
    void RAMP_TIME_Edit (const float& rate, const float& seconds) noexcept;

    /** Preparation for the host rate: coefficients of the ballistics, outputs
        0, gains 1, one sample of silent fall on the kept follower states. */
    void prepare (const MeterBallistics& ballistics, double sampleRate) noexcept;

    /** Follower coefficient for a time in seconds: a fall reaches e^-2.2 of its
        start after that time. A time of 0 gives 1. */
    static double ballisticCoefficient (double seconds, double sampleRate) noexcept;

    /** The graph sources' ramp in display polls for a host block size and
        rate, given to RAMP_TIME_Edit with a rate of 1. */
    static float graphRampSeconds (double sampleRate, int blockSize) noexcept;

    std::atomic<bool> Smooth_On { false };
    double Level_L = 0.0, Level_R = 0.0;
    double Attack_Coef = 0.01;
    double Release_Coef = 1.3;
    double Release_Coefs[2] { 1.3, 1.3 };
    double Env_L = 0.0, Env_R = 0.0;
    std::atomic<double> Out_L { 0.0 }, Out_R { 0.0 };
    MeterSmoothedValue Smooth_Text, Smooth_L, Smooth_R, Smooth_GR;
    std::atomic<double> Gain_L { 1.0 }, Gain_R { 1.0 };

    static_assert (std::atomic<double>::is_always_lock_free, "meter values must be lock-free");

private:
    /** Powers of the fraction of its distance a follower keeps per step (the
        fall factor, or the share a rise leaves) for every power of two: any
        run of n steps costs at most one product per bit of n. Built by
        preparation, and again whenever the coefficient behind it changed. */
    struct StepPowers
    {
        void setFactor (double newFactor) noexcept;
        double power (int n) const noexcept;

        /** factor^n for the block length, kept from the last block of that length. */
        double blockPower (int n) noexcept;

        double factor = -1.0;  // not yet built
        double squares[31] {}; // factor^(2^j)
        int lastCount = -1;
        double lastPower = 1.0;
    };

    double followBlock (double envelope, double level, int numSamples, StepPowers& fall) noexcept;

    StepPowers fallPowers[2], keepPowers;

    JUCE_DECLARE_NON_COPYABLE (QN_Meter_Manager)
};
