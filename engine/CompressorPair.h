#pragma once

#include <memory>

/** The stereo shell every compressor model shares: a left and a right channel
    core, each with its own envelope. Unlinked stereo runs each channel through
    its own core; linked stereo and mono use the left core only. */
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
};
