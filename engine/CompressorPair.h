#pragma once

#include <algorithm>
#include <memory>

/** The stereo shell every compressor model shares: a left and a right channel
    core, each with its own envelope. Unlinked stereo runs each channel through
    its own core; linked stereo and mono use the left core only. The model
    classes add their Parameter operation, which converts the user settings
    for both cores. */
template <typename Core>
class CompressorPair
{
public:
    CompressorPair() : left (std::make_unique<Core>()), right (std::make_unique<Core>()) {}

    /** Prepares both cores for a sample rate. Coefficients that depend on the
        settings are set again by the next Parameter call, which the owner makes
        straight after every preparation. */
    void prepare (double sampleRate)
    {
        left->prepare (sampleRate);
        right->prepare (sampleRate);
    }

    std::unique_ptr<Core> left, right;

    // The user settings as the last Parameter call kept them.
    double threshold = 0.0;          // dB, as passed
    double thresholdOffset = 0.0;    // added to the threshold in the cores
    double attack = 0.0, release = 0.0;    // ms, at least 0.0001

protected:
    /** Times below 0.0001 ms would divide by zero in the coefficients. */
    static double clampTime (double ms) noexcept { return std::max (ms, 0.0001); }

    void keepSettings (double newThreshold, double newAttack, double newRelease) noexcept
    {
        threshold = newThreshold;
        attack = clampTime (newAttack);
        release = clampTime (newRelease);
    }
};
